#pragma once
// Surrogates that teach the serializers the engine's values: each writes its value as an object
// of named members and reads the same names back into a new value.
//
//   ColorSerializationSurrogate       colour       "r", "g", "b", "a"  (floats)
//   QuaternionSerializationSurrogate  Quat         "x", "y", "z", "w"  (floats)
//   Vector2IntSerializationSurrogate  Vec2i        "x", "y"            (32-bit integers)
//   Vector2SerializationSurrogate     Vec2         "x", "y"            (floats)
//   Vector3IntSerializationSurrogate  Vec3i        "x", "y", "z"       (32-bit integers)
//   Vector3SerializationSurrogate     Vec3         "x", "y", "z"       (floats)
//   Vector4SerializationSurrogate     Vec4         "x", "y", "z", "w"  (floats)
//
// The object's class is the value's name in SaveTypeNames ("platform.Vec3", …).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveValue.h"

namespace persistence {

class ISerializationSurrogate {
public:
    virtual ~ISerializationSurrogate() = default;
    virtual const char* ClassName() const = 0;
    // True for a value of this surrogate's kind.
    virtual bool Handles(const SaveValue& value) const = 0;
    // The members of the value, in order (each a float or an int32).
    virtual SaveObject GetObjectData(const SaveValue& value) const = 0;
    // A new value from the members; throws serial::SerialError naming a missing or mistyped member.
    virtual SaveValue SetObjectData(const SaveObject& data) const = 0;
};

class SurrogateSelector {
public:
    void AddSurrogate(std::unique_ptr<ISerializationSurrogate> surrogate);
    // The surrogate for a value, or null.
    const ISerializationSurrogate* ForValue(const SaveValue& value) const;
    // The surrogate for an object class, or null.
    const ISerializationSurrogate* ForClass(std::string_view className) const;

private:
    std::vector<std::unique_ptr<ISerializationSurrogate>> surrogates_;
};

struct SurrogateSelectorExtension {
    // Registers the seven surrogates in the order of the table above.
    static void AddAllValueSurrogates(SurrogateSelector& selector);
};

// A selector with every value surrogate, made once.
const SurrogateSelector& ValueSurrogates();

class ColorSerializationSurrogate;
class QuaternionSerializationSurrogate;
class Vector2IntSerializationSurrogate;
class Vector2SerializationSurrogate;
class Vector3IntSerializationSurrogate;
class Vector3SerializationSurrogate;
class Vector4SerializationSurrogate;

}  // namespace persistence
