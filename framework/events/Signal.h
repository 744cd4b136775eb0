#pragma once
// A static-style event owned by a class: subscribers add and remove handlers (compared as
// Delegates, so the same object and member removes what it added), the owner raises it.
//
//     static framework::Signal<> UpdateSound;
//     SoundPlayer::UpdateSound.Add(Action<>(this, &SoundFx::Refresh)).AddTo(_disposal);
//
// Raising walks a copy of the handler list: handlers may add or remove handlers (themselves
// included) without disturbing the walk; removed ones still run this time. Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/events/Delegate.h"
#include "framework/events/DisposeContainer.h"

namespace framework {

template <class... Args>
class Signal {
public:
    using Handler = Action<Args...>;

    Signal() = default;
    Signal(const Signal&) = delete;  // containers handed out refer to this signal
    Signal& operator=(const Signal&) = delete;

    // Adds a handler (an empty one is ignored); the container removes exactly that handler.
    DisposeContainer Add(Handler handler) {
        if (!handler) return {};
        auto id = ++_nextId;
        _handlers.emplace_back(id, std::move(handler));
        std::weak_ptr<bool> alive = _alive;
        return DisposeContainer(Action<>([this, alive, id] {
            if (alive.lock()) RemoveId(id);
        }));
    }
    // Removes the last added handler equal to `handler`, if any.
    void Remove(const Handler& handler) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (it->second == handler) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    void Invoke(Args... args) const {
        auto copy = _handlers;
        for (auto& entry : copy) entry.second(args...);
    }
    void Clear() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }
    bool HasHandlers() const { return !_handlers.empty(); }

private:
    void RemoveId(uint64_t id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }

    std::vector<std::pair<uint64_t, Handler>> _handlers;
    uint64_t _nextId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // lets containers outlive the signal
};

}  // namespace framework
