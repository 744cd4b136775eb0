/*
 * Gathers what happens during a run and turns it into one JSON text. The constructor hooks this
 * object into the log, the run journal and the event publisher, and the destructor unhooks it;
 * between them those callbacks fill the lists. SampleFrame adds squad travel and unit deaths by
 * comparing each sample with the one before. Finish belongs after the last frame and before ToJson
 * or WriteTo, since it stores the level in play and journals the end of a level still open.
 * Without keepRecords only the log hook is set.
 */
#include "app/RunReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "flow/events/FlowEvents.h"
#include "framework/events/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/notify/Notifications.h"

namespace app {

namespace {

// The switch has no default, so a value outside the named kinds falls through to "?". ToJson uses
// these words for popup rows only; scene states get theirs in SceneStatesJson.
const char* KindName(framework::RunJournalEntry::Kind kind) {
    switch (kind) {
        case framework::RunJournalEntry::Kind::PopupOpened: return "opened";
        case framework::RunJournalEntry::Kind::PopupClosed: return "closed";
        case framework::RunJournalEntry::Kind::LevelLoaded: return "loaded";
        case framework::RunJournalEntry::Kind::LevelEnded: return "ended";
        case framework::RunJournalEntry::Kind::SceneStateSaved: return "saved";
        case framework::RunJournalEntry::Kind::SceneStateLoaded: return "loaded";
    }
    return "?";
}

}  // namespace

// The log sink is added before the early return, so warnings and errors are counted in both modes.
RunReport::RunReport(bool keepRecords) : keepRecords_(keepRecords) {
    platform::Log::AddSink(this);  // the console keeps its lines too
    if (!keepRecords_) return;
    // The listener holds a bare `this`, so it must be cleared before the report is destroyed.
    framework::RunJournal::SetListener([this](const framework::RunJournalEntry& e) {
        // Scene states go to their own list and stay out of journal_. The placements are read
        // here, inside the callback, because by the time ToJson runs the entities will have moved
        // on.
        if (e.kind == framework::RunJournalEntry::Kind::SceneStateSaved ||
            e.kind == framework::RunJournalEntry::Kind::SceneStateLoaded) {
            sceneStates_.push_back({e.frame, e.kind == framework::RunJournalEntry::Kind::SceneStateSaved, e.type,
                                    entityPlacements_ ? entityPlacements_() : std::vector<EntityPlacement>{}});
            return;
        }
        if (e.kind == framework::RunJournalEntry::Kind::LevelLoaded) {
            // The old level must be closed before the next lines overwrite its name and count. If
            // B loads at frame 900 while A is open with 4 units, the journal gets the end of A
            // (frame 900, 4 alive) and then the load of B.
            if (levelOpen_) CloseLevel(e.frame);
            currentLevel_ = e.type;
            levelOpen_ = true;
            // -1 means no count yet. Without the reset, going from 12 units in the old level to 5
            // in the new one would be listed as 7 deaths.
            lastUnitsAlive_ = -1;
        }
        journal_.push_back(e);
    });
    SubscribeFlowEvents();
}

// Mirrors the constructor: a report without records never set the listener or the observer, so it
// must not clear those of another owner.
RunReport::~RunReport() {
    platform::Log::RemoveSink(this);
    if (!keepRecords_) return;
    framework::RunJournal::SetListener(nullptr);
    framework::EventManager::SetPublishObserver(nullptr);
}

// Copies the names of the flow enumerations into one set, then installs an observer that keeps
// only the published keys found there.
void RunReport::SubscribeFlowEvents() {
    // The flow's keys are the members of the five flow enumerations; every publish of one, on any
    // channel (with or without a payload), is a flow event.
    auto collect = [this](const auto& table) {
        for (std::string_view name : table.Names) flowKeys_.insert(std::string(name));
    };
    collect(framework::EnumMembers<flow::MainEnumEvent>());
    collect(framework::EnumMembers<flow::GameStatesEM>());
    collect(framework::EnumMembers<flow::PopupsEnum>());
    collect(framework::EnumMembers<flow::GenerateEnumEM>());
    collect(framework::EnumMembers<flow::CameraEM>());
    // The lambda captures nothing; it gets the report back through the untyped pointer passed as
    // the last argument.
    framework::EventManager::SetPublishObserver(
        [](std::string_view key, void* self) {
            auto* report = static_cast<RunReport*>(self);
            // The set's std::less<> comparator lets a string_view be looked up directly, so keys
            // that are not flow events cost no string allocation.
            if (report->flowKeys_.find(key) == report->flowKeys_.end()) return;
            int64_t frame = platform::Engine::HasCurrent() ? platform::Engine::Current().Time().frameCount : 0;
            report->flowEvents_.push_back({frame, std::string(key)});
        },
        this);
}

// Meant to run once per frame. The travel part needs only a position reader; the deaths part also
// needs an open level, which only the journal listener sets, so it is idle without records.
void RunReport::SampleFrame() {
    platform::Vec3 squad;
    if (squadPosition_ && squadPosition_(squad)) {
        // A jump of more than a few metres in one frame is a new level placing its squad, not a walk.
        if (hadSquad_ && platform::Vec3::Distance(squad, lastSquad_) < 3) squadTravel_ += platform::Vec3::Distance(squad, lastSquad_);
        // Stored even when the jump was not counted, so the next step is measured from the new
        // place. A move from z = 50 to z = 0 adds nothing, and the following one to z = 0.2 adds
        // 0.2.
        lastSquad_ = squad;
        hadSquad_ = true;
    } else {
        // Makes the first position after a gap a new starting point instead of the end of a step.
        hadSquad_ = false;
    }
    // Between a level's removal and the next load there is no squad: keep the last count seen.
    if (!levelOpen_ || !unitsAlive_) return;
    int alive = unitsAlive_();
    if (alive < 0) return;
    int64_t frame = platform::Engine::HasCurrent() ? platform::Engine::Current().Time().frameCount : frames_;
    // One entry per lost unit: a drop from 5 to 3 at frame 120 adds 120 twice. A first count or a
    // rise adds nothing.
    if (lastUnitsAlive_ >= 0 && alive < lastUnitsAlive_ && keepRecords_)
        for (int i = alive; i < lastUnitsAlive_; ++i) unitDeaths_.push_back(frame);
    lastUnitsAlive_ = alive;
}

// The level in play is read before the early return, so it is reported even when no level is open.
void RunReport::Finish() {
    if (levelInPlay_) lastLevelInPlay_ = levelInPlay_();
    if (!levelOpen_) return;
    // Picks up deaths since the last sample and must precede CloseLevel, which copies the count
    // and clears levelOpen_. A second Finish therefore adds no second end.
    SampleFrame();
    CloseLevel(platform::Engine::HasCurrent() ? platform::Engine::Current().Time().frameCount : frames_);
}

// Callers check levelOpen_ first. The entry carries -1 units when no count was sampled during the
// level.
void RunReport::CloseLevel(int64_t frame) {
    framework::RunJournalEntry end{framework::RunJournalEntry::Kind::LevelEnded, frame, currentLevel_, {}};
    end.unitsAlive = lastUnitsAlive_;
    journal_.push_back(end);
    levelOpen_ = false;
}

void RunReport::Write(const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Info) return;
    if (entry.level == platform::LogLevel::Error) ++errorCount_;
    if (entry.level == platform::LogLevel::Warning) ++warningCount_;
    if (!keepRecords_) return;
    // The prefix keeps a warning and an error with the same text apart, as "Wdisk full" and "Edisk
    // full".
    std::string key = (entry.level == platform::LogLevel::Error ? "E" : "W") + entry.text;
    // The size before the push is the index the new entry will get: with two entries stored, a new
    // text maps to 2 and becomes logged_[2]. A repeated text finds its old index and only raises
    // that count.
    auto [it, added] = loggedIndex_.try_emplace(std::move(key), logged_.size());
    if (added) logged_.push_back({entry.level, entry.text});
    ++logged_[it->second].count;
}

size_t RunReport::ErrorCount() const { return errorCount_; }

namespace {
// Scene states saved and loaded, each with every saveable entity's local placement right after.
nlohmann::json SceneStatesJson(const auto& states) {
    using nlohmann::json;
    // An explicit array, because a default json value would be written as null instead of [] when
    // nothing is added.
    json rows = json::array();
    for (const auto& state : states) {
        json entities = json::array();
        for (const EntityPlacement& p : state.entities)
            entities.push_back({{"id", p.id},
                                {"node", p.node},
                                {"localPosition", {p.localPosition.x, p.localPosition.y, p.localPosition.z}},
                                {"localRotation", {p.localRotation.x, p.localRotation.y, p.localRotation.z, p.localRotation.w}},
                                {"localScale", {p.localScale.x, p.localScale.y, p.localScale.z}}});
        rows.push_back({{"frame", state.frame}, {"event", state.saved ? "saved" : "loaded"}, {"file", state.path},
                        {"entities", entities}});
    }
    return rows;
}

// Notifications scheduled and shown during the run (each: channel, title, text, local-time ticks).
nlohmann::json NotificationsJson() {
    using nlohmann::json;
    json scheduled = json::array(), delivered = json::array();
    // With no engine or no notification system the pointer is null and both lists stay empty.
    auto* system = platform::Engine::HasCurrent() ? platform::Engine::Current().GetSystem<platform::NotificationSystem>() : nullptr;
    auto row = [](const platform::ScheduledNotification& n) {
        return json{{"channel", n.channelId}, {"title", n.notification.title}, {"text", n.notification.text},
                    {"time", n.notification.fireTimeTicks}};
    };
    if (system) {
        for (const auto& n : system->ScheduledThisRun()) scheduled.push_back(row(n));
        for (const auto& n : system->Delivered()) delivered.push_back(row(n));
    }
    return {{"scheduled", scheduled}, {"delivered", delivered}};
}
}  // namespace

// The coins, shop and saved-index readers are called here, so whatever they read must still be
// alive. The level in play comes from Finish instead.
std::string RunReport::ToJson() const {
    using nlohmann::json;
    json popups = json::array(), levels = json::array(), ends = json::array(), flow = json::array();
    for (const auto& e : journal_) {
        switch (e.kind) {
            case framework::RunJournalEntry::Kind::PopupOpened:
            case framework::RunJournalEntry::Kind::PopupClosed:
                popups.push_back({{"frame", e.frame}, {"event", KindName(e.kind)}, {"type", e.type}, {"node", e.name}});
                break;
            case framework::RunJournalEntry::Kind::LevelLoaded:
                levels.push_back({{"frame", e.frame}, {"index", e.index}, {"name", e.type}});
                break;
            case framework::RunJournalEntry::Kind::LevelEnded:
                ends.push_back({{"frame", e.frame}, {"level", e.type}, {"unitsAlive", e.unitsAlive}});
                break;
            case framework::RunJournalEntry::Kind::SceneStateSaved:
            case framework::RunJournalEntry::Kind::SceneStateLoaded:
                break;  // kept in sceneStates_ with the placements
        }
    }
    for (const auto& f : flowEvents_) flow.push_back({{"frame", f.frame}, {"name", f.name}});
    json warnings = json::array(), errors = json::array();
    // Rows are distinct texts while the totals count each logging: one warning logged 40 times
    // gives one row and a warningsLogged of 40.
    for (const auto& entry : logged_) {
        if (entry.level == platform::LogLevel::Warning) warnings.push_back(entry.text);
        if (entry.level == platform::LogLevel::Error) errors.push_back(entry.text);
    }
    // Missing readers fall back to -1 for the saved index and 0 for coins. Travel is rounded to
    // two decimals: 12.3456 becomes 1235 hundredths, then 12.35.
    json report = {{"frames", frames_},
                   {"popups", popups},
                   {"flowEvents", flow},
                   {"levelLoads", levels},
                   {"levelEnds", ends},
                   {"savedLevelIndex", savedLevelIndex_ ? savedLevelIndex_() : -1},
                   {"levelInPlay", {{"index", lastLevelInPlay_.index}, {"name", lastLevelInPlay_.name}}},
                   {"coins", coins_ ? coins_() : 0},
                   {"squadTravel", std::round(squadTravel_ * 100) / 100},
                   {"unitDeaths", unitDeaths_},
                   {"warnings", warnings},
                   {"errors", errors},
                   {"warningsLogged", warningCount_},
                   {"errorsLogged", errorCount_}};
    // "shop", "sceneStates" and "exit" are left out when there is nothing to report, so a consumer
    // must accept their absence.
    if (shop_) {
        json shop = json::object();
        for (const auto& [name, value] : shop_()) shop[name] = value;
        report["shop"] = shop;
    }
    if (!sceneStates_.empty()) report["sceneStates"] = SceneStatesJson(sceneStates_);
    if (!exitReason_.empty()) report["exit"] = exitReason_;
    report["notifications"] = NotificationsJson();
    return report.dump(2);
}

void RunReport::WriteTo(const std::string& path) const {
    // Written beside and moved over the old one: a reader polling the file never sees half of it.
    const std::string partial = path + ".partial";
    {
        // The inner block ends the stream's life, so the file is flushed and closed before it is
        // renamed.
        std::ofstream out(partial, std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write the report to " + path);
        out << ToJson() << "\n";
        if (!out) throw std::runtime_error("cannot write the report to " + path);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write the report to " + path);
}

}  // namespace app
