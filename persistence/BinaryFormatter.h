#pragma once
// Writes and reads one value tree as a binary object graph in the published MS-NRBF record format:
// a serialization header, the library the classes belong to, a class record (with member names
// and types, or by reference to an earlier class of the same layout) per object, object strings
// (a repeated text as a member reference to its first copy), object nulls, primitive and object
// arrays, boxed primitives as system classes, and the message end. Engine values go through the
// surrogate selector when one is set (BinaryFormatterExtensions::AddValueSurrogates).
//
// Reading is safe for any input: only the classes of SaveTypeNames and the surrogates are
// accepted; nothing is allocated by a count the remaining input cannot hold; nesting is bounded
// by serial::kMaxDepth and the number of records and values by serial::kMaxValues; a reference to
// a missing or not yet read object, a wrong record kind, a truncated stream or a lying length
// throws serial::SerialError saying what and at which byte.
#include <string>
#include <string_view>

#include "persistence/SaveValue.h"
#include "persistence/ValueSurrogates.h"

namespace persistence {

class BinaryFormatter {
public:
    void SetSurrogateSelector(const SurrogateSelector* selector) { surrogates_ = selector; }
    const SurrogateSelector* SurrogateSelectorInUse() const { return surrogates_; }

    // Throws serial::SerialError for a value it cannot write (an engine value without a
    // surrogate, nesting deeper than the limit).
    std::string Serialize(const SaveValue& value) const;
    SaveValue Deserialize(std::string_view bytes) const;

private:
    const SurrogateSelector* surrogates_ = nullptr;
};

struct BinaryFormatterExtensions {
    // Gives the formatter the selector with every value surrogate.
    static void AddValueSurrogates(BinaryFormatter& formatter);
};

}  // namespace persistence
