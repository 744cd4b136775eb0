#pragma once
// An object serializer of the file backend: one value per stream. The serializers keep no state.
// None of them passes an error on: a value it cannot write or a stream it cannot read is logged
// (Log::Error with the reason) and the empty value comes back (a null SaveValue; zero, empty text
// or a default record through the typed helpers).
#include <iosfwd>

#include "persistence/SaveValue.h"

namespace platform {
class FieldVisitor;
}

namespace persistence {

// The text encoding handed to a serializer: the platform's default. The serializers write UTF-8
// whatever is passed.
enum class TextEncoding { Default, Utf8 };

class ISerializer {
public:
    virtual ~ISerializer() = default;
    // Serializers are chosen per configuration asset and stored with it.
    virtual void VisitFields(platform::FieldVisitor&) {}

    virtual void Serialize(const SaveValue& value, std::ostream& stream, TextEncoding encoding) = 0;
    virtual SaveValue Deserialize(std::istream& stream, TextEncoding encoding) = 0;
};

}  // namespace persistence
