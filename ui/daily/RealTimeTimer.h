#pragma once
// A period measured on the device clock that survives restarts: the reference moment is saved
// under `PrefsKey` as local date-time ticks. With no saved moment the timer is timed out.
#include <cstdint>
#include <string>

#include "platform/reflect/FieldVisitor.h"

namespace ui {

class RealTimeTimer {
public:
    // The saved reference moment.
    struct SaveData {
        int64_t DataForSerializable = 0;
        void VisitFields(platform::FieldVisitor& v) { v.Field("DataForSerializable", DataForSerializable); }
    };

    RealTimeTimer(std::string prefsKey, uint32_t durationInSeconds)
        : _prefsKey(std::move(prefsKey)), _durationInSeconds(durationInSeconds) {}

    // Loads the saved moment (0 ticks when none); true when strictly more than DurationInSeconds
    // have passed since it.
    bool IsTimeOut();
    // Starts a new period now and saves it.
    void ResetTimerToNow();
    // Ticks until the period ends (negative once timed out).
    int64_t RemainingTime() const;

    const std::string& PrefsKey() const { return _prefsKey; }
    uint32_t DurationInSeconds() const { return _durationInSeconds; }

private:
    std::string _prefsKey;
    uint32_t _durationInSeconds;
    SaveData _data;
};

}  // namespace ui
