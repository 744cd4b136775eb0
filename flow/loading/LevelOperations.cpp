/*
 * Turns level data into a level in play, and opens the UI and game scenes. Both level operations
 * deal with the previous level, wait for a template or scene, then fetch the manager again and
 * hand it the result through CreateLevel or PlaceLevel. Since the routines span several frames,
 * managers and the level scene are held as handles and checked after the waits. When data, a
 * template or a scene is missing, the problem is logged or reported and no level is placed.
 */
#include "flow/loading/LevelOperations.h"

#include "flow/game/GameEnterPoint.h"
#include "flow/levels/LevelContentCheck.h"
#include "flow/levels/LevelsConfig.h"
#include "flow/levels/PrefabLevelManager.h"
#include "flow/levels/SceneLevelManager.h"
#include "flow/loading/BasicOperations.h"
#include "framework/diagnostics/LoadFailure.h"
#include "gameplay/session/LevelBase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/scene/SceneManager.h"

namespace flow {

using platform::Routine;
using platform::SceneManager;

LoadingLevelByPrefabName::LoadingLevelByPrefabName(PrefabLevelManager* prefabLevelManager,
                                                   const ResourceNameLevelData* levelData)
    : _levelData(levelData), _prefabLevelManager(prefabLevelManager) {}

Routine LoadingLevelByPrefabName::Load() {
    if (!_levelData) {
        platform::Log::Error("LoadingLevelByPrefabName: the level data is not a ResourceNameLevelData");
        co_return;
    }
    // Done before the load starts, so a load that fails leaves no previous level in play.
    if (PrefabLevelManager* manager = _prefabLevelManager.Get()) manager->DestroyPreviousLevel();
    // A local of this routine: it lives in the routine's frame, so it outlasts the awaited Load
    // that writes Asset into it.
    LoadResourceAsync<gameplay::LevelBase> resource(std::string(ASSET_DIR) + _levelData->PrefabName);
    co_await resource.Load();
    // Fetched again because the manager may have been destroyed during the wait; in that case the
    // result is dropped without a message.
    PrefabLevelManager* manager = _prefabLevelManager.Get();
    if (!manager) co_return;
    // Also null when the template loaded but its root has no LevelBase.
    if (!resource.Asset) {
        // Said in the words content validation uses for the same fault.
        std::string problem = manager->Config() ? LevelLoadProblem(*manager->Config(), _levelData) : "";
        framework::LoadFailure::Report(!problem.empty() ? problem
                                                        : "LoadingLevelByPrefabName: no level template with a LevelBase at \"" +
                                                              std::string(ASSET_DIR) + _levelData->PrefabName + "\"");
        co_return;
    }
    manager->CreateLevel(*_levelData, *resource.Asset);
}

LoadingLevelByScene::LoadingLevelByScene(SceneLevelManager* sceneLevelManager, const SceneLevelData* levelData)
    : _levelData(levelData), _sceneLevelManager(sceneLevelManager) {}

bool LoadingLevelByScene::IsLevelSceneName(const std::string& sceneName) {
    const auto first = sceneName.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return false;
    // A prefix test after leading white space: with two leading spaces the comparison starts at
    // position 2, and whatever follows the prefix is ignored.
    return sceneName.compare(first, std::char_traits<char>::length(LEVEL_NAME), LEVEL_NAME) == 0;
}

namespace {

platform::Scene* FindLevelScene() {
    // The first loaded scene whose name matches is taken; its build index is not compared.
    for (platform::Scene* scene : SceneManager::LoadedScenes())
        if (LoadingLevelByScene::IsLevelSceneName(scene->Name())) return scene;
    return nullptr;
}

}  // namespace

Routine LoadingLevelByScene::Load() {
    if (!_levelData) {
        platform::Log::Error("LoadingLevelByScene: the level data is not a SceneLevelData");
        co_return;
    }
    bool needLoad = true;
    platform::Ref<platform::Scene> levelScene;
    if (platform::Scene* open = FindLevelScene()) {
        // Get() would not do here, as it gives null for a destroyed level; the handle still tells
        // that this manager has had a level, so the open scene must be replaced.
        SceneLevelManager* manager = _sceneLevelManager.Get();
        // A level that was current is destroyed with its scene; the handle is what tells.
        if (manager && manager->CurrentLevelRef().GetEvenIfDestroyed()) {
            // The wait must finish before loading: LoadingScene reuses an open scene of the same
            // build index, so a restart could otherwise pick up the scene being unloaded.
            auto unload = SceneManager::UnloadSceneAsync(*open);
            while (!unload->IsDone()) co_await platform::Wait::NextFrame();
        } else {
            levelScene = open;  // opened before start-up: adopted unchanged
            needLoad = false;
        }
    }
    if (needLoad) {
        LoadingScene scene(_levelData->BuildIndex);
        co_await scene.Load();
        levelScene = scene.LoadedScene();
    }
    SceneLevelManager* manager = _sceneLevelManager.Get();
    platform::Scene* scene = levelScene.Get();
    // Reported only while the manager is alive; without one there is nobody to receive a level.
    if (manager && !scene) {
        std::string problem = manager->Config() ? LevelLoadProblem(*manager->Config(), _levelData) : "";
        framework::LoadFailure::Report(!problem.empty() ? problem
                                                        : "LoadingLevelByScene: no level scene of build index " +
                                                              std::to_string(_levelData->BuildIndex));
    }
    if (!manager || !scene) co_return;
    // LoadingScene has already activated a scene it loaded, but an adopted one is activated only
    // here, before PlaceLevel runs the level's Init.
    SceneManager::SetActiveScene(*scene);
    for (platform::SceneNode* root : scene->Roots()) {
        // Only root nodes are searched and the first match wins, so a LevelBase deeper in the tree
        // is not found.
        if (auto* level = root->GetComponent<gameplay::LevelBase>()) {
            manager->PlaceLevel(*level, *_levelData);
            co_return;
        }
    }
    framework::LoadFailure::Report("LoadingLevelByScene: the level scene \"" + scene->Name() + "\" has no root LevelBase");
}

Routine LoadingUiScene::Load() {
    LoadingScene scene(LevelsConfig::Instance()->UIScene);
    co_await scene.Load();
}

Routine LoadingGameScene::Load() {
    LoadingScene scene(LevelsConfig::Instance()->GameSceneName);
    co_await scene.Load();
    platform::Scene* loaded = scene.LoadedScene();
    // LoadingScene has already logged the failure.
    if (!loaded) co_return;
    for (platform::SceneNode* root : loaded->Roots()) {
        if (auto* enterPoint = root->GetComponent<GameEnterPoint>()) {
            // Runs after the scene has loaded and become active; returning at once means only the
            // first enter point found is initialised.
            enterPoint->Init();
            co_return;
        }
    }
    platform::Log::Error("LoadingGameScene: the game scene \"" + loaded->Name() + "\" has no root GameEnterPoint");
}

}  // namespace flow
