#pragma once
// The level manager whose levels are templates "Levels/" + PrefabName, copied into the active
// scene (the game scene). Every level data of LevelsConfig must be a ResourceNameLevelData.
#include "flow/levels/LevelManagerBase.h"
#include "platform/content/Template.h"

namespace flow {

class PrefabLevelManager : public LevelManagerBase {
public:
    // Runs LoadingLevelByPrefabName for the level of that index as the only operation of the
    // splash overlay (ProjectContext::Instance()->SplashScreen()); returns at once.
    void LoadLevel(int levelIndex) override;
    // Destroys the node of the current level when it is alive (CurrentLevel is not cleared).
    void DestroyPreviousLevel();
    // Copies the template at the root of the active scene, makes the copy's root LevelBase the
    // current level and calls its Init(data).
    void CreateLevel(const ResourceNameLevelData& data, const platform::Template& levelTemplate);

private:
    int _loadingIndex = 0;  // the index of the load in progress, for the run journal
};

}  // namespace flow
