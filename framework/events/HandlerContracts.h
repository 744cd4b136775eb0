#pragma once
// Contracts for handler objects and collections of them built on the typed bus. The module
// defines them for other code; it implements none of them itself.
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/events/Delegate.h"
#include "framework/events/EnumNames.h"
#include "framework/events/SubscriptionToken.h"

namespace framework {

class IEventBus;

enum class HandlerPriority { Lowest = 1, Low = 2, Medium = 3, High = 4, Highest = 5 };
SQUAD_ENUM_NAMES(HandlerPriority, Lowest, Low, Medium, High, Highest)

// Marker of token types.
class IToken {
public:
    virtual ~IToken() = default;
};

// IHandler<> is the untyped contract, IHandler<TEvent> adds the typed action.
template <class TEvent = void>
class IHandler;

template <>
class IHandler<void> {
public:
    virtual ~IHandler() = default;
    virtual std::type_index HandledType() const = 0;
    virtual const SubscriptionToken& Subscription() const = 0;
    virtual void SetSubscription(SubscriptionToken token) = 0;
    virtual HandlerPriority Priority() const = 0;
};

template <class TEvent>
class IHandler : public IHandler<void> {
public:
    virtual const framework::Action<TEvent&>& Action() const = 0;
    virtual void Handle(TEvent& eventItem) = 0;
};

template <class TEvent = void>
class IHandlerCollection;

template <>
class IHandlerCollection<void> {
public:
    virtual ~IHandlerCollection() = default;
    virtual IEventBus& Bus() = 0;
    virtual void AddHandlers(const std::vector<std::shared_ptr<IHandler<>>>& handlers) = 0;
    virtual void RemoveSubscription(const SubscriptionToken& token) = 0;
};

template <class TEvent>
class IHandlerCollection : public IHandlerCollection<void> {
public:
    virtual void Handle(TEvent& eventItem) = 0;
};

}  // namespace framework
