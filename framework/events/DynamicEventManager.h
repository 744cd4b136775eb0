#pragma once
// The keyed manager of late-bound handlers: handlers take run-time-typed values (std::any) or
// arrays of them (ObjectArray) and read them with std::any_cast. Its array channel is separate
// from EventManager's: `InvokeArray("k", ...)` here never reaches EventManager's "k" handlers.
// Same ordering, removal and error rules as EventManager. Main thread only.
#include <any>
#include <string_view>
#include <type_traits>

#include "framework/events/EventHandlers.h"

namespace framework {

class DynamicEventManager {
public:
    static DisposeContainer Add(std::string_view key, Action<const std::any&> action) {
        return DynamicArgHandler::Add(key, std::move(action));
    }
    static void Remove(std::string_view key, const Action<const std::any&>& action) { DynamicArgHandler::Remove(key, action); }
    static void Invoke(std::string_view key, const std::any& value) { DynamicArgHandler::Invoke(key, value); }

    static DisposeContainer Add(std::string_view key, Action<ObjectArray&> action) {
        return DynamicArgsHandler::Add(key, std::move(action));
    }
    static void Remove(std::string_view key, const Action<ObjectArray&>& action) { DynamicArgsHandler::Remove(key, action); }
    static void InvokeArray(std::string_view key, ObjectArray& value) { DynamicArgsHandler::Invoke(key, value); }
    static void InvokeArray(std::string_view key, ObjectArray&& value) { InvokeArray(key, value); }

    // A lambda taking `const std::any&` could also take an array (an array converts to std::any):
    // callables that accept a single value go to the value channel, the others to the array one.
    template <class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>::value) &&
                (std::is_invocable_v<F&, const std::any&> || std::is_invocable_v<F&, ObjectArray&>)
    static DisposeContainer Add(std::string_view key, F&& action) {
        if constexpr (std::is_invocable_v<F&, const std::any&>)
            return Add(key, Action<const std::any&>(std::forward<F>(action)));
        else
            return Add(key, Action<ObjectArray&>(std::forward<F>(action)));
    }
};

}  // namespace framework
