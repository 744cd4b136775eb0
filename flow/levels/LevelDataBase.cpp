/*
 * Lists the content fields of the level data kinds and registers each kind, so that a "$type" in
 * content can select its class. A visitor passes the base's fields first and then its own, which
 * keeps AdditionsData readable on the derived kinds.
 */
#include "flow/levels/LevelDataBase.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

void AdditionData::VisitFields(platform::FieldVisitor& v) { v.Field("ExtensionData", ExtensionData); }

void LevelDataBase::VisitFields(platform::FieldVisitor& v) { v.Field("AdditionsData", AdditionsData); }

void SceneLevelData::VisitFields(platform::FieldVisitor& v) {
    LevelDataBase::VisitFields(v);
    v.Field("BuildIndex", BuildIndex);
}

void ResourceNameLevelData::VisitFields(platform::FieldVisitor& v) {
    LevelDataBase::VisitFields(v);
    v.Field("PrefabName", PrefabName);
}

void PrefabLevelData::VisitFields(platform::FieldVisitor& v) {
    LevelDataBase::VisitFields(v);
    v.Field("Prefab", Prefab);
}

SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, LevelDataBase);
SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, SceneLevelData);
SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, ResourceNameLevelData);
SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, PrefabLevelData);
// RunnerLevelData has no visitor of its own; the inherited one still covers AdditionsData.
SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, RunnerLevelData);

SQUAD_DATA_ASSET(LevelDataBase);
SQUAD_DATA_ASSET(SceneLevelData);
SQUAD_DATA_ASSET(ResourceNameLevelData);
SQUAD_DATA_ASSET(PrefabLevelData);
SQUAD_DATA_ASSET(RunnerLevelData);

}  // namespace flow
