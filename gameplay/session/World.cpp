#include "gameplay/session/World.h"

#include "gameplay/session/Level.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

Level* World::CurrentLevel() const { return _level.Get(); }

void World::SetCurrentLevel(Level* level) { _level = level; }

void World::VisitFields(platform::FieldVisitor& v) { v.Field("_fxHolderTrans", _fxHolderTrans); }

SQUAD_REGISTER_COMPONENT(World);

}  // namespace gameplay
