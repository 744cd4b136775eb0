#pragma once
// The process-wide typed bus, made on first use with the default configuration and never freed.
#include <memory>

#include "framework/events/EventBus.h"

namespace framework {

class GlobalEventBus : public EventBus {
public:
    static GlobalEventBus& Instance();

    // Publishes eventBase on Instance().
    template <EventType TEvent>
    static void Publish(const std::shared_ptr<TEvent>& eventBase) {
        static_cast<EventBus&>(Instance()).Publish<TEvent>(eventBase);
    }

private:
    GlobalEventBus() = default;
    static GlobalEventBus* _instance;
};

}  // namespace framework
