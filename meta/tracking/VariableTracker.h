#pragma once
// The variable tracker: running statistics (VariableData) of named values of the game, such as
// "Level Passed" or a currency's balance. Game code reports values (UpdateValue), changes
// (AddValue), or hands over a change event to follow (StartTrack … EndTrack).
//
// Records are read on first use (from this run's cache Datas, else from the save facade under
// "Analytics." + name, else new: Key = name, Type Int, all zero), changed, put back into Datas,
// announced through DataChange and queued for saving; with AnalyticsConfig::IsAutoSave the queue
// is stored at once, otherwise by SaveAllDirty().
//
// With AnalyticsConfig::EnableVariableTracking off every operation except the Datas accessors
// returns without effect and TryGetData finds nothing. All state is static for the run. Errors:
//   StartTrack of a name already followed: std::invalid_argument "key " + name + " already added"
//   EndTrack of a name not followed:       std::invalid_argument "key " + name + " not found"
// Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "framework/events/Signal.h"
#include "meta/tracking/VariableData.h"

namespace meta {

class VariableTracker {
public:
    static constexpr const char* PREFS_KEY = "Analytics.";

    // Raised after every change with the changed record.
    static framework::Signal<const VariableData&> DataChange;

    // Follows a value: reports `value` now and every value `changeEvent` carries later.
    // The event must outlive the tracking or end it first; a destroyed event simply stops.
    static void StartTrack(const std::string& defaultKey, int32_t value, framework::Signal<int>& changeEvent);
    static void StartTrack(const std::string& defaultKey, float value, framework::Signal<float>& changeEvent);
    // Stops following: later raises of the event no longer reach the tracker.
    static void EndTrack(const std::string& defaultKey);

    // Reports a new value: current = value, max raised, the difference added to the increases or
    // the decreases. The other group of fields stays.
    static void UpdateValue(const std::string& defaultKey, int32_t value);
    static void UpdateValue(const std::string& defaultKey, float value);
    // Reports a change by an amount.
    static void AddValue(const std::string& defaultKey, int32_t count);
    static void AddValue(const std::string& defaultKey, float count);

    // The record from Datas, else the text stored directly in the process store under
    // "Analytics." + name (found only when the key-value backend is in use). False (and an
    // all-zero record) when neither has it.
    static bool TryGetData(const std::string& defaultKey, VariableData& data);
    // Makes sure a record exists: reads (or creates) it and applies it (stored, announced).
    static void BindKey(const std::string& defaultKey);
    // Stores every changed record not yet stored, in name order.
    static void SaveAllDirty();

    // Copied from AnalyticsConfig::IsAutoSave on first use; may be changed afterwards.
    static bool IsAutoSave();
    static void IsAutoSave(bool value);

    // This run's cache of records.
    static std::map<std::string, VariableData>& Datas();
    static void Datas(std::map<std::string, VariableData> datas);

    // Forgets all tracker state of this run (cache, queue, followed events, auto-save copy), as a
    // new process would start. For tests and tools.
    static void ResetForNewRun();
};

}  // namespace meta
