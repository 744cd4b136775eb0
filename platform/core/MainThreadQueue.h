#pragma once
// Work posted from any thread, run on the main thread when the engine drains the queue
// (once per frame, at the start of the frame).
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while draining waits for the next drain.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace platform
