#pragma once
// Marks a node whose saveable components a SaveNode saves and restores under the entity's id.
// Its state is a plain map from the full type name (with namespace, e.g.
// "persistence::SaveableTransform") of each ISaveable component on the node, in component
// order, to that component's captured state.
#include <string>
#include <unordered_map>

#include "persistence/SaveValue.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace persistence {

class ISaveable;

class SaveableEntity : public platform::Component {
public:
    const std::string& Id() const { return _id; }

    SaveValue CaptureState();
    // Hands each saveable component the entry under its type name, when there is one.
    void RestoreState(const SaveValue& state);

    // The full type name a saveable component is saved under.
    static std::string TypeNameOf(const ISaveable& saveable);

    // Every live entity by id; the last one made with an id holds it. Used to keep ids unique.
    static std::unordered_map<std::string, platform::Ref<SaveableEntity>>& GlobalLookup();
    // No other live entity has this id.
    bool IsUnique(const std::string& candidate) const;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    std::string _id;  // set per object in the scene; unique per entity
};

}  // namespace persistence
