#pragma once
// The process-wide registry of reflected types, filled by static registrars:
//
//     SQUAD_REGISTER_COMPONENT(Health);            // content name "Health" + factory
//     SQUAD_REGISTER_TYPE(LevelsConfig);           // a record / data asset type by name
//     SQUAD_REGISTER_POLYMORPHIC(IPrice, CurrencyPrice);   // "$type": "CurrencyPrice"
//     SQUAD_REGISTER_ENUM(Mode, {Mode::Walk, "Walk"}, {Mode::Run, "Run"});
//
// Names are the C++ names without namespaces. Registration happens during static
// initialisation; lookups afterwards are read-only (any thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Component;
class FieldVisitor;

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
};

struct RecordTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // A default-made value and its fields (schemas, tools); null for types without a default.
    std::function<std::shared_ptr<void>()> create;
    void (*visit)(void*, FieldVisitor&) = nullptr;
};

struct EnumInfo {
    std::type_index type = typeid(void);
    std::vector<std::pair<int64_t, std::string>> members;
    const std::string* NameOf(int64_t value) const;
    const int64_t* ValueOf(std::string_view name) const;
};

class TypeRegistry {
public:
    static void RegisterComponent(ComponentTypeInfo info);
    // Everything registered so far, in registration order (tools that walk every type).
    static const std::vector<ComponentTypeInfo>& Components();
    static const std::vector<RecordTypeInfo>& Records();
    static const ComponentTypeInfo* FindComponent(std::string_view name);
    static const ComponentTypeInfo* FindComponent(std::type_index type);

    static void RegisterRecord(RecordTypeInfo info);
    static const RecordTypeInfo* FindRecord(std::string_view name);
    static const RecordTypeInfo* FindRecord(std::type_index type);

    // `assign(uniquePtrOfBase)` stores a new Derived into a std::unique_ptr<Base>.
    static void RegisterPolymorphic(std::type_index base, std::type_index derived, std::string name,
                                    std::function<void(void*)> assign);
    // Creates the named kind into the std::unique_ptr<Base> at `uniquePtr`; false when unknown.
    static bool CreatePolymorphic(std::type_index base, std::string_view name, void* uniquePtr);
    // The registered name of a concrete kind, or nullptr.
    static const std::string* PolymorphicName(std::type_index base, std::type_index derived);
    // The registered kinds of a base, for error messages.
    static std::vector<std::string> PolymorphicNames(std::type_index base);

    static void RegisterEnum(EnumInfo info);
    static const EnumInfo* FindEnum(std::type_index type);

    // "ns::Foo" -> "Foo"
    static std::string ShortName(std::string_view qualified);
};

namespace detail {
struct Registrar {
    template <class F> explicit Registrar(F&& f) { f(); }
};
}  // namespace detail

}  // namespace platform

#define SQUAD_DETAIL_CAT2(a, b) a##b
#define SQUAD_DETAIL_CAT(a, b) SQUAD_DETAIL_CAT2(a, b)
#define SQUAD_DETAIL_REGISTRAR static const ::platform::detail::Registrar SQUAD_DETAIL_CAT(squadRegistrar_, __COUNTER__)

#define SQUAD_REGISTER_COMPONENT(T)                                                                  \
    SQUAD_DETAIL_REGISTRAR([] {                                                                      \
        ::platform::TypeRegistry::RegisterComponent(                                                 \
            {::platform::TypeRegistry::ShortName(#T), typeid(T),                                     \
             []() -> std::unique_ptr<::platform::Component> {                                       \
                 auto c = std::unique_ptr<T>(new T());                                               \
                 c->SetCallbackMask(::platform::Component::CallbackMaskOf<T>());                     \
                 return c;                                                                           \
             }});                                                                                    \
    })

namespace platform::detail {
template <class T> RecordTypeInfo MakeRecordTypeInfo(std::string name) {
    RecordTypeInfo info{std::move(name), typeid(T), nullptr, nullptr};
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        info.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->VisitFields(v); };
    }
    return info;
}
}  // namespace platform::detail

#define SQUAD_REGISTER_TYPE(T) \
    SQUAD_DETAIL_REGISTRAR([] { ::platform::TypeRegistry::RegisterRecord(::platform::detail::MakeRecordTypeInfo<T>(::platform::TypeRegistry::ShortName(#T))); })

#define SQUAD_REGISTER_POLYMORPHIC(Base, Derived)                                                    \
    SQUAD_DETAIL_REGISTRAR([] {                                                                      \
        ::platform::TypeRegistry::RegisterPolymorphic(                                               \
            typeid(Base), typeid(Derived), ::platform::TypeRegistry::ShortName(#Derived),            \
            [](void* p) { *static_cast<std::unique_ptr<Base>*>(p) = std::make_unique<Derived>(); }); \
    })

// SQUAD_REGISTER_ENUM(E, {E::A, "A"}, {E::B, "B"})
#define SQUAD_REGISTER_ENUM(E, ...)                                                                  \
    SQUAD_DETAIL_REGISTRAR([] {                                                                      \
        ::platform::EnumInfo info;                                                                   \
        info.type = typeid(E);                                                                       \
        for (const std::pair<E, const char*>& m : std::initializer_list<std::pair<E, const char*>>{__VA_ARGS__}) \
            info.members.emplace_back(static_cast<int64_t>(m.first), m.second);                      \
        ::platform::TypeRegistry::RegisterEnum(std::move(info));                                     \
    })
