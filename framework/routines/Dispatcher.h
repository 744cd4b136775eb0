#pragma once
// Hands work from any thread to the main thread.
//
// Invoke/InvokeAsync on the main thread run the action at once. From another thread InvokeAsync
// queues it and returns; Invoke queues it and blocks until the main thread has run it (an error
// the action raises there is rethrown to the waiting thread). The queue is drained in the
// dispatcher's Update, each frame: oldest first, entries added while draining run in the same
// frame; an action that throws is logged and ends that frame's loop, the rest run next frame.
//
// The dispatcher lives on a persistent node "Dispatcher", made on first use; that first use must
// happen on the main thread (the thread that makes it is the main thread from then on).
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Component.h"

namespace framework {

class Dispatcher final : public platform::Component {
public:
    Dispatcher();
    ~Dispatcher() override;

    static void Invoke(std::function<void()> action);
    static void InvokeAsync(std::function<void()> action);

    void Update() override;
    void OnDestroy() override;

private:
    struct Signal {
        std::mutex mutex;
        std::condition_variable done;
        bool set = false;
        std::exception_ptr error;
    };
    struct Entry {
        std::function<void()> action;
        std::shared_ptr<Signal> signal;  // null for InvokeAsync
    };

    static Dispatcher& Instance();
    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }
    void Enqueue(Entry entry);
    bool TryDequeue(Entry& entry);
    static void Release(Signal& signal, std::exception_ptr error);

    std::thread::id _mainThread;
    std::mutex _queueMutex;
    std::deque<Entry> _queue;
};

}  // namespace framework
