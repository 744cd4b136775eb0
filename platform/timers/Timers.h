#pragma once
// Cancellable one-shot timers: call back once after a number of seconds of game time (follows the
// time scale, stops at 0) or of unscaled time. Due timers fire after the frame's updates
// (FramePhase::PostUpdate), in the order they fall due (ties: the order they were started).
// A timer's callback may start and cancel timers, its own included; a timer started from a
// callback fires in a later frame at the earliest, and one cancelled before its turn never fires.
// Per engine (the TimerSystem is added on first use); the facade Timers forwards to the current
// engine. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

enum class TimerClock { Game, Unscaled };

// 0 never names a timer.
using TimerId = uint64_t;

class TimerSystem final : public EngineSystem {
public:
    // `seconds` <= 0 falls due at the next firing point.
    TimerId Start(double seconds, std::function<void()> callback, TimerClock clock = TimerClock::Game);
    // True when the timer was pending (it will not fire now).
    bool Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    size_t PendingCount() const;

    void OnPhase(FramePhase phase) override;

private:
    struct Entry {
        TimerId id;
        TimerClock clock;
        double due;
        std::function<void()> callback;
        bool cancelled = false;
    };
    std::vector<Entry> timers_;
    TimerId nextId_ = 1;
    bool firing_ = false;
};

class Timers {
public:
    static TimerId Start(double seconds, std::function<void()> callback, TimerClock clock = TimerClock::Game);
    static bool Cancel(TimerId id);
    static bool IsPending(TimerId id);
};

}  // namespace platform
