#pragma once
// The process-wide handler registries, one per handler shape. Each store is made on the first
// Add and lives (never cleared) until the process ends. A channel is the registry, T for the two
// generic registries (the type written at the call, not the run-time type of a value) and the key.
// Main thread only.
#include <string>

#include "framework/events/DisposeContainer.h"
#include "framework/events/EventStores.h"

namespace framework {

namespace detail {
// Registry<Store, Handler>::Add/Remove/Invoke over one lazily made, never destroyed store.
template <class Store, class Handler>
class Registry {
public:
    // Appends handler under key; the returned container removes exactly this addition.
    static DisposeContainer Add(std::string_view key, Handler handler) {
        if (!_store) _store = new Store();
        _store->Add(key, handler);
        return DisposeContainer(Action<>([key = std::string(key), handler] { Remove(key, handler); }));
    }
    static void Remove(std::string_view key, const Handler& handler) {
        if (_store) _store->Remove(key, handler);
    }
    template <class... Value>
    static void Invoke(std::string_view key, Value&... value) {
        if (_store) _store->Invoke(key, value...);
    }
    // The store, or null before the first Add.
    static Store* Event() { return _store; }

private:
    static inline Store* _store = nullptr;
};
}  // namespace detail

class SingleEventHandler : public detail::Registry<SingleEvent, Action<>> {};
class ObjectArgsHandler : public detail::Registry<ObjectArgsEvent, Action<ObjectArray&>> {};
class DynamicArgHandler : public detail::Registry<DynamicArgEvent, Action<const std::any&>> {};
class DynamicArgsHandler : public detail::Registry<DynamicArgsEvent, Action<ObjectArray&>> {};

// One GenericEvent<T> per T, each made on the first Add for that T.
class GenericEventHandler {
public:
    template <class T>
    static DisposeContainer Add(std::string_view key, Action<const T&> action) {
        return detail::Registry<GenericEvent<T>, Action<const T&>>::Add(key, std::move(action));
    }
    template <class T>
    static void Remove(std::string_view key, const Action<const T&>& action) {
        detail::Registry<GenericEvent<T>, Action<const T&>>::Remove(key, action);
    }
    template <class T>
    static void Invoke(std::string_view key, const T& value) {
        detail::Registry<GenericEvent<T>, Action<const T&>>::Invoke(key, value);
    }
    // The store of T, or null before the first Add for T.
    template <class T>
    static GenericEvent<T>* Events() { return detail::Registry<GenericEvent<T>, Action<const T&>>::Event(); }
};

// One FuncEvent<T> per T, each made on the first Add for that T.
class FuncEventHandler {
public:
    template <class T>
    static DisposeContainer Add(std::string_view key, Func<T> action) {
        return detail::Registry<FuncEvent<T>, Func<T>>::Add(key, std::move(action));
    }
    template <class T>
    static void Remove(std::string_view key, const Func<T>& action) {
        detail::Registry<FuncEvent<T>, Func<T>>::Remove(key, action);
    }
    template <class T>
    static void Invoke(std::string_view key) { detail::Registry<FuncEvent<T>, Func<T>>::Invoke(key); }
    template <class T>
    static FuncEvent<T>* Events() { return detail::Registry<FuncEvent<T>, Func<T>>::Event(); }
};

}  // namespace framework
