#pragma once
// A plain multicast event for the flow's C#-style events (`LevelIndexChanged`, `LevelLoaded`,
// `Started`, `Ended`): handlers are called in the order they were added, synchronously. Add
// returns an id for Remove. A handler added or removed while the event is being raised takes
// effect from the next Raise. Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace flow {

template <class... Args>
class FlowSignal {
public:
    using Handler = std::function<void(Args...)>;

    uint64_t Add(Handler handler) {
        _handlers.emplace_back(++_nextId, std::move(handler));
        return _nextId;
    }
    void Remove(uint64_t id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    void Raise(Args... args) const {
        const auto snapshot = _handlers;  // handlers may add or remove handlers
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<uint64_t, Handler>> _handlers;
    uint64_t _nextId = 0;
};

}  // namespace flow
