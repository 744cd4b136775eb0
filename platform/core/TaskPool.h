#pragma once
// A small pool of worker threads for work that must not block the main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class TaskPool {
public:
    explicit TaskPool(unsigned workers = 0);  // 0: hardware threads - 1, at least 2
    ~TaskPool();  // finishes queued work, then joins
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    std::future<void> Submit(std::function<void()> work);
    unsigned WorkerCount() const { return unsigned(threads_.size()); }

    // The process-wide pool, started on first use.
    static TaskPool& Shared();

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace platform
