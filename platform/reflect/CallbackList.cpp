#include "platform/reflect/CallbackList.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/reflect/Operations.h"

namespace platform {

// A running call. `list` is the list's storage until the list goes away during the call; then it
// is the storage the outermost call keeps, and nothing of the list is touched any more.
struct CallbackList::Invocation {
    const CallbackList& owner;
    Storage* list;
    Invocation* outer;
    bool retired = false;
    Storage kept;  // the outermost call's: the storage of a list destroyed while it runs

    explicit Invocation(const CallbackList& source)
        : owner(source), list(&source.listeners_), outer(source.running_) {
        source.running_ = this;
    }
    // Also when a listener throws.
    ~Invocation() {
        if (retired) return;  // the list is gone; `kept` frees its listeners
        owner.running_ = outer;
        if (!outer && owner.removedWhileRunning_) owner.DropRemoved();
    }
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;
};

CallbackList::CallbackList(const CallbackList& other) : entries(other.entries), nextId_(other.nextId_) {
    listeners_.reserve(other.live_);
    for (const auto& l : other.listeners_)
        if (l->id != 0) listeners_.push_back(std::make_unique<Listener>(*l));
    live_ = listeners_.size();
}

CallbackList& CallbackList::operator=(const CallbackList& other) {
    if (this == &other) return *this;
    CallbackList copy(other);
    RetireStorage();
    entries = std::move(copy.entries);
    listeners_ = std::move(copy.listeners_);
    live_ = copy.live_;
    removedWhileRunning_ = false;
    nextId_ = copy.nextId_;
    return *this;
}

CallbackList::~CallbackList() { RetireStorage(); }

void CallbackList::RetireStorage() {
    if (!running_) return;
    Invocation* outermost = running_;
    while (outermost->outer) outermost = outermost->outer;
    outermost->kept = std::move(listeners_);
    for (Invocation* call = running_; call; call = call->outer) {
        call->list = &outermost->kept;
        call->retired = true;
    }
    running_ = nullptr;
}

void CallbackList::Invoke() const {
    Invocation call(*this);
    // By index, checking first whether an operation destroyed the list.
    for (size_t i = 0; !call.retired && i < entries.size(); ++i) {
        const CallbackEntry& e = entries[i];
        Object* target = e.target.Get();
        if (!target) {
            Log::Warning("CallbackList: target of '" + e.operation + "' is gone, skipped");
            continue;
        }
        const OperationInfo* op = Operations::Find(target, e.operation);
        if (!op) {
            Log::Warning("CallbackList: no operation '" + e.operation + "' on " + target->Name() + ", skipped");
            continue;
        }
        if (!op->call(target, e.arg))
            Log::Warning("CallbackList: argument of '" + e.operation + "' does not fit, skipped");
    }
    RunListeners(call);
}

void CallbackList::InvokeListeners() const {
    Invocation call(*this);
    RunListeners(call);
}

void CallbackList::RunListeners(const Invocation& call) {
    // Listeners added during the call wait for the next one: the end is fixed here.
    const size_t end = call.list->size();
    for (size_t i = 0; i < end; ++i) {
        Listener& l = *(*call.list)[i];
        if (l.id != 0) l.call();
    }
}

void CallbackList::DropRemoved() const {
    std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->id == 0; });
    removedWhileRunning_ = false;
}

CallbackList::ListenerId CallbackList::AddListener(std::function<void()> listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(std::make_unique<Listener>(Listener{id, std::move(listener)}));
    ++live_;
    return id;
}

void CallbackList::RemoveListener(ListenerId id) {
    if (id == 0) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->id != id) continue;
        --live_;
        if (running_) {
            // It may be the listener that runs now: keep its callable until the calls return.
            (*it)->id = 0;
            removedWhileRunning_ = true;
        } else {
            listeners_.erase(it);
        }
        return;
    }
}

void CallbackList::RemoveAllListeners() {
    live_ = 0;
    if (!running_) {
        listeners_.clear();
        return;
    }
    for (auto& l : listeners_) l->id = 0;
    removedWhileRunning_ = true;
}

}  // namespace platform
