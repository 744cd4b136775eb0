#pragma once
// Timed routines: C++20 coroutines hosted by a component (Component::StartRoutine).
//
//   Routine Blink(Light* light) {
//       while (true) {
//           light->Toggle();
//           co_await Wait::Seconds(0.5f);        // game time: follows the time scale
//       }
//   }
//
// Waits: Wait::NextFrame(), Wait::EndOfFrame(), Wait::Seconds(s), Wait::SecondsRealtime(s),
// Wait::Until(pred), Wait::While(pred), a RoutineHandle (until that routine ends) or another
// Routine (started on the same host; resumes when it ends). Every wait lasts at least until the
// next frame, a wait of 0 seconds included (except awaiting a routine that already finished).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class Component;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;           // absolute time for the second-based waits
    int64_t fromFrame = 0;      // frame in which the wait began
    std::function<bool()> predicate;
    uint64_t routineId = 0;
};

}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { Handle h = handle_; handle_ = {}; return h; }

private:
    Handle handle_{};
};

// Refers to a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool IsRunning() const;
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

namespace detail {

// Awaitable for every wait kind; the scheduler reads the state from the promise.
struct WaitAwaiter {
    WaitState state;
    Routine nested;  // for WaitKind::Routine started from a Routine value
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

}  // namespace detail

namespace Wait {

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter Seconds(float seconds);
detail::WaitAwaiter SecondsRealtime(float seconds);
detail::WaitAwaiter Until(std::function<bool()> predicate);
detail::WaitAwaiter While(std::function<bool()> predicate);

}  // namespace Wait

inline detail::WaitAwaiter operator co_await(RoutineHandle handle) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Routine;
    a.state.routineId = handle.Id();
    return a;
}

inline detail::WaitAwaiter operator co_await(Routine&& routine) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Routine;
    a.nested = std::move(routine);
    return a;
}

}  // namespace platform
