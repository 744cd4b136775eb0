#pragma once
// The JSON report of a headless run: frames run, popups opened and closed, flow events published,
// level loads and ends, the saved level index and the level in play at the end, scene states saved
// and loaded with where every saveable entity stood right after, and every distinct warning and
// error logged (each once, in the order first logged) with the totals.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/GameStatus.h"
#include "framework/diagnostics/RunJournal.h"
#include "platform/core/Log.h"
#include "platform/math/Vector.h"

namespace app {

class RunReport : private platform::ILogSink {
public:
    // Starts listening: log, run journal, flow events. Without `keepRecords` (no report file was
    // asked for) it only counts errors, so long runs hold no growing record.
    explicit RunReport(bool keepRecords = true);
    ~RunReport();  // stops listening
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void SetFrames(int64_t frames) { frames_ = frames; }
    // Reads the saved level index when the report is written (-1 when none is set).
    void SetSavedLevelIndexReader(std::function<int()> reader) { savedLevelIndex_ = std::move(reader); }
    // Reads the level in play at the end of the run (what the window's F1 overlay shows).
    void SetLevelInPlayReader(std::function<LevelInPlay()> reader) { levelInPlay_ = std::move(reader); }
    void SetExitReason(std::string reason) { exitReason_ = std::move(reason); }
    // Reads the units alive in the current level; sampled after every frame so that a level's
    // end (the next level load, or the end of the run) reports its last count.
    void SetUnitsAliveReader(std::function<int()> reader) { unitsAlive_ = std::move(reader); }
    // The coins the player holds ("coins" in the report) and where the squad stands (its path
    // length over the run is "squadTravel", in metres; the reader gives false without a squad).
    void SetCoinsReader(std::function<int()> reader) { coins_ = std::move(reader); }
    // Deaths are listed as "unitDeaths": the frame of each, in order.
    void SetSquadPositionReader(std::function<bool(platform::Vec3&)> reader) { squadPosition_ = std::move(reader); }
    // The shop's stored state and its effects ("shop" in the report: name → number).
    void SetShopReader(std::function<std::vector<std::pair<std::string, double>>()> reader) { shop_ = std::move(reader); }
    // Read right after every scene-state save and load ("sceneStates" in the report).
    void SetEntityPlacementsReader(std::function<std::vector<EntityPlacement>()> reader) {
        entityPlacements_ = std::move(reader);
    }
    void SampleFrame();
    // Closes the level being played at the end of the run.
    void Finish();

    std::string ToJson() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void WriteTo(const std::string& path) const;

    size_t ErrorCount() const;
    const std::vector<framework::RunJournalEntry>& Journal() const { return journal_; }

private:
    struct FlowEvent {
        int64_t frame;
        std::string name;
    };
    struct SceneState {
        int64_t frame;
        bool saved;  // else loaded
        std::string path;
        std::vector<EntityPlacement> entities;
    };
    void SubscribeFlowEvents();
    // Journals the end of the open level at `frame` with the last units count sampled.
    void CloseLevel(int64_t frame);

    void Write(const platform::LogEntry& entry) override;

    bool keepRecords_;
    size_t errorCount_ = 0;
    // Each distinct warning or error once, in the order first logged, with how often it came:
    // a message logged at every level load must not make a long run's report grow.
    struct LoggedText {
        platform::LogLevel level;
        std::string text;
        size_t count = 0;
    };
    std::vector<LoggedText> logged_;
    std::unordered_map<std::string, size_t> loggedIndex_;  // level-prefixed text -> logged_ index
    size_t warningCount_ = 0;
    std::vector<framework::RunJournalEntry> journal_;
    std::vector<FlowEvent> flowEvents_;
    std::set<std::string, std::less<>> flowKeys_;
    std::function<int()> savedLevelIndex_;
    std::function<int()> unitsAlive_;
    std::function<LevelInPlay()> levelInPlay_;
    LevelInPlay lastLevelInPlay_;
    std::function<int()> coins_;
    std::function<std::vector<std::pair<std::string, double>>()> shop_;
    std::function<bool(platform::Vec3&)> squadPosition_;
    std::function<std::vector<EntityPlacement>()> entityPlacements_;
    std::vector<SceneState> sceneStates_;
    bool hadSquad_ = false;
    platform::Vec3 lastSquad_;
    double squadTravel_ = 0;
    std::vector<int64_t> unitDeaths_;  // the frame of each unit's death, one entry per unit
    std::string currentLevel_;
    bool levelOpen_ = false;
    int lastUnitsAlive_ = -1;
    std::string exitReason_;
    int64_t frames_ = 0;
};

}  // namespace app
