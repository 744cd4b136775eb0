#pragma once
// The keyed event stores, one per handler shape. Each maps a text key to its ordered handlers;
// see KeyedHandlerLists for ordering, removal and the rule on changes during an invocation.
#include <any>

#include "framework/events/Delegate.h"
#include "framework/events/KeyedHandlerLists.h"
#include "framework/events/ObjectArray.h"

namespace framework {

// Handlers without argument.
class SingleEvent : public KeyedHandlerLists<Action<>> {
public:
    void Invoke(std::string_view key) { KeyedHandlerLists::Invoke(key); }
};

// Handlers of one T; each receives the value given to Invoke.
template <class T>
class GenericEvent : public KeyedHandlerLists<Action<const T&>> {
public:
    void Invoke(std::string_view key, const T& value) { KeyedHandlerLists<Action<const T&>>::Invoke(key, value); }
};

// Functions returning a T; each is called and its result dropped.
template <class T>
class FuncEvent : public KeyedHandlerLists<Func<T>> {
public:
    void Invoke(std::string_view key) { KeyedHandlerLists<Func<T>>::Invoke(key); }
};

// Handlers of an object array; every handler receives the same array object.
class ObjectArgsEvent : public KeyedHandlerLists<Action<ObjectArray&>> {
public:
    void Invoke(std::string_view key, ObjectArray& value) { KeyedHandlerLists::Invoke(key, value); }
};

// Late-bound handlers of one run-time-typed value.
class DynamicArgEvent : public KeyedHandlerLists<Action<const std::any&>> {
public:
    void Invoke(std::string_view key, const std::any& value) { KeyedHandlerLists::Invoke(key, value); }
};

// Late-bound handlers of an object array (a channel separate from ObjectArgsEvent's).
class DynamicArgsEvent : public KeyedHandlerLists<Action<ObjectArray&>> {
public:
    void Invoke(std::string_view key, ObjectArray& value) { KeyedHandlerLists::Invoke(key, value); }
};

}  // namespace framework
