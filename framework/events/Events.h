#pragma once
// Event types of the typed bus. Every event implements the marker IEvent; the bus hands
// subscribers a reference to the published object.
#include <string>
#include <utility>

#include "framework/events/Delegate.h"
#include "framework/events/ObjectArray.h"

namespace framework {

class IEvent {
public:
    virtual ~IEvent() = default;
};

// An event a subscriber can cancel; later subscribers (and the publisher) can read Canceled.
class CancelableEventBase : public IEvent {
public:
    bool Canceled() const { return _canceled; }
    void Cancel() { _canceled = true; }

protected:
    CancelableEventBase() = default;

private:
    bool _canceled = false;
};

template <class TPayload>
class PayloadEvent : public IEvent {
public:
    explicit PayloadEvent(TPayload payload) : _payload(std::move(payload)) {}
    const TPayload& Payload() const { return _payload; }

protected:
    void SetPayload(TPayload payload) { _payload = std::move(payload); }

private:
    TPayload _payload;
};

class CustomEvent : public IEvent {
public:
    explicit CustomEvent(std::string key) : _key(std::move(key)) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

class ObjectEvent : public IEvent {
public:
    explicit ObjectEvent(framework::Action<ObjectArray&> action) : _action(std::move(action)) {}
    const framework::Action<ObjectArray&>& Action() const { return _action; }

private:
    framework::Action<ObjectArray&> _action;
};

}  // namespace framework
