/*
 * Connects co_await to the scheduler. Each Wait function packs a kind and an amount or predicate
 * into a WaitAwaiter; on suspension the awaiter turns it into absolute terms and stores it in the
 * coroutine's promise, where RoutineScheduler reads it. A Routine owns its coroutine frame until
 * Release hands it over.
 */
#include "platform/core/Routine.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Returning normally takes the coroutine to its final
        // suspend point, so the scheduler finishes it like one that ran to its end.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    // Id 0 names no routine. A handle may outlive the engine, hence the check before Current().
    return id_ != 0 && Engine::HasCurrent() && Engine::Current().Routines().IsRunning(id_);
}

namespace detail {

bool WaitAwaiter::await_ready() const noexcept {
    // Awaiting a handle of a routine that has already ended goes straight on.
    return state.kind == WaitKind::Routine && state.routineId != 0 && !RoutineHandle(state.routineId).IsRunning();
}

// Returning false resumes the caller at once. Relative times become absolute here: Seconds(0.5)
// awaited at game time 10 stores 10.5.
bool WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Engine& engine = Engine::Current();
    const TimeState& t = engine.Time();
    WaitState s = state;
    s.fromFrame = t.frameCount;
    if (s.kind == WaitKind::GameSeconds) s.until = t.time + s.until;
    if (s.kind == WaitKind::RealSeconds) s.until = t.realtimeSinceStartup + s.until;
    if (s.kind == WaitKind::Routine && s.routineId == 0) {
        // The child runs to its first wait inside this call. If it ends there, the caller is still
        // marked running and ResumeWaiters skips it, so it must go on by returning false. An empty
        // Routine or handle takes the same way out, since nothing starts.
        RoutineHandle child = engine.Routines().StartNested(std::move(nested));
        if (!child.IsRunning()) return false;  // finished without waiting
        s.routineId = child.Id();
    }
    h.promise().wait = std::move(s);
    return true;
}

}  // namespace detail

namespace Wait {

namespace {
detail::WaitAwaiter Make(detail::WaitKind kind, double amount = 0, std::function<bool()> pred = {}) {
    detail::WaitAwaiter a;
    a.state.kind = kind;
    a.state.until = amount;
    a.state.predicate = std::move(pred);
    return a;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return Make(detail::WaitKind::NextFrame); }
detail::WaitAwaiter EndOfFrame() { return Make(detail::WaitKind::EndOfFrame); }
detail::WaitAwaiter Seconds(float seconds) { return Make(detail::WaitKind::GameSeconds, seconds); }
detail::WaitAwaiter SecondsRealtime(float seconds) { return Make(detail::WaitKind::RealSeconds, seconds); }
detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return Make(detail::WaitKind::Until, 0, std::move(predicate));
}
detail::WaitAwaiter While(std::function<bool()> predicate) {
    return Make(detail::WaitKind::While, 0, std::move(predicate));
}

}  // namespace Wait
}  // namespace platform
