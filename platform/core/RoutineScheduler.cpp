/*
 * Keeps one heap-allocated entry per routine and drives it from Start through Resume to Finish.
 * Resume runs the coroutine to its next suspension, and the two frame passes call it again once
 * WaitOver says so; routines waiting for another routine are woken by Finish instead. Callbacks
 * may start or stop routines at any point, so loops go by index and finished entries are only
 * marked dead. Compact erases them when passDepth_ is back to 0, which keeps indices and Entry
 * references valid during a pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed directly, not through Finish, so no waiting routine is resumed during
    // teardown.
    for (auto& e : entries_)
        if (!e->dead && e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = h;
    entry->host = Ref<Component>(&host);
    h.promise().id = entry->id;
    Entry& e = *entry;
    // Copied first, because Resume may finish the routine and free its entry.
    uint64_t id = e.id;
    entries_.push_back(std::move(entry));
    // Runs the body up to its first wait before returning, so the returned handle may already
    // report not running.
    Resume(e);
    return RoutineHandle(id);
}

RoutineHandle RoutineScheduler::StartNested(Routine routine) {
    Component* host = CurrentHost();
    if (!host) return {};
    return Start(*host, std::move(routine));
}

Component* RoutineScheduler::CurrentHost() const {
    Entry* e = FindEntry(current_);
    return e ? e->host.Get() : nullptr;
}

void RoutineScheduler::Resume(Entry& e) {
    // Resumes nest when a routine starts or wakes another. Restoring the outer id keeps
    // CurrentHost right for the rest of the outer routine.
    uint64_t saved = current_;
    current_ = e.id;
    e.running = true;
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    current_ = saved;
    // A stop requested while the body ran takes effect here, now that the coroutine is suspended
    // and may be destroyed.
    if (e.handle.done() || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.dead) return;
    // Marked dead before the frame is destroyed, so destructors of the coroutine's locals already
    // see it as not running and a repeated Finish returns at once. Compact comes last because it
    // frees the entry.
    e.dead = true;
    e.handle.destroy();
    e.handle = {};
    ResumeWaiters(e.id);
    if (passDepth_ == 0) Compact();
}

// Wakes waiters whether the routine ended or was stopped: if routine 1 awaits routine 2, finishing
// 2 resumes 1 here.
void RoutineScheduler::ResumeWaiters(uint64_t finishedId) {
    // A routine waiting for another goes on in the same frame the other ends.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.dead || w.running) continue;
        const auto& wait = w.handle.promise().wait;
        if (wait.kind == WaitKind::Routine && wait.routineId == finishedId) {
            ++passDepth_;
            Resume(w);
            --passDepth_;
        }
    }
}

void RoutineScheduler::Stop(uint64_t id) {
    Entry* e = FindEntry(id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;  // finished when it next suspends
        return;
    }
    Finish(*e);
}

void RoutineScheduler::StopAll(const Component& host) {
    ++passDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        // Get() would return null for a host whose destruction is requested, and its routines
        // would be missed.
        if (e.host.GetEvenIfDestroyed() != &host) continue;
        if (e.running) e.stopRequested = true;
        else Finish(e);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const { return FindEntry(id) != nullptr; }

size_t RoutineScheduler::RunningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool RoutineScheduler::WaitOver(const Entry& e, bool endOfFrame) const {
    const TimeState& t = Engine::Current().Time();
    const auto& w = e.handle.promise().wait;
    // No frame check here: an end-of-frame wait begun during Update is over in that same frame.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    if (w.kind == WaitKind::EndOfFrame || w.kind == WaitKind::Routine) return false;
    // A wait begun in frame 7 cannot end before frame 8, even Seconds(0).
    if (t.frameCount <= w.fromFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // The tolerance absorbs rounding in summed time steps: for a target of 10.5, a clock a
        // hair below it still counts instead of costing another frame.
        case WaitKind::GameSeconds: return t.time >= w.until - 1e-9;
        case WaitKind::RealSeconds: return t.realtimeSinceStartup >= w.until - 1e-9;
        // Predicates are called once per pass while waiting; an empty one ends the wait, for While
        // too.
        case WaitKind::Until: return !w.predicate || w.predicate();
        case WaitKind::While: return !w.predicate || !w.predicate();
        default: return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    // Routines started during this pass wait for the next one.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running) continue;
        Component* host = e.host.Get();
        // An inactive host ends the routine for good; it does not pause it.
        if (!host || !host->Node().ActiveInHierarchy()) {
            Finish(e);
            continue;
        }
        if (WaitOver(e, false)) Resume(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ++passDepth_;
    // Fixed before the loop, so routines started by this pass are not visited until the next one.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running) continue;
        if (!e.host.Get()) {
            Finish(e);
            continue;
        }
        if (WaitOver(e, true)) Resume(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

}  // namespace platform
