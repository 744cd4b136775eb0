/*
 * Passes work between threads: posted functions wait until a caller drains them, and pool workers
 * run submitted tasks. Both classes hold their mutex only while touching the queue, so running
 * work can post or submit more.
 */
#include "platform/core/MainThreadQueue.h"
#include "platform/core/TaskPool.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Work posted while the batch runs waits for the next Drain, so work that posts itself
        // again cannot loop here.
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

TaskPool::TaskPool(unsigned workers) {
    if (workers == 0) {
        unsigned hw = std::thread::hardware_concurrency();
        // 8 hardware threads give 7 workers; 1, 2 or an unknown count (0) give 2.
        workers = hw > 2 ? hw - 1 : 2;
    }
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Run(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

std::future<void> TaskPool::Submit(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    auto future = task.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

void TaskPool::Run() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Checks the queue, not stopping_, so queued tasks still run during shutdown.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // An exception ends up in the task's future, not in this thread.
        task();
    }
}

TaskPool& TaskPool::Shared() {
    static TaskPool pool;
    return pool;
}

}  // namespace platform
