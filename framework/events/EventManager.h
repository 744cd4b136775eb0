#pragma once
// The keyed event manager: components raise and hear events by a text key or an enum value
// without references to each other. An enum value stands for the text of its member name
// (SQUAD_ENUM_NAMES), so `Invoke(MainEnumEvent::Win)` reaches handlers added under "Win", and
// members of different enumerations with equal names share a channel.
//
// Channels: the argument-less form (SingleEventHandler), the payload form per payload type T
// as written at the call (GenericEventHandler), functions returning a T (FuncEventHandler) and
// object arrays (ObjectArgsHandler). The forms never meet: `Add<int>("k", ...)` is not reached
// by `Invoke("k")` nor by `Invoke<float>("k", ...)`.
//
// Handlers run synchronously inside Invoke, in the order they were added. A handler that throws
// ends the walk and the error reaches the invoker; a handler that changes its own key's list in
// the same store ends the walk with CollectionModifiedException. Invoking a key nobody listens to
// does nothing. Each Add returns a DisposeContainer that undoes exactly that addition.
// Main thread only.
#include <string_view>

#include "framework/events/EnumNames.h"
#include "framework/events/EventHandlers.h"

namespace framework {

class EventManager {
public:
    // Diagnostics: one observer sees the key of every publish, whatever its channel, before the
    // handlers run (the headless report lists the flow's events with it). Null removes it.
    using PublishObserver = void (*)(std::string_view key, void* context);
    static void SetPublishObserver(PublishObserver observer, void* context = nullptr) {
        PublishWatch().observer = observer;
        PublishWatch().context = context;
    }

    // ---- argument-less ----
    static DisposeContainer Add(std::string_view key, Action<> action) { return SingleEventHandler::Add(key, std::move(action)); }
    static void Remove(std::string_view key, const Action<>& action) { SingleEventHandler::Remove(key, action); }
    static void Invoke(std::string_view key) {
        Published(key);
        SingleEventHandler::Invoke(key);
    }

    template <NamedEnum E>
    static DisposeContainer Add(E key, Action<> action) { return Add(EnumText(key).View(), std::move(action)); }
    template <NamedEnum E>
    static void Remove(E key, const Action<>& action) { Remove(EnumText(key).View(), action); }
    template <NamedEnum E>
    static void Invoke(E key) { Invoke(EnumText(key).View()); }

    // ---- one payload of type T ----
    template <class T>
    static DisposeContainer Add(std::string_view key, Action<const T&> action) {
        return GenericEventHandler::Add<T>(key, std::move(action));
    }
    template <class T>
    static void Remove(std::string_view key, const Action<const T&>& action) { GenericEventHandler::Remove<T>(key, action); }
    template <class T>
    static void Invoke(std::string_view key, const T& value) {
        Published(key);
        GenericEventHandler::Invoke<T>(key, value);
    }

    template <class T, NamedEnum E>
    static DisposeContainer Add(E key, Action<const T&> action) { return Add<T>(EnumText(key).View(), std::move(action)); }
    template <class T, NamedEnum E>
    static void Remove(E key, const Action<const T&>& action) { Remove<T>(EnumText(key).View(), action); }
    template <class T, NamedEnum E>
    static void Invoke(E key, const T& value) { Invoke<T>(EnumText(key).View(), value); }

    // ---- functions returning a T (results are dropped) ----
    template <class T>
    static DisposeContainer Add(std::string_view key, Func<T> action) { return FuncEventHandler::Add<T>(key, std::move(action)); }
    template <class T>
    static void Remove(std::string_view key, const Func<T>& action) { FuncEventHandler::Remove<T>(key, action); }
    template <class T>
    static void Invoke(std::string_view key) {
        Published(key);
        FuncEventHandler::Invoke<T>(key);
    }

    // ---- object arrays: every handler receives the same array ----
    static DisposeContainer Add(std::string_view key, Action<ObjectArray&> action) {
        return ObjectArgsHandler::Add(key, std::move(action));
    }
    static void Remove(std::string_view key, const Action<ObjectArray&>& action) { ObjectArgsHandler::Remove(key, action); }
    static void InvokeArray(std::string_view key, ObjectArray& value) {
        Published(key);
        ObjectArgsHandler::Invoke(key, value);
    }
    static void InvokeArray(std::string_view key, ObjectArray&& value) { InvokeArray(key, value); }

    template <NamedEnum E>
    static void Remove(E key, const Action<ObjectArray&>& action) { Remove(EnumText(key).View(), action); }
    template <NamedEnum E>
    static void Invoke(E key, ObjectArray& value) { InvokeArray(EnumText(key).View(), value); }
    template <NamedEnum E>
    static void Invoke(E key, ObjectArray&& value) { InvokeArray(EnumText(key).View(), value); }

private:
    struct Watch {
        PublishObserver observer = nullptr;
        void* context = nullptr;
    };
    static Watch& PublishWatch() {
        static Watch watch;
        return watch;
    }
    static void Published(std::string_view key) {
        const Watch& w = PublishWatch();
        if (w.observer) w.observer(key, w.context);
    }
};

}  // namespace framework
