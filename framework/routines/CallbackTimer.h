#pragma once
// A repeating timer advanced by its owner: the owner passes the seconds that went by to Update()
// (usually its frame time) and the timer calls back each time an interval has been reached.
// Main thread only; holds no engine state.
#include <functional>

namespace framework {

class CallbackTimer {
public:
    // `interval` in seconds; `callback` may be empty (the timer then only counts).
    CallbackTimer(float interval, std::function<void()> callback);

    // Seconds counted since the last callback (or reset). Public so owners can show progress.
    float ElapsedTime = 0;

    float Interval() const { return _interval; }
    bool IsStarted() const { return _isStarted; }

    // Adds `value` seconds while started. Reaching the interval calls back once and restarts
    // the count from 0: the part beyond the interval is dropped, so a long frame gives one call.
    void Update(float value);
    void Start() { _isStarted = true; }
    void Stop() { _isStarted = false; ElapsedTime = 0; }
    void Pause() { _isStarted = false; }
    void Unpause() { _isStarted = true; }
    void Reset() { ElapsedTime = 0; }

private:
    float _interval;
    bool _isStarted = false;
    std::function<void()> _callback;
};

}  // namespace framework
