#pragma once
// Comparable callables for event handlers.
//
// A Delegate can be compared with another one, which is what lets a handler be removed again:
// two delegates are equal when they call the same function on the same target object.
// - a free function pointer: equal to every delegate made from the same pointer;
// - an object plus a member function (`Action<>(this, &Foo::OnWin)`): equal to every delegate
//   made from the same object and member;
// - any other callable (a lambda, a functor): moved to the heap; copies of that delegate share it
//   and are equal to each other, a delegate made again from a similar lambda is a different one.
// An empty delegate (default, nullptr, a null pointer or an empty std::function) tests false.
// Not thread-safe to copy concurrently with destruction of the same instance, like shared_ptr.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace framework {

template <class Signature>
class Delegate;

namespace detail {
template <class T> struct IsDelegate : std::false_type {};
template <class S> struct IsDelegate<Delegate<S>> : std::true_type {};
}  // namespace detail

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: an empty handler, written as nullptr

    template <class FR, class... FArgs>
        requires std::is_invocable_r_v<R, FR (*)(FArgs...), Args...>
    Delegate(FR (*function)(FArgs...)) {  // NOLINT: implicit like any callable
        using Fn = FR (*)(FArgs...);
        if (!function) return;
        std::memcpy(_function.data(), &function, sizeof(Fn));
        _thunk = &CallFunction<Fn>;
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, T*, Args...>
    Delegate(T* target, Method method) {
        static_assert(sizeof(Method) <= sizeof(FunctionBytes), "member function pointer too large");
        if (!target || !method) return;
        _target = const_cast<void*>(static_cast<const void*>(target));
        std::memcpy(_function.data(), &method, sizeof(Method));
        _thunk = &CallMember<T, Method>;
    }

    template <class F>
        requires(!detail::IsDelegate<std::remove_cvref_t<F>>::value) &&
                (!std::is_pointer_v<std::remove_cvref_t<F>>) &&
                (!std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>) &&
                std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>
    Delegate(F&& functor) {  // NOLINT: implicit like std::function
        using Stored = std::remove_cvref_t<F>;
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(functor)) return;  // an empty std::function stays empty
        }
        auto owned = std::make_shared<Stored>(std::forward<F>(functor));
        _target = owned.get();
        _owned = std::move(owned);
        _thunk = &CallFunctor<Stored>;
    }

    // Calls the handler; an empty delegate throws std::bad_function_call.
    R operator()(Args... args) const {
        if (!_thunk) throw std::bad_function_call();
        return _thunk(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _thunk != nullptr; }

    bool operator==(const Delegate& other) const {
        return _thunk == other._thunk && _target == other._target && _function == other._function;
    }
    bool operator==(std::nullptr_t) const { return _thunk == nullptr; }

private:
    using Thunk = R (*)(const Delegate&, Args...);
    using FunctionBytes = std::array<unsigned char, 16>;

    template <class Fn>
    static R CallFunction(const Delegate& self, Args... args) {
        Fn function;
        std::memcpy(&function, self._function.data(), sizeof(Fn));
        return static_cast<R>(function(std::forward<Args>(args)...));
    }
    template <class T, class Method>
    static R CallMember(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self._function.data(), sizeof(Method));
        return static_cast<R>((static_cast<T*>(self._target)->*method)(std::forward<Args>(args)...));
    }
    template <class F>
    static R CallFunctor(const Delegate& self, Args... args) {
        return static_cast<R>((*static_cast<F*>(self._target))(std::forward<Args>(args)...));
    }

    Thunk _thunk = nullptr;
    void* _target = nullptr;
    alignas(void*) FunctionBytes _function{};
    std::shared_ptr<void> _owned;  // keeps a stored functor alive; shared by copies
};

// A handler without result, taking Args (`Action<>`: no argument).
template <class... Args>
using Action = Delegate<void(Args...)>;

// A handler without arguments that returns a T.
template <class T>
using Func = Delegate<T()>;

}  // namespace framework
