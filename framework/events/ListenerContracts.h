#pragma once
// Registration contracts of event listeners, senders and registered events (implemented by the
// event assets and listener components). `X<>` is the untyped contract, `X<T>` the typed one.
namespace framework {

template <class T = void>
class IEventListener;

template <>
class IEventListener<void> {
public:
    virtual ~IEventListener() = default;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

template <class T>
class IEventListener : public virtual IEventListener<void> {
public:
    virtual void OnEventInvoked(const T& item) = 0;
};

template <class T = void>
class IEventListenerContainer;

template <>
class IEventListenerContainer<void> : public virtual IEventListener<void> {};

template <class T>
class IEventListenerContainer : public IEventListenerContainer<void>, public IEventListener<T> {};

template <class T>
class IRegisteredEvent {
public:
    virtual ~IRegisteredEvent() = default;
    virtual void Invoke(const T& value) = 0;
    virtual void RegisterListener(IEventListener<T>& listener) = 0;
    virtual void UnregisterListener(IEventListener<T>& listener) = 0;
};

template <class T = void>
class IEventSender;

template <>
class IEventSender<void> {
public:
    virtual ~IEventSender() = default;
    virtual void Send() = 0;
};

template <class T>
class IEventSender {
public:
    virtual ~IEventSender() = default;
    virtual void Send(const T& eventBase) = 0;
};

}  // namespace framework
