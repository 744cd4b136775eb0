#include <memory>

#include <exception>
#include <string>
#include <vector>

#include "flow/game/ProjectContext.h"
#include "flow/levels/LevelContentCheck.h"
#include "flow/levels/PrefabLevelManager.h"
#include "flow/levels/SceneLevelManager.h"
#include "flow/loading/LevelOperations.h"
#include "flow/loading/SplashScreen.h"
#include "framework/diagnostics/LoadFailure.h"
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

// The level data of the index as the manager's kind T; null, with the load failure reported, when
// there is none of that kind.
template <class T>
const T* LevelDataOfKind(const LevelManagerBase& manager, int levelIndex, const char* kind) {
    const LevelDataBase* data = nullptr;
    try {
        data = manager.GetLevelData(levelIndex);
    } catch (const std::exception& e) {
        std::string message = "no level of index " + std::to_string(levelIndex) + ": " + e.what();
        try {
            // In the words of content validation when it knows the fault (an empty main list).
            if (manager.Config())
                if (std::vector<std::string> problems = CheckLevels(*manager.Config()); !problems.empty()) message = problems.front();
        } catch (const std::exception&) {
        }
        framework::LoadFailure::Report(message);
        return nullptr;
    }
    auto* typed = dynamic_cast<const T*>(data);
    if (!typed) framework::LoadFailure::Report(LevelDataKindProblem(*manager.Config(), data, kind));
    return typed;
}

}  // namespace

void PrefabLevelManager::LoadLevel(int levelIndex) {
    _loadingIndex = levelIndex;
    auto* data = LevelDataOfKind<ResourceNameLevelData>(*this, levelIndex, "ResourceNameLevelData");
    if (!data) return;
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
    auto* data = LevelDataOfKind<SceneLevelData>(*this, levelIndex, "SceneLevelData");
    if (!data) return;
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
