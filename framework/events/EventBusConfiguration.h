#pragma once
// Settings of a typed bus. Read from publishing threads, hence atomic.
#include <atomic>
#include <memory>

namespace framework {

class IEventBusConfiguration {
public:
    virtual ~IEventBusConfiguration() = default;
    // True: a subscriber's error reaches the publisher and stops delivery. False: it is dropped.
    virtual bool ThrowSubscriberException() const = 0;
    virtual void SetThrowSubscriberException(bool value) = 0;
};

class EventBusConfiguration : public IEventBusConfiguration {
public:
    bool ThrowSubscriberException() const override { return _throwSubscriberException.load(); }
    void SetThrowSubscriberException(bool value) override { _throwSubscriberException.store(value); }

    // The shared configuration of buses made without one (errors swallowed).
    static const std::shared_ptr<EventBusConfiguration>& Default();

private:
    std::atomic<bool> _throwSubscriberException{false};
};

}  // namespace framework
