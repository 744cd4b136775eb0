/*
 * Keeps timers in one list, each with an absolute due time on its own clock, and fires them in the
 * PostUpdate phase. Starting appends an entry and cancelling only marks it; the phase handler
 * picks the due entries, runs their callbacks and then sweeps out the marked ones. The static
 * facade forwards to the current engine's system.
 */
#include "platform/timers/Timers.h"

#include <algorithm>

namespace platform {
namespace {
double Now(const Engine& engine, TimerClock clock) {
    return clock == TimerClock::Game ? engine.Time().time : engine.Time().unscaledTime;
}
}  // namespace

TimerId TimerSystem::Start(double seconds, std::function<void()> callback, TimerClock clock) {
    TimerId id = nextId_++;
    // The due time is absolute: 2 seconds started at clock time 10 falls due at 12. A negative
    // delay counts as 0.
    timers_.push_back({id, clock, Now(Engine::Current(), clock) + std::max(0.0, seconds), std::move(callback)});
    return id;
}

bool TimerSystem::Cancel(TimerId id) {
    for (Entry& e : timers_)
        if (e.id == id && !e.cancelled) {
            // Marked, not erased: the firing loop may be walking the list.
            e.cancelled = true;
            e.callback = nullptr;
            return true;
        }
    return false;
}

bool TimerSystem::IsPending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id && !e.cancelled; });
}

size_t TimerSystem::PendingCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void TimerSystem::OnPhase(FramePhase phase) {
    // A PostUpdate raised from inside a callback is ignored, so firing passes never nest.
    if (phase != FramePhase::PostUpdate || firing_) return;
    const Engine& engine = Engine::Current();
    // The due timers of this frame, chosen before any callback runs, by due time then start order.
    std::vector<std::pair<double, TimerId>> due;
    for (const Entry& e : timers_)
        if (!e.cancelled && e.due <= Now(engine, e.clock)) due.emplace_back(e.due, e.id);
    // Ids rise with each start, so comparing the pairs settles equal due times by start order.
    std::sort(due.begin(), due.end());
    firing_ = true;
    for (const auto& [time, id] : due) {
        // Looked up afresh by id, because a callback that starts a timer can reallocate the list
        // and invalidate iterators.
        auto it = std::find_if(timers_.begin(), timers_.end(), [id = id](const Entry& e) { return e.id == id; });
        if (it == timers_.end() || it->cancelled) continue;
        // Moved to a local so that the running function stays put if the list grows beneath it.
        std::function<void()> callback = std::move(it->callback);
        it->cancelled = true;  // fired: no longer pending, even while its callback runs
        if (callback) callback();
    }
    firing_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Entry& e) { return e.cancelled; }), timers_.end());
}

TimerId Timers::Start(double seconds, std::function<void()> callback, TimerClock clock) {
    return Engine::Current().RequireSystem<TimerSystem>().Start(seconds, std::move(callback), clock);
}
bool Timers::Cancel(TimerId id) {
    // Without an engine or a timer system nothing can be pending, so the answer is false.
    if (!Engine::HasCurrent()) return false;
    TimerSystem* system = Engine::Current().GetSystem<TimerSystem>();
    return system && system->Cancel(id);
}
bool Timers::IsPending(TimerId id) {
    TimerSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<TimerSystem>() : nullptr;
    return system && system->IsPending(id);
}

}  // namespace platform
