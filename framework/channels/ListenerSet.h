#pragma once
// The registered listeners of one event asset: each listener at most once, notified in turn.
// Adding or removing a listener while the set notifies ends the notification with
// ListenerSetModifiedException after the running listener; an error of a listener ends it too
// and reaches the caller. The set does not own its listeners (they unregister themselves when
// disabled). Main thread only.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace framework {

class ListenerSetModifiedException : public std::logic_error {
public:
    ListenerSetModifiedException()
        : std::logic_error("Collection was modified: the listeners of an event asset changed during its notification") {}
};

template <class Listener>
class ListenerSet {
public:
    // False when the listener was already there.
    bool Add(Listener& listener) {
        if (Contains(listener)) return false;
        _listeners.push_back(&listener);
        ++_version;
        return true;
    }
    // False when the listener was not there.
    bool Remove(Listener& listener) {
        auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
        if (it == _listeners.end()) return false;
        _listeners.erase(it);
        ++_version;
        return true;
    }
    bool Contains(const Listener& listener) const {
        return std::find(_listeners.begin(), _listeners.end(), &listener) != _listeners.end();
    }
    size_t Count() const { return _listeners.size(); }

    // Calls `notify(listener)` for every listener.
    template <class F>
    void ForEach(F&& notify) const {
        const uint64_t version = _version;
        for (size_t i = 0; i < _listeners.size(); ++i) {
            notify(*_listeners[i]);
            if (_version != version) throw ListenerSetModifiedException();
        }
    }

private:
    std::vector<Listener*> _listeners;
    uint64_t _version = 0;
};

}  // namespace framework
