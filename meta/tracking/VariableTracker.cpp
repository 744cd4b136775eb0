/*
 * Keeps running statistics of named values in one static state: a cache of records, a queue of
 * records to store and the handlers of followed events. An update copies the record from
 * GetDataAnyWay, changes the copy and passes it to ApplyData, which queues, caches, announces and,
 * with auto-save, stores it. Followed events take the same path, because the handler attached by
 * StartTrack calls UpdateValue. Apart from the cache and auto-save accessors and the reset, the
 * public operations check that tracking is enabled before they touch this state.
 */
#include "meta/tracking/VariableTracker.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "framework/events/DisposeContainer.h"
#include "meta/tracking/AnalyticsConfig.h"
#include "persistence/RawStore.h"
#include "persistence/SaveManager.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/reflect/Json.h"

namespace meta {

namespace {

// A followed change event: the handler the tracker attached, undone by EndTrack. The integer and
// float forms differ only in the event they were attached to.
struct IntEventData {
    framework::DisposeContainer handler;
};
struct FloatEventData {
    framework::DisposeContainer handler;
};

struct EventRecord {
    std::optional<IntEventData> intEvent;
    std::optional<FloatEventData> floatEvent;
    // StartTrack fills just one of the two members, so one handler is undone here.
    void Detach() {
        if (intEvent) intEvent->handler.Invoke();
        if (floatEvent) floatEvent->handler.Invoke();
    }
};

struct TrackerState {
    std::map<std::string, EventRecord> tracking;
    // Holds the newest copy of each changed record; several updates before a save leave one entry,
    // and just the last state is written.
    std::map<std::string, VariableData> saveQueue;
    std::map<std::string, VariableData> datas;
    std::optional<bool> isAutoSave;
};

TrackerState& S() {
    static TrackerState state;
    return state;
}

// Asked anew on each call, unlike the auto-save flag, which is copied once into TrackerState.
bool Enabled() { return AnalyticsConfig::Instance()->EnableVariableTracking; }

std::string StoreKey(const std::string& name) { return std::string(VariableTracker::PREFS_KEY) + name; }

VariableData NewRecord(const std::string& name) {
    VariableData data;
    data.Key = name;
    return data;
}

// A record stored as JSON text; a damaged text is reported and replaced by a new record, so one
// broken entry never stops the game (the stored text stays until the record is next saved).
VariableData ParseRecord(const std::string& text, const std::string& name) {
    VariableData data = NewRecord(name);
    try {
        platform::json::Read(text, data, StoreKey(name));
    } catch (const platform::ContentError& e) {
        platform::Log::Warning(std::string("[VariableTracker] unreadable record, starting afresh: ") + e.what());
        // The failed read may already have filled some fields, so the record is built again rather
        // than returned half read.
        data = NewRecord(name);
    }
    return data;
}

// A record that is loaded or newly made is cached but not queued for saving; that is left to
// ApplyData. The reference points into datas and holds until that entry is erased or the map is
// replaced.
VariableData& GetDataAnyWay(const std::string& name) {
    auto& datas = S().datas;
    if (auto it = datas.find(name); it != datas.end()) return it->second;
    std::string key = StoreKey(name);
    VariableData data = NewRecord(name);
    if (persistence::SaveManager::HasKey(key)) {
        std::string text = persistence::SaveManager::Service().LoadRecord(key);
        if (!text.empty()) data = ParseRecord(text, name);
    }
    return datas.insert_or_assign(name, std::move(data)).first->second;
}

// The record is queued and cached before DataChange runs, so a handler that asks the tracker sees
// the new state. Saving comes last and stores the whole queue, not just this record.
void ApplyData(const std::string& name, const VariableData& data) {
    S().saveQueue.insert_or_assign(name, data);
    S().datas.insert_or_assign(name, data);
    VariableTracker::DataChange.Invoke(data);
    if (VariableTracker::IsAutoSave()) VariableTracker::SaveAllDirty();
}

// 32-bit sums wrap instead of overflowing, as the stored integers would.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

framework::Signal<const VariableData&> VariableTracker::DataChange;

// The duplicate check comes before the handler is attached, so a rejected call leaves the event
// untouched. The handler holds its own copy of the key because it outlives this call. The starting
// value counts as a change from the stored one: with 40 stored, a start at 100 adds 60 to the
// increases.
void VariableTracker::StartTrack(const std::string& defaultKey, int32_t value, framework::Signal<int>& changeEvent) {
    if (!Enabled()) return;
    if (S().tracking.contains(defaultKey)) throw std::invalid_argument("key " + defaultKey + " already added");
    EventRecord record;
    record.intEvent = IntEventData{changeEvent.Add([defaultKey](int v) { UpdateValue(defaultKey, static_cast<int32_t>(v)); })};
    S().tracking.emplace(defaultKey, std::move(record));
    UpdateValue(defaultKey, value);
}

// Both forms share one map of names, so a key followed as an integer cannot be followed as a float
// at the same time.
void VariableTracker::StartTrack(const std::string& defaultKey, float value, framework::Signal<float>& changeEvent) {
    if (!Enabled()) return;
    if (S().tracking.contains(defaultKey)) throw std::invalid_argument("key " + defaultKey + " already added");
    EventRecord record;
    record.floatEvent = FloatEventData{changeEvent.Add([defaultKey](float v) { UpdateValue(defaultKey, v); })};
    S().tracking.emplace(defaultKey, std::move(record));
    UpdateValue(defaultKey, value);
}

void VariableTracker::EndTrack(const std::string& defaultKey) {
    if (!Enabled()) return;
    auto it = S().tracking.find(defaultKey);
    if (it == S().tracking.end()) throw std::invalid_argument("key " + defaultKey + " not found");
    // The entry leaves the map before its handler is undone, so the name is already free again
    // while Detach runs. The statistics stay in the cache.
    EventRecord record = std::move(it->second);
    S().tracking.erase(it);
    record.Detach();
}

void VariableTracker::UpdateValue(const std::string& defaultKey, int32_t value) {
    if (!Enabled()) return;
    VariableData data = GetDataAnyWay(defaultKey);
    // Taken in 64 bits, since a step from -1 to 2147483647 is 2147483648, too large for int32_t.
    // From 10 to 3 the difference is -7: the decreases grow by 7 and the maximum stays.
    int64_t diff = static_cast<int64_t>(value) - data.CurrentIntValue;
    data.Type = TrackingVariableType::Int;
    data.CurrentIntValue = value;
    // A new record starts with a maximum of 0, so a value that has been negative throughout still
    // shows 0.
    data.MaxIntValue = std::max(data.MaxIntValue, value);
    if (diff >= 0) data.AddIntValue = Wrap(data.AddIntValue + diff);
    else data.ReducedIntValue = Wrap(data.ReducedIntValue - diff);
    ApplyData(defaultKey, data);
}

void VariableTracker::UpdateValue(const std::string& defaultKey, float value) {
    if (!Enabled()) return;
    VariableData data = GetDataAnyWay(defaultKey);
    float diff = value - data.CurrentFloatValue;
    data.Type = TrackingVariableType::Float;
    data.CurrentFloatValue = value;
    data.MaxFloatValue = std::max(data.MaxFloatValue, value);
    // At most one of these two lines changes anything: from 5 to 3.5 the difference is -1.5, so
    // the increases gain 0 and the decreases 1.5.
    data.AddFloatValue += std::max(diff, 0.0f);
    data.ReducedFloatValue += std::max(-diff, 0.0f);
    ApplyData(defaultKey, data);
}

void VariableTracker::AddValue(const std::string& defaultKey, int32_t count) {
    if (!Enabled()) return;
    VariableData data = GetDataAnyWay(defaultKey);
    // Widened before adding so that the sum wraps: 2147483647 plus 1 becomes -2147483648, and the
    // maximum keeps 2147483647.
    data.CurrentIntValue = Wrap(static_cast<int64_t>(data.CurrentIntValue) + count);
    data.MaxIntValue = std::max(data.MaxIntValue, data.CurrentIntValue);
    if (count >= 0) data.AddIntValue = Wrap(static_cast<int64_t>(data.AddIntValue) + count);
    else data.ReducedIntValue = Wrap(static_cast<int64_t>(data.ReducedIntValue) - count);
    data.Type = TrackingVariableType::Int;
    ApplyData(defaultKey, data);
}

void VariableTracker::AddValue(const std::string& defaultKey, float count) {
    if (!Enabled()) return;
    VariableData data = GetDataAnyWay(defaultKey);
    data.CurrentFloatValue += count;
    data.MaxFloatValue = std::max(data.MaxFloatValue, data.CurrentFloatValue);
    // A count of 0 changes no total, yet the record is still queued and announced.
    if (count >= 0) data.AddFloatValue += count;
    else data.ReducedFloatValue -= count;
    data.Type = TrackingVariableType::Float;
    ApplyData(defaultKey, data);
}

bool VariableTracker::TryGetData(const std::string& defaultKey, VariableData& data) {
    data = VariableData{};
    if (!Enabled()) return false;
    auto& datas = S().datas;
    if (auto it = datas.find(defaultKey); it != datas.end()) {
        data = it->second;
        return true;
    }
    // Straight from the process store, bypassing the save facade.
    std::string text = persistence::ProcessStore().GetString(StoreKey(defaultKey));
    if (text.empty()) return false;
    // Unreadable text still leads to true, with a fresh record. Caching it keeps the parse and its
    // warning from recurring at the next call.
    data = ParseRecord(text, defaultKey);
    datas.insert_or_assign(defaultKey, data);
    return true;
}

void VariableTracker::BindKey(const std::string& defaultKey) {
    if (!Enabled()) return;
    // The statistics pass through unchanged, but listeners are still called and the record is
    // queued.
    ApplyData(defaultKey, GetDataAnyWay(defaultKey));
}

void VariableTracker::SaveAllDirty() {
    if (!Enabled()) return;
    // The queue is taken out before writing, so a record queued during the saves lands in a new
    // queue and is not lost. The clear is needed because a moved-from map has no guaranteed
    // content.
    auto queue = std::move(S().saveQueue);
    S().saveQueue.clear();
    for (const auto& [name, data] : queue)
        persistence::SaveManager::Service().SaveRecord(StoreKey(name), platform::json::Write(data));
}

bool VariableTracker::IsAutoSave() {
    if (!S().isAutoSave) S().isAutoSave = AnalyticsConfig::Instance()->IsAutoSave();
    return *S().isAutoSave;
}

void VariableTracker::IsAutoSave(bool value) { S().isAutoSave = value; }

std::map<std::string, VariableData>& VariableTracker::Datas() { return S().datas; }

// Replaces the cache alone; records waiting in saveQueue are still stored later.
void VariableTracker::Datas(std::map<std::string, VariableData> datas) { S().datas = std::move(datas); }

void VariableTracker::ResetForNewRun() {
    // Handlers are undone first, because the assignment below drops the records that hold them.
    // DataChange lies outside TrackerState, so its listeners stay.
    for (auto& [name, record] : S().tracking) record.Detach();
    S() = TrackerState{};
}

}  // namespace meta
