#include "gameplay/session/World.h"

#include "gameplay/session/Level.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

Level* World::CurrentLevel() const { return _level.Get(); }

void World::SetCurrentLevel(Level* level) {
    // Unit-destruction effects belong to the level in which they played: a new level starts
    // without the ones of the levels before (they would pile up over a long session).
    if (level && level != _level.Get())
        if (platform::SceneNode* holder = _fxHolderTrans.Get())
            for (size_t i = 0; i < holder->ChildCount(); ++i) holder->GetChild(i)->Destroy();
    _level = level;
}

void World::VisitFields(platform::FieldVisitor& v) { v.Field("_fxHolderTrans", _fxHolderTrans); }

SQUAD_REGISTER_COMPONENT(World);

}  // namespace gameplay
