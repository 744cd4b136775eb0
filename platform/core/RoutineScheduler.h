#pragma once
// Owns the running routines of an engine and resumes them at their frame points.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component& host);
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;

    // Resumes routines whose waits are over. Called after Update (everything but end-of-frame
    // waits) and at the end of the frame (end-of-frame waits).
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    // Used by the awaiters: the routine being resumed right now.
    uint64_t CurrentId() const { return current_; }
    Component* CurrentHost() const;
    RoutineHandle StartNested(Routine routine);

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Ref<Component> host;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    Entry* FindEntry(uint64_t id) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    bool WaitOver(const Entry& e, bool endOfFrame) const;
    void ResumeWaiters(uint64_t finishedId);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t current_ = 0;
    int passDepth_ = 0;
};

}  // namespace platform
