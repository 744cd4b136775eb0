/*
 * Carries actions from other threads to the main thread through a locked queue. Invoke and
 * InvokeAsync find the shared dispatcher, run the action directly when already on its thread, and
 * otherwise queue an entry that Update runs later. A blocking Invoke also shares a signal with its
 * entry; Release stores the outcome in it, either no error or the exception, and wakes the caller.
 * OnDestroy empties the queue and releases the callers found there with an error.
 */
#include "framework/routines/Dispatcher.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace framework {

namespace {
// Read from any thread, written on the main thread only (made, destroyed). Other threads cannot
// use the main-thread object registry behind platform::Ref, hence a plain atomic pointer.
std::atomic<Dispatcher*> g_instance{nullptr};
}  // namespace

Dispatcher::Dispatcher() : _mainThread(std::this_thread::get_id()) {}

Dispatcher::~Dispatcher() {
    Dispatcher* self = this;
    // Clears the pointer only while it still names this object, so another dispatcher stored there
    // stays in place.
    g_instance.compare_exchange_strong(self, nullptr);
}

void Dispatcher::OnDestroy() {
    Dispatcher* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
    // Nobody will drain the queue any more: free the waiting threads.
    Entry entry;
    while (TryDequeue(entry))
        if (entry.signal)
            Release(*entry.signal, std::make_exception_ptr(std::runtime_error("Dispatcher destroyed before the action ran")));
}

Dispatcher& Dispatcher::Instance() {
    if (Dispatcher* d = g_instance.load()) return *d;
    if (!platform::Engine::HasCurrent())
        throw std::logic_error("Dispatcher: no engine is running");
    // Only the main thread may build scene objects; a worker arriving first is a wrong call.
    platform::SceneNode* node = platform::SceneNode::Create("Dispatcher");
    auto* dispatcher = node->AddComponent<Dispatcher>();
    node->MarkPersistent();
    g_instance.store(dispatcher);
    return *dispatcher;
}

void Dispatcher::InvokeAsync(std::function<void()> action) {
    Dispatcher& d = Instance();
    if (d.OnMainThread()) {
        action();
        return;
    }
    d.Enqueue({std::move(action), nullptr});
}

void Dispatcher::Invoke(std::function<void()> action) {
    Dispatcher& d = Instance();
    // Waiting here on the main thread would never end, since that same thread drains the queue.
    if (d.OnMainThread()) {
        action();
        return;
    }
    // Shared ownership keeps the signal alive until both the waiting caller and the queue entry
    // have let go of it.
    auto signal = std::make_shared<Signal>();
    d.Enqueue({std::move(action), signal});
    std::unique_lock lock(signal->mutex);
    // The flag covers a release that came before this wait, and wake-ups that come without one.
    signal->done.wait(lock, [&] { return signal->set; });
    if (signal->error) std::rethrow_exception(signal->error);
}

void Dispatcher::Enqueue(Entry entry) {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(entry));
}

bool Dispatcher::TryDequeue(Entry& entry) {
    // The lock covers only the removal, so other threads can queue work while an action runs.
    std::lock_guard lock(_queueMutex);
    if (_queue.empty()) return false;
    entry = std::move(_queue.front());
    _queue.pop_front();
    return true;
}

void Dispatcher::Release(Signal& signal, std::exception_ptr error) {
    {
        std::lock_guard lock(signal.mutex);
        signal.set = true;
        signal.error = std::move(error);
    }
    signal.done.notify_all();
}

void Dispatcher::Update() {
    Entry entry;
    while (TryDequeue(entry)) {
        try {
            entry.action();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Dispatcher: queued action failed: ") + e.what(), this);
            // The waiter must be released before leaving the loop, or its Invoke would stay
            // blocked.
            if (entry.signal) Release(*entry.signal, std::current_exception());
            return;
        } catch (...) {
            platform::Log::Error("Dispatcher: queued action failed", this);
            if (entry.signal) Release(*entry.signal, std::current_exception());
            return;
        }
        if (entry.signal) Release(*entry.signal, nullptr);
    }
}

}  // namespace framework
