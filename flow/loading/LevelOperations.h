#pragma once
// The level-building operations of the two index-based level managers, and the start-up scene
// operations.
#include <string>

#include "flow/levels/LevelDataBase.h"
#include "flow/loading/IAsyncOperation.h"
#include "platform/core/Object.h"

namespace flow {

class PrefabLevelManager;
class SceneLevelManager;

// Destroys the previous template level, loads "Levels/" + PrefabName and lets the manager
// create, register and initialise the copy. A missing template is logged; no level is created.
class LoadingLevelByPrefabName : public IAsyncOperation {
public:
    static constexpr const char* ASSET_DIR = "Levels/";

    LoadingLevelByPrefabName(PrefabLevelManager* prefabLevelManager, const ResourceNameLevelData* levelData);
    platform::Routine Load() override;

private:
    const ResourceNameLevelData* _levelData;  // owned by LevelsConfig
    platform::Ref<PrefabLevelManager> _prefabLevelManager;
};

// Replaces the level scene: unloads the open level scene when a level is current (or adopts an
// open level scene unchanged when none is), loads the scene of BuildIndex additively, makes it
// active and initialises its first root LevelBase as the manager's current level.
class LoadingLevelByScene : public IAsyncOperation {
public:
    // Level scenes are the loaded scenes whose trimmed name begins with this.
    static constexpr const char* LEVEL_NAME = "Level";

    LoadingLevelByScene(SceneLevelManager* sceneLevelManager, const SceneLevelData* levelData);
    platform::Routine Load() override;

    // True when the name, trimmed of surrounding white space, begins with "Level".
    static bool IsLevelSceneName(const std::string& sceneName);

private:
    const SceneLevelData* _levelData;
    platform::Ref<SceneLevelManager> _sceneLevelManager;
};

// Loads the UI scene (LevelsConfig.UIScene).
class LoadingUiScene : public IAsyncOperation {
public:
    platform::Routine Load() override;
};

// Loads the game scene (LevelsConfig.GameSceneName) and calls Init() on the GameEnterPoint of
// its first root carrying one (none: logged, no level is loaded).
class LoadingGameScene : public IAsyncOperation {
public:
    platform::Routine Load() override;
};

}  // namespace flow
