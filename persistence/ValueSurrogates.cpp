/*
 * Converts engine values to objects of named scalars and back. One template does the work by
 * treating a value as an array of N scalars, and small subclasses supply the class name and member
 * names. A selector owns the surrogates and finds one by value kind when writing or by class name
 * when reading; a single shared selector holding the full set is built on first use.
 */
#include "persistence/ValueSurrogates.h"

#include <array>

#include "persistence/SaveTypeNames.h"
#include "persistence/serial/SerialError.h"

namespace persistence {

namespace {

// One engine value of N scalars (float or int32), stored in order under the given names.
template <class Value, class Scalar, size_t N>
class ScalarsSurrogate : public ISerializationSurrogate {
public:
    using Names = std::array<const char*, N>;
    // Keeps the pointers, not copies, so the class name and member names must outlive the
    // surrogate; string literals do.
    ScalarsSurrogate(const char* className, Names names) : className_(className), names_(names) {}

    const char* ClassName() const override { return className_; }
    bool Handles(const SaveValue& value) const override { return value.Is<Value>(); }

    // The value must be of this surrogate's kind, as Handles reports: for another kind, As returns
    // null and is dereferenced here.
    SaveObject GetObjectData(const SaveValue& value) const override {
        const Value& v = *value.As<Value>();
        const Scalar* scalars = reinterpret_cast<const Scalar*>(&v);
        SaveObject data{className_, {}};
        for (size_t i = 0; i < N; ++i) data.members.emplace_back(names_[i], scalars[i]);
        return data;
    }

    // Members are found by name, so their order in the file does not matter and extra ones are
    // ignored. The object's type is not checked here; the caller picks the surrogate by that type
    // first.
    SaveValue SetObjectData(const SaveObject& data) const override {
        Value v{};
        Scalar* scalars = reinterpret_cast<Scalar*>(&v);
        for (size_t i = 0; i < N; ++i) {
            const SaveValue* member = data.Find(names_[i]);
            // The kind must match exactly, with no conversion: an int32 1 stored as "x" of a Vec3
            // is rejected, although 1 would fit a float.
            if (!member || !member->Is<Scalar>())
                throw serial::SerialError(std::string(className_) + ": member \"" + names_[i] + "\" missing or not a " +
                                          (std::is_same_v<Scalar, float> ? "float" : "32-bit integer"));
            scalars[i] = *member->As<Scalar>();
        }
        return v;
    }

private:
    const char* className_;
    Names names_;
};

// Stops the build if one of these four types gains a field or padding, which would break the
// access by scalar index above.
static_assert(sizeof(platform::Vec3) == 3 * sizeof(float) && sizeof(platform::Quat) == 4 * sizeof(float) &&
              sizeof(platform::Color) == 4 * sizeof(float) && sizeof(platform::Vec3i) == 3 * sizeof(int32_t));

}  // namespace

// Names pair by index with the scalars in memory, so their order must follow the type's field
// order. They are also the saved member names: after a rename, values saved under the old names no
// longer read.
class ColorSerializationSurrogate : public ScalarsSurrogate<platform::Color, float, 4> {
public:
    ColorSerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kColor, {"r", "g", "b", "a"}) {}
};
class QuaternionSerializationSurrogate : public ScalarsSurrogate<platform::Quat, float, 4> {
public:
    QuaternionSerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kQuat, {"x", "y", "z", "w"}) {}
};
class Vector2IntSerializationSurrogate : public ScalarsSurrogate<platform::Vec2i, int32_t, 2> {
public:
    Vector2IntSerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kVec2i, {"x", "y"}) {}
};
class Vector2SerializationSurrogate : public ScalarsSurrogate<platform::Vec2, float, 2> {
public:
    Vector2SerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kVec2, {"x", "y"}) {}
};
class Vector3IntSerializationSurrogate : public ScalarsSurrogate<platform::Vec3i, int32_t, 3> {
public:
    Vector3IntSerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kVec3i, {"x", "y", "z"}) {}
};
class Vector3SerializationSurrogate : public ScalarsSurrogate<platform::Vec3, float, 3> {
public:
    Vector3SerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kVec3, {"x", "y", "z"}) {}
};
class Vector4SerializationSurrogate : public ScalarsSurrogate<platform::Vec4, float, 4> {
public:
    Vector4SerializationSurrogate() : ScalarsSurrogate(SaveTypeNames::kVec4, {"x", "y", "z", "w"}) {}
};

void SurrogateSelector::AddSurrogate(std::unique_ptr<ISerializationSurrogate> surrogate) {
    surrogates_.push_back(std::move(surrogate));
}

// The first match in order of registration wins.
const ISerializationSurrogate* SurrogateSelector::ForValue(const SaveValue& value) const {
    for (const auto& s : surrogates_)
        if (s->Handles(value)) return s.get();
    return nullptr;
}

// A plain map's empty type name matches none of the value surrogates, so it yields null and the
// caller treats the object as ordinary.
const ISerializationSurrogate* SurrogateSelector::ForClass(std::string_view className) const {
    for (const auto& s : surrogates_)
        if (className == s->ClassName()) return s.get();
    return nullptr;
}

void SurrogateSelectorExtension::AddAllValueSurrogates(SurrogateSelector& selector) {
    selector.AddSurrogate(std::make_unique<ColorSerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<QuaternionSerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<Vector2IntSerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<Vector2SerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<Vector3IntSerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<Vector3SerializationSurrogate>());
    selector.AddSurrogate(std::make_unique<Vector4SerializationSurrogate>());
}

// The selector lives until the process exits, so callers may keep the surrogate pointers it hands
// out.
const SurrogateSelector& ValueSurrogates() {
    static const SurrogateSelector selector = [] {
        SurrogateSelector s;
        SurrogateSelectorExtension::AddAllValueSurrogates(s);
        return s;
    }();
    return selector;
}

}  // namespace persistence
