#pragma once
// Field reflection. A reflected type declares its fields once:
//
//     void VisitFields(platform::FieldVisitor& v) { v.Field("maxHealth", maxHealth); ... }
//
// and that one description drives content loading, template copies, JSON records and dumps.
// Field() turns each member into a FieldValue: a kind, a pointer to the member and a table of
// type-erased operations, so visitors (readers, writers, copiers) are ordinary classes that do
// not need to be templates.
//
// Supported member types: bool, every integer width, float, double, std::string, Vec2/3/4,
// Vec2i/3i, Quat, Color, registered enums (TypeRegistry.h), std::vector<T>, std::array<T,N>,
// std::optional<T>, nested records (any type with a VisitFields(FieldVisitor&) member),
// Ref<SceneNode>, Ref<C> for components C, AssetRef<T>, std::unique_ptr<Base> for registered
// polymorphic bases, and CallbackList.
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/reflect/CallbackList.h"

namespace platform {

class FieldVisitor;
// AssetRef.h (which loads through Resources) is included only by files that hold asset references.
class AssetRefBase;
template <class T> class AssetRef;

enum class FieldKind {
    Bool, Int, Float, Double, String,
    FloatTuple,  // Vec2/3/4: `count` floats
    IntTuple,    // Vec2i/3i: `count` ints
    Quat, Color, Enum,
    List,        // std::vector (resizable) or std::array (fixedSize > 0)
    Optional, Record, NodeRef, ComponentRef, AssetRef, Polymorphic, Callbacks,
};

struct FieldValue;

// Type-erased operations of one member type; only the entries of its kind are set.
struct FieldOps {
    std::type_index type = typeid(void);  // the member's C++ type
    // Int / Enum (enum values travel as int64)
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    int64_t intMin = 0, intMax = 0;
    // FloatTuple / IntTuple
    int count = 0;
    // List
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;  // null for fixed-size arrays
    size_t fixedSize = 0;
    FieldValue (*element)(void*, size_t) = nullptr;
    // Optional
    bool (*has)(const void*) = nullptr;
    void (*reset)(void*) = nullptr;
    FieldValue (*emplace)(void*) = nullptr;  // makes a default value and returns it
    FieldValue (*value)(void*) = nullptr;
    // Record: visits the fields of the record at the pointer
    void (*visit)(void*, FieldVisitor&) = nullptr;
    // NodeRef / ComponentRef (pointer is a Ref<T>): read and write the referenced object
    Object* (*getRef)(const void*) = nullptr;  // even when destruction is pending
    void (*setRef)(void*, Object*) = nullptr;  // the object must be accepted (or null)
    bool (*accepts)(const Object*) = nullptr;
    // Polymorphic (pointer is a std::unique_ptr<Base>)
    std::type_index base = typeid(void);
    const void* (*rawGet)(const void*) = nullptr;  // the Base* held, or null
    std::type_index (*dynamicType)(const void*) = nullptr;
    FieldValue (*asRecord)(void*) = nullptr;       // the held object as a Record value
};

struct FieldValue {
    FieldKind kind;
    void* ptr;
    const FieldOps* ops;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T> void Field(std::string_view name, T& member);
    // Called once per declared field, in declaration order.
    virtual void Visit(std::string_view name, const FieldValue& value) = 0;
};

template <class T>
concept Reflected = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type { using Elem = T; static constexpr size_t n = N; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Elem = T; };
template <class T> struct IsUnique : std::false_type {};
template <class T> struct IsUnique<std::unique_ptr<T>> : std::true_type { using Elem = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Elem = T; };
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};

template <class T> FieldValue Make(T& member);

template <class T> const FieldOps* OpsFor();

template <class T>
const FieldOps* BuildOps() {
    static const FieldOps ops = [] {
        FieldOps o;
        o.type = typeid(T);
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            o.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
            o.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
            o.intMin = static_cast<int64_t>(std::numeric_limits<T>::min());
            o.intMax = std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                           ? std::numeric_limits<int64_t>::max()
                           : static_cast<int64_t>(std::numeric_limits<T>::max());
        } else if constexpr (std::is_enum_v<T>) {
            o.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
            o.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
            o.count = sizeof(T) / sizeof(float);
        } else if constexpr (std::is_same_v<T, Vec2i> || std::is_same_v<T, Vec3i>) {
            o.count = sizeof(T) / sizeof(int);
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Elem;
            o.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
            o.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            o.element = [](void* p, size_t i) { return Make<E>((*static_cast<T*>(p))[i]); };
        } else if constexpr (IsArray<T>::value) {
            using E = typename IsArray<T>::Elem;
            o.size = [](const void*) { return IsArray<T>::n; };
            o.fixedSize = IsArray<T>::n;
            o.element = [](void* p, size_t i) { return Make<E>((*static_cast<T*>(p))[i]); };
        } else if constexpr (IsOptional<T>::value) {
            using E = typename IsOptional<T>::Elem;
            o.has = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
            o.reset = [](void* p) { static_cast<T*>(p)->reset(); };
            o.emplace = [](void* p) { return Make<E>(static_cast<T*>(p)->emplace()); };
            o.value = [](void* p) { return Make<E>(**static_cast<T*>(p)); };
        } else if constexpr (IsUnique<T>::value) {
            using B = typename IsUnique<T>::Elem;
            o.base = typeid(B);
            o.reset = [](void* p) { static_cast<T*>(p)->reset(); };
            o.rawGet = [](const void* p) -> const void* { return static_cast<const T*>(p)->get(); };
            o.dynamicType = [](const void* p) -> std::type_index { return typeid(**static_cast<const T*>(p)); };
            o.asRecord = [](void* p) { return Make<B>(**static_cast<T*>(p)); };
        } else if constexpr (IsRef<T>::value) {
            using C = typename IsRef<T>::Elem;
            o.getRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->GetEvenIfDestroyed(); };
            o.setRef = [](void* p, Object* obj) { *static_cast<T*>(p) = T(dynamic_cast<C*>(obj)); };
            o.accepts = [](const Object* obj) { return dynamic_cast<const C*>(obj) != nullptr; };
        } else if constexpr (Reflected<T>) {
            o.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->VisitFields(v); };
        }
        return o;
    }();
    return &ops;
}

template <class T> const FieldOps* OpsFor() { return BuildOps<std::remove_cv_t<T>>(); }

template <class T>
FieldValue Make(T& m) {
    void* p = &m;
    const FieldOps* ops = OpsFor<T>();
    if constexpr (std::is_same_v<T, bool>) return {FieldKind::Bool, p, ops};
    else if constexpr (std::is_integral_v<T>) return {FieldKind::Int, p, ops};
    else if constexpr (std::is_same_v<T, float>) return {FieldKind::Float, p, ops};
    else if constexpr (std::is_same_v<T, double>) return {FieldKind::Double, p, ops};
    else if constexpr (std::is_same_v<T, std::string>) return {FieldKind::String, p, ops};
    else if constexpr (std::is_enum_v<T>) return {FieldKind::Enum, p, ops};
    else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>)
        return {FieldKind::FloatTuple, p, ops};
    else if constexpr (std::is_same_v<T, Vec2i> || std::is_same_v<T, Vec3i>) return {FieldKind::IntTuple, p, ops};
    else if constexpr (std::is_same_v<T, Quat>) return {FieldKind::Quat, p, ops};
    else if constexpr (std::is_same_v<T, Color>) return {FieldKind::Color, p, ops};
    else if constexpr (IsVector<T>::value || IsArray<T>::value) return {FieldKind::List, p, ops};
    else if constexpr (IsOptional<T>::value) return {FieldKind::Optional, p, ops};
    else if constexpr (IsUnique<T>::value) return {FieldKind::Polymorphic, p, ops};
    else if constexpr (std::is_same_v<T, Ref<SceneNode>>) return {FieldKind::NodeRef, p, ops};
    else if constexpr (IsRef<T>::value) {
        static_assert(std::is_base_of_v<Component, typename IsRef<T>::Elem>, "Ref fields name nodes or components");
        return {FieldKind::ComponentRef, p, ops};
    } else if constexpr (IsAssetRef<T>::value) return {FieldKind::AssetRef, static_cast<AssetRefBase*>(&m), ops};
    else if constexpr (std::is_same_v<T, CallbackList>) return {FieldKind::Callbacks, p, ops};
    else if constexpr (Reflected<T>) return {FieldKind::Record, p, ops};
    else static_assert(sizeof(T) == 0, "this member type cannot be reflected");
}

}  // namespace detail

// The FieldValue of any reflectable object (e.g. a record for json::Write).
template <class T> FieldValue MakeFieldValue(T& value) { return detail::Make<T>(value); }

template <class T>
void FieldVisitor::Field(std::string_view name, T& member) {
    Visit(name, detail::Make<T>(member));
}

}  // namespace platform
