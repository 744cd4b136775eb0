#pragma once
// Names one subscription on a typed bus: a random Guid and the event type subscribed to.
// Only a bus makes non-empty tokens; a default token is empty (the "no token" value).
#include <typeindex>

#include "framework/events/Guid.h"

namespace framework {

class EventBus;

class SubscriptionToken {
public:
    SubscriptionToken() = default;

    const Guid& Token() const { return _token; }
    std::type_index EventItemType() const { return _eventItemType; }
    bool IsEmpty() const { return _token.IsEmpty(); }

private:
    friend class EventBus;
    SubscriptionToken(Guid token, std::type_index eventItemType) : _token(token), _eventItemType(eventItemType) {}

    Guid _token;
    std::type_index _eventItemType = typeid(void);
};

}  // namespace framework
