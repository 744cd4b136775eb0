#pragma once
// The core of every keyed event store: text key -> ordered list of handlers.
//
// Lists keep their order of addition, may hold a handler more than once and stay in the map after
// their last handler is removed. Invoke walks a snapshot of the key's list: a handler that adds
// or removes a handler of the same key ends the walk after it returns with a
// CollectionModifiedException (the change itself is kept); changes to other keys are safe.
// The snapshot is reference-counted without atomics: main thread only, no lock.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/events/EventExceptions.h"

namespace framework {

template <class Handler>
class KeyedHandlerLists {
public:
    KeyedHandlerLists() = default;
    ~KeyedHandlerLists() {
        for (auto& [key, entry] : _lists) Release(entry.current);
    }
    KeyedHandlerLists(const KeyedHandlerLists&) = delete;
    KeyedHandlerLists& operator=(const KeyedHandlerLists&) = delete;

    void Add(std::string_view key, Handler handler) {
        auto it = _lists.find(key);
        if (it == _lists.end()) it = _lists.emplace(std::string(key), Entry{new Snapshot{}}).first;
        Writable(it->second).push_back(std::move(handler));
    }

    // Removes the first entry equal to handler; nothing when the key or the handler is unknown.
    void Remove(std::string_view key, const Handler& handler) {
        auto it = _lists.find(key);
        if (it == _lists.end()) return;
        const auto& current = it->second.current->handlers;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (current[i] == handler) {
                auto& list = Writable(it->second);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Calls every non-empty handler of key in order with args (the same objects for each).
    template <class... CallArgs>
    void Invoke(std::string_view key, CallArgs&... args) {
        auto it = _lists.find(key);
        if (it == _lists.end()) return;
        Entry& entry = it->second;
        Hold hold(entry.current);
        for (const Handler& handler : hold.snapshot->handlers) {
            if (!handler) continue;
            handler(args...);
            if (entry.current != hold.snapshot) throw CollectionModifiedException(key);
        }
    }

    bool HasList(std::string_view key) const { return _lists.find(key) != _lists.end(); }
    std::size_t Count(std::string_view key) const {
        auto it = _lists.find(key);
        return it == _lists.end() ? 0 : it->second.current->handlers.size();
    }

private:
    struct Snapshot {
        std::vector<Handler> handlers;
        std::size_t holders = 1;  // the map, plus one per walk in progress
    };
    struct Entry {
        Snapshot* current;
    };
    struct Hold {
        explicit Hold(Snapshot* s) : snapshot(s) { ++snapshot->holders; }
        ~Hold() { Release(snapshot); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Snapshot* snapshot;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    static void Release(Snapshot* snapshot) {
        if (--snapshot->holders == 0) delete snapshot;
    }
    // The key's list, ready to change: copied first when a walk is reading it.
    static std::vector<Handler>& Writable(Entry& entry) {
        if (entry.current->holders > 1) {
            auto* copy = new Snapshot{entry.current->handlers, 1};
            Release(entry.current);
            entry.current = copy;
        }
        return entry.current->handlers;
    }

    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> _lists;
};

}  // namespace framework
