#pragma once
// The level manager whose levels are scenes of the build list, loaded additively by BuildIndex;
// the level object is the scene's first root LevelBase. Every level data of LevelsConfig must
// be a SceneLevelData.
#include "flow/levels/LevelManagerBase.h"

namespace flow {

class SceneLevelManager : public LevelManagerBase {
public:
    // Runs LoadingLevelByScene for the level of that index on the splash overlay; returns at once.
    void LoadLevel(int levelIndex) override;
    // Makes `level` the current level and calls its Init(data) (called by LoadingLevelByScene).
    void PlaceLevel(gameplay::LevelBase& level, const SceneLevelData& data);

private:
    int _loadingIndex = 0;
};

}  // namespace flow
