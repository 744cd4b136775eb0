/*
 * Gathers entity states into one SaveObject keyed by entity id and writes it through _backend, or
 * reads it and hands each entity its part. Save and Load both begin with LoadCollection, which
 * turns an absent or unusable tree into an empty collection. Both look the entities up afresh on
 * each call, so no list of them is held in between.
 */
#include "persistence/scene/SaveNode.h"

#include <set>

#include "framework/diagnostics/RunJournal.h"
#include "persistence/scene/SaveableEntity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

SaveObject SaveNode::LoadCollection() {
    std::optional<SaveValue> saved = _backend.LoadTree(SavePath());
    if (!saved) return {};
    // A collection is a map without a type name; a typed object at the root is refused. A null
    // root counts as empty without an error.
    if (SaveObject* collection = saved->As<SaveObject>(); collection && collection->type.empty()) return std::move(*collection);
    if (!saved->IsNull()) platform::Log::Error("SaveNode: " + SavePath() + " holds no saved collection; starting empty", this);
    return {};
}

void SaveNode::Save() {
    SaveObject collection = LoadCollection();
    std::set<std::string> captured;
    for (SaveableEntity* entity : platform::Engine::Current().FindObjectsOfType<SaveableEntity>()) {
        if (!captured.insert(entity->Id()).second)
            platform::Log::Error("SaveNode: more than one entity has the id \"" + entity->Id() + "\"; the state of " +
                                     entity->Node().Name() + " replaces the other",
                                 entity);
        collection.Set(entity->Id(), entity->CaptureState());
    }
    const platform::Scene* active = platform::Engine::Current().ActiveScene();
    // Stored beside the entity ids under a key of its own; -1 stands for no active scene.
    collection.Set(kLastSceneBuildIndexKey, int32_t{active ? active->BuildIndex() : -1});
    _backend.SaveTree(SavePath(), collection);
    framework::RunJournal::SceneStateSaved(SavePath());
}

void SaveNode::Load() {
    const SaveObject collection = LoadCollection();
    std::set<std::string> restored;
    for (SaveableEntity* entity : platform::Engine::Current().FindObjectsOfType<SaveableEntity>()) {
        if (const SaveValue* state = collection.Find(entity->Id())) {
            entity->RestoreState(*state);
            restored.insert(entity->Id());
        }
    }
    // What no entity took is only reported. The build index is skipped because it sits among the
    // entries but belongs to no entity.
    for (const auto& [id, state] : collection.members)
        if (id != kLastSceneBuildIndexKey && !restored.count(id))
            platform::Log::Warning("SaveNode: no entity with the id \"" + id + "\" is loaded; its saved state is kept", this);
    framework::RunJournal::SceneStateLoaded(SavePath());
}

void SaveNode::VisitFields(platform::FieldVisitor& v) {
    v.Field("_key", _key);
    v.Field("_backend", _backend);
}

}  // namespace persistence

SQUAD_REGISTER_COMPONENT(persistence::SaveNode);
// For buttons and other components wired in content.
SQUAD_REGISTER_OPERATION(persistence::SaveNode, "Save", &persistence::SaveNode::Save);
SQUAD_REGISTER_OPERATION(persistence::SaveNode, "Load", &persistence::SaveNode::Load);
