/*
 * Collects the states of a node's ISaveable components into one map and hands them back by type
 * name. TypeNameOf supplies the key both ways, so renaming a component class or moving it to
 * another namespace leaves its saved entry unmatched. Awake and OnDestroy keep GlobalLookup in
 * step with the entities, and IsUnique reads it.
 */
#include "persistence/scene/SaveableEntity.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "persistence/scene/ISaveable.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

std::string SaveableEntity::TypeNameOf(const ISaveable& saveable) {
    // typeid on a reference to a polymorphic class names the class of the actual object, not
    // ISaveable.
    const char* mangled = typeid(saveable).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

SaveValue SaveableEntity::CaptureState() {
    SaveObject state;
    for (ISaveable* saveable : Node().GetComponents<ISaveable>()) state.Set(TypeNameOf(*saveable), saveable->CaptureState());
    return state;
}

void SaveableEntity::RestoreState(const SaveValue& state) {
    const SaveObject* map = state.As<SaveObject>();
    if (!map) return;
    for (ISaveable* saveable : Node().GetComponents<ISaveable>())
        if (const SaveValue* entry = map->Find(TypeNameOf(*saveable))) saveable->RestoreState(*entry);
}

std::unordered_map<std::string, platform::Ref<SaveableEntity>>& SaveableEntity::GlobalLookup() {
    static std::unordered_map<std::string, platform::Ref<SaveableEntity>> lookup;
    return lookup;
}

bool SaveableEntity::IsUnique(const std::string& candidate) const {
    auto it = GlobalLookup().find(candidate);
    return it == GlobalLookup().end() || !it->second.IsAlive() || it->second.Get() == this;
}

void SaveableEntity::Awake() {
    if (!_id.empty()) GlobalLookup()[_id] = this;
}

void SaveableEntity::OnDestroy() {
    auto it = GlobalLookup().find(_id);
    // When two entities share an id, the later Awake owns the entry; this check keeps the earlier
    // one from erasing it when destroyed.
    if (it != GlobalLookup().end() && it->second.GetEvenIfDestroyed() == this) GlobalLookup().erase(it);
}

void SaveableEntity::VisitFields(platform::FieldVisitor& v) { v.Field("_id", _id); }

}  // namespace persistence

SQUAD_REGISTER_COMPONENT(persistence::SaveableEntity);
