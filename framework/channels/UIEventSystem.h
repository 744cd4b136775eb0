#pragma once
// A switchboard of UI events over DynamicEventManager: each event is filed under
// "UIVM_SWITCHER_" + the full name of T (with its namespaces) + "_" + key, so T only names the
// channel: AddEvent<A>("k", ...) and InvokeEvent<B>("k", ...) for different A and B never meet.
// Handlers of a single value (std::any) and of value arrays (ObjectArray) have separate channels.
// An enum key stands for its member's name. Same ordering and error rules as DynamicEventManager.
#include <any>
#include <string>
#include <string_view>

#include "framework/config/TypeName.h"
#include "framework/events/DynamicEventManager.h"
#include "framework/events/EnumNames.h"

namespace framework {

class UIEventSystem {
public:
    template <class T> static std::string ChannelKey(std::string_view key) {
        return "UIVM_SWITCHER_" + FullTypeName<T>() + "_" + std::string(key);
    }

    template <class T> static DisposeContainer AddEvent(std::string_view key, Action<ObjectArray&> value) {
        return DynamicEventManager::Add(ChannelKey<T>(key), std::move(value));
    }
    template <class T> static DisposeContainer AddEvent(std::string_view key, Action<const std::any&> value) {
        return DynamicEventManager::Add(ChannelKey<T>(key), std::move(value));
    }
    template <class T> static void RemoveEvent(std::string_view key, const Action<ObjectArray&>& value) {
        DynamicEventManager::Remove(ChannelKey<T>(key), value);
    }
    template <class T> static void RemoveEvent(std::string_view key, const Action<const std::any&>& value) {
        DynamicEventManager::Remove(ChannelKey<T>(key), value);
    }
    template <class T> static void InvokeEvent(std::string_view key, ObjectArray& value) {
        DynamicEventManager::InvokeArray(ChannelKey<T>(key), value);
    }
    template <class T> static void InvokeEvent(std::string_view key, ObjectArray&& value) { InvokeEvent<T>(key, value); }
    template <class T> static void InvokeEvent(std::string_view key, const std::any& value) {
        DynamicEventManager::Invoke(ChannelKey<T>(key), value);
    }

    template <class T, NamedEnum E> static DisposeContainer AddEvent(E key, Action<ObjectArray&> value) {
        return AddEvent<T>(EnumText(key).View(), std::move(value));
    }
    template <class T, NamedEnum E> static DisposeContainer AddEvent(E key, Action<const std::any&> value) {
        return AddEvent<T>(EnumText(key).View(), std::move(value));
    }
    template <class T, NamedEnum E> static void RemoveEvent(E key, const Action<ObjectArray&>& value) {
        RemoveEvent<T>(EnumText(key).View(), value);
    }
    template <class T, NamedEnum E> static void RemoveEvent(E key, const Action<const std::any&>& value) {
        RemoveEvent<T>(EnumText(key).View(), value);
    }
    template <class T, NamedEnum E> static void InvokeEvent(E key, ObjectArray& value) {
        InvokeEvent<T>(EnumText(key).View(), value);
    }
    // An object array held in `value` goes to the array channel, anything else to the value one.
    template <class T, NamedEnum E> static void InvokeEvent(E key, const std::any& value) {
        if (value.type() == typeid(ObjectArray)) {
            ObjectArray array = std::any_cast<const ObjectArray&>(value);
            InvokeEvent<T>(EnumText(key).View(), array);
        } else {
            InvokeEvent<T>(EnumText(key).View(), value);
        }
    }
};

}  // namespace framework
