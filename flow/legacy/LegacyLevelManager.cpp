/*
 * Chooses, saves and generates levels for the legacy flow, using static state that does not belong
 * to one component. Two saved indexes advance together on unlock: LevelIndex wraps to stay within
 * the configured levels, while LastOpenedLevelIndex keeps counting and becomes the running number
 * on Restart. The load paths end in Generate, which drives the generators of the current instance.
 */
#include "flow/legacy/LegacyLevelManager.h"

#include <cstdint>
#include <exception>
#include <limits>

#include "flow/legacy/LevelGenerator.h"
#include "flow/stats/GlobalParameters.h"
#include "meta/tracking/VariableTracker.h"
#include "persistence/RepairedLoads.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveScope.h"
#include "platform/content/Template.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/popups/FailWindow.h"

namespace flow {

namespace {
// The older fail window shows this manager's running level number.
const bool failWindowSourceInstalled = [] {
    // A function is handed over rather than a number, so the window gets the level that is current
    // when it asks.
    ui::FailWindow::SetLevelIndexSource([] { return LegacyLevelManager::CurrentLevelIndex(); });
    return true;
}();
// Attempt counts are kept per running level number of this manager, whatever flow runs.
const bool attemptIndexSourceInstalled = [] {
    GlobalParameters::SetCurrentLevelIndexSource([] { return LegacyLevelManager::CurrentLevelIndex(); });
    return true;
}();
}  // namespace

using persistence::SaveManager;

int LegacyLevelManager::LevelIndex() {
    // The save is read once and cached; the value then stays until the setter replaces it or
    // ResetStatics drops it.
    if (!_levelIndex) {
        LevelsConfig* config = nullptr;
        try {
            config = Config();
        } catch (const std::exception&) {
            // Without a configuration only a negative index is repaired.
        }
        _levelIndex = LoadLevelIndex(LevelIndexKey, config);
    }
    return *_levelIndex;
}

void LegacyLevelManager::LevelIndex(int value) {
    // The cache changes before the signal, so listeners that call LevelIndex() get the new value;
    // the save comes after them.
    _levelIndex = value;
    LevelIndexChanged.Invoke(value);
    SaveManager::Save(LevelIndexKey, int32_t(value));
}

// One below the largest integer: unlocking adds 1 to it.
int LegacyLevelManager::LastOpenedLevelIndex() {
    return persistence::LoadIntWithin(RealLevelIndexKey, 0, 0, std::numeric_limits<int32_t>::max() - 1);
}

void LegacyLevelManager::LastOpenedLevelIndex(int value) { SaveManager::Save(RealLevelIndexKey, int32_t(value)); }

// A configuration given to SetConfig takes precedence, and passing null returns to the shared one.
// Only the pointer is kept, so the caller's object must stay alive while it is set.
LevelsConfig* LegacyLevelManager::Config() { return _config ? _config : LevelsConfig::Instance(); }

void LegacyLevelManager::SetConfig(LevelsConfig* config) { _config = config; }

void LegacyLevelManager::LoadPreviewLevel() {
    // The lookup takes the index before it moves. Only the running number changes; the saved
    // indexes stay as they are.
    LevelDataBase* data = PreviewLevelPrefab(_currentLevelIndex);
    --_currentLevelIndex;
    Generate(data);
}

void LegacyLevelManager::LoadNextLevel() {
    LevelDataBase* data = NextLevelPrefab(_currentLevelIndex);
    ++_currentLevelIndex;
    Generate(data);
}

void LegacyLevelManager::Generate(LevelDataBase* level) {
    LegacyLevelManager* manager = _instance.Get();
    // Nothing has been generated before the first run, so clean-up is skipped then. Later, all
    // generators clean up before any generates, so old and new content do not mix.
    if (manager && !_isFirstInit)
        for (auto& generator : manager->Generators)
            if (LevelGeneratorBase* g = generator.Get()) g->CleanUp();
    if (manager)
        for (auto& generator : manager->Generators)
            if (LevelGeneratorBase* g = generator.Get()) g->Generate(level);
    // Raised before the stored data is replaced: a listener reading CurrentLevelData here still
    // gets the previous level. This also happens without a manager instance.
    LevelLoaded.Invoke();
    _currentLevelData = level;
    _isFirstInit = false;
}

void LegacyLevelManager::NextLevel() {
    // Below the last opened level this only steps forward: running 3 with 5 opened loads 4. At 5
    // the unlock opens 6, and Restart makes 6 the running number.
    if (_currentLevelIndex != LastOpenedLevelIndex()) {
        LoadNextLevel();
        return;
    }
    UnlockNextLevel();
    Restart();
}

void LegacyLevelManager::UnlockNextLevel() {
    persistence::SaveScope levelChange;  // "LevelIndex" and "RealLevelIndex" commit together
    LevelIndex(LevelIndex() + 1);
    LastOpenedLevelIndex(LastOpenedLevelIndex() + 1);
    // With 2 tutorials and 10 main levels, index 12 gives 12 - 2 >= 10 and returns to 2, skipping
    // the tutorials. LevelIndexChanged then fires for both 12 and 2.
    if (LevelIndex() - Config()->TutorialCount() >= Config()->MainCount()) LevelIndex(Config()->TutorialCount());
}

void LegacyLevelManager::Restart() {
    _currentLevelIndex = LastOpenedLevelIndex();
    Generate(LastLevelPrefab());
}

bool LegacyLevelManager::IsTutorialLevelIndex(int index) {
    LevelsConfig* config = Config();
    // The range is tested before the array is read. The index alone is not enough: the level
    // generated last must also be that tutorial entry.
    return index >= 0 && index < config->TutorialCount() &&
           _currentLevelData == config->Tutorial[static_cast<size_t>(index)].get();
}

void LegacyLevelManager::OnEnable() {
    // Passes the present index as the starting value and the signal for later changes; OnDisable
    // ends tracking under the same key.
    meta::VariableTracker::StartTrack(PASSED_LEVELS_KEY, int32_t(LevelIndex()), LevelIndexChanged);
}

void LegacyLevelManager::OnDisable() { meta::VariableTracker::EndTrack(PASSED_LEVELS_KEY); }

void LegacyLevelManager::DestroyLevels() {
    if (gameplay::LevelBase* level = _levelBase.Get()) level->Node().Destroy();
}

void LegacyLevelManager::ResetStatics() {
    // Clears memory only, so the next LevelIndex() call reads the save again.
    _instance.Reset();
    _isFirstInit = true;
    _levelIndex.reset();
    _currentLevelData = nullptr;
    _currentLevelIndex = 0;
    _config = nullptr;
    LevelLoaded.Clear();
    LevelIndexChanged.Clear();
}

void LegacyLevelManager::VisitFields(platform::FieldVisitor& v) { v.Field("Generators", Generators); }

void SimpleLevelGenerator::OnGenerated(PrefabLevelData& data) {
    // The node is kept so OnCleanUp can destroy it; data without a prefab creates nothing.
    if (auto prefab = data.Prefab.Get()) _level = platform::Instantiate(*prefab);
}

void SimpleLevelGenerator::OnCleanUp() {
    if (platform::SceneNode* level = _level.Get()) level->Destroy();
}

SQUAD_REGISTER_COMPONENT(LegacyLevelManager);
SQUAD_REGISTER_COMPONENT(SimpleLevelGenerator);
SQUAD_REGISTER_COMPONENT(RunnerLevelGenerator);

}  // namespace flow
