#pragma once
// Operations that callback lists may call, registered by name per target type:
//
//     SQUAD_REGISTER_OPERATION(SceneNode, "SetActive", &SceneNode::SetActive);
//     SQUAD_REGISTER_OPERATION(Door, "Open", &Door::Open);   // no argument
//
// Built in: SceneNode "SetActive" (bool), "Destroy"; Component "SetEnabled" (bool).
// A method takes no argument or one of: bool, int, float, std::string (by value or const&),
// or a pointer to a SceneNode or Component type (wired as an object reference).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

enum class OperationArg { None, Bool, Int, Float, String, Object };

struct OperationInfo {
    std::string name;
    std::type_index type = typeid(void);
    OperationArg arg = OperationArg::None;
    std::function<bool(const Object*)> accepts;  // target is of the registered type
    // Calls the method; false when the argument does not fit.
    std::function<bool(Object*, const CallbackArg&)> call;
};

class Operations {
public:
    static void Register(OperationInfo info);
    // The operation of that name registered for the target's type (or a base), or nullptr.
    static const OperationInfo* Find(const Object* target, std::string_view name);

    // `method` is a member function pointer of T (or a base) taking zero or one argument.
    template <class T, class M> static void Add(std::string name, M method);
};

namespace detail {
template <class A> constexpr OperationArg ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return OperationArg::Bool;
    else if constexpr (std::is_integral_v<D>) return OperationArg::Int;
    else if constexpr (std::is_floating_point_v<D>) return OperationArg::Float;
    else if constexpr (std::is_same_v<D, std::string>) return OperationArg::String;
    else if constexpr (std::is_pointer_v<D>) return OperationArg::Object;
    else static_assert(sizeof(D) == 0, "unsupported operation argument");
}
}  // namespace detail

namespace detail {
template <class M> struct MemberArgs;
template <class R, class C> struct MemberArgs<R (C::*)()> { static constexpr int arity = 0; using Arg = void; };
template <class R, class C> struct MemberArgs<R (C::*)() const> { static constexpr int arity = 0; using Arg = void; };
template <class R, class C, class A> struct MemberArgs<R (C::*)(A)> { static constexpr int arity = 1; using Arg = A; };
template <class R, class C, class A> struct MemberArgs<R (C::*)(A) const> { static constexpr int arity = 1; using Arg = A; };
}  // namespace detail

template <class T, class M>
void Operations::Add(std::string name, M method) {
    using Traits = detail::MemberArgs<M>;
    auto accepts = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (Traits::arity == 0) {
        Register({std::move(name), typeid(T), OperationArg::None, accepts, [method](Object* o, const CallbackArg&) {
                      (dynamic_cast<T*>(o)->*method)();
                      return true;
                  }});
    } else {
        using A = typename Traits::Arg;
        using D = std::remove_cvref_t<A>;
        Register({std::move(name), typeid(T), detail::ArgKindOf<A>(), accepts, [method](Object* o, const CallbackArg& arg) {
                      T* t = dynamic_cast<T*>(o);
                      if constexpr (std::is_same_v<D, bool>) {
                          if (auto* v = std::get_if<bool>(&arg)) { (t->*method)(*v); return true; }
                      } else if constexpr (std::is_integral_v<D>) {
                          if (auto* v = std::get_if<int>(&arg)) { (t->*method)(static_cast<D>(*v)); return true; }
                      } else if constexpr (std::is_floating_point_v<D>) {
                          if (auto* v = std::get_if<float>(&arg)) { (t->*method)(static_cast<D>(*v)); return true; }
                          if (auto* v = std::get_if<int>(&arg)) { (t->*method)(static_cast<D>(*v)); return true; }
                      } else if constexpr (std::is_same_v<D, std::string>) {
                          if (auto* v = std::get_if<std::string>(&arg)) { (t->*method)(*v); return true; }
                      } else {
                          using P = std::remove_pointer_t<D>;
                          if (auto* v = std::get_if<Ref<Object>>(&arg)) {
                              (t->*method)(dynamic_cast<P*>(v->Get()));
                              return true;
                          }
                      }
                      return false;
                  }});
    }
}

}  // namespace platform

#define SQUAD_REGISTER_OPERATION(T, name, method) \
    SQUAD_DETAIL_REGISTRAR([] { ::platform::Operations::Add<T>(name, method); })
