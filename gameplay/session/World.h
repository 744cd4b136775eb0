#pragma once
// The world of a gameplay scene: the level being played and the parent of unit-destruction effects.
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Level;

class World : public platform::Component {
public:
    // The node under which unit-destruction effects are created (a setting); null when unset.
    platform::SceneNode* FxHolderTrans() const { return _fxHolderTrans.Get(); }
    // The level being played; null until a level's Init has run (or after it was destroyed).
    Level* CurrentLevel() const;
    // Another level becoming current also removes the effects under FxHolderTrans: they belong
    // to the level in which they played.
    void SetCurrentLevel(Level* level);

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::SceneNode> _fxHolderTrans;
    platform::Ref<Level> _level;
};

}  // namespace gameplay
