#include <memory>

#include "flow/game/ProjectContext.h"
#include "flow/levels/PrefabLevelManager.h"
#include "flow/levels/SceneLevelManager.h"
#include "flow/loading/LevelOperations.h"
#include "flow/loading/SplashScreen.h"
#include "framework/diagnostics/RunJournal.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

namespace {

void RunOnSplash(std::shared_ptr<IAsyncOperation> operation) {
    ProjectContext* context = ProjectContext::Instance();
    SplashScreen* splash = context ? context->SplashScreen() : nullptr;
    if (!splash) {
        platform::Log::Error("Level manager: no ProjectContext with a SplashScreen to load the level under");
        return;
    }
    splash->Execute({std::move(operation)});
}

// The units walk on a navigation mesh of the level just placed: build it from the level's floor.
void BuildNavigation() { platform::Engine::Current().RequireSystem<platform::NavigationWorld>().Build(); }

}  // namespace

void PrefabLevelManager::LoadLevel(int levelIndex) {
    _loadingIndex = levelIndex;
    auto* data = dynamic_cast<const ResourceNameLevelData*>(GetLevelData(levelIndex));
    RunOnSplash(std::make_shared<LoadingLevelByPrefabName>(this, data));
}

void PrefabLevelManager::DestroyPreviousLevel() {
    if (gameplay::LevelBase* level = CurrentLevel()) level->Node().Destroy();
}

void PrefabLevelManager::CreateLevel(const ResourceNameLevelData& data, const platform::Template& levelTemplate) {
    // The previous level is gone by now (destroyed frames ago, while the template loaded): give its
    // pages back before the new level is built, so that level after level the game stays as big
    // as one level needs.
    platform::Memory::ReleaseFreeMemory();
    platform::SceneNode* copy = platform::Instantiate(levelTemplate);
    auto* level = copy->GetComponent<gameplay::LevelBase>();
    CurrentLevel(level);
    level->Init(&data);
    BuildNavigation();
    framework::RunJournal::LevelLoaded(_loadingIndex, copy->Name());
}

void SceneLevelManager::LoadLevel(int levelIndex) {
    _loadingIndex = levelIndex;
    auto* data = dynamic_cast<const SceneLevelData*>(GetLevelData(levelIndex));
    RunOnSplash(std::make_shared<LoadingLevelByScene>(this, data));
}

void SceneLevelManager::PlaceLevel(gameplay::LevelBase& level, const SceneLevelData& data) {
    platform::Memory::ReleaseFreeMemory();  // the previous level's scene is unloaded: as above
    CurrentLevel(&level);
    level.Init(&data);
    BuildNavigation();
    framework::RunJournal::LevelLoaded(_loadingIndex, level.Node().Name());
}

SQUAD_REGISTER_COMPONENT(PrefabLevelManager);
SQUAD_REGISTER_COMPONENT(SceneLevelManager);

}  // namespace flow
