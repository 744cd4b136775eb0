#pragma once
// Reflected records as JSON: one compact object whose members are named as the fields, in
// declaration order.
//
// Reading: a member missing from the text keeps the value the record already has (its default);
// an unknown member is ignored (old saves with dropped fields still load); a member of the wrong
// kind throws ContentError naming the JSON path ("/stats/0/count: expected an integer").
// Malformed text throws ContentError with the position. Node and component references are
// written as null and not read (records have no scene to point into).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/reflect/FieldVisitor.h"

namespace platform::json {

std::string WriteValue(const FieldValue& value);
// `source` names the text in errors (a file path, a save key).
void ReadValue(const std::string& text, const FieldValue& value, const std::string& source = "json");

// Reads a JSON object whose own "$type" member may say what it is, parsing the text once:
// `choose` gets that member's text (null when the object has none) and returns the value to read
// the object into (without its "$type"), or nullopt to read nothing. Returns false, having read
// nothing, when the text is not an object, "$type" is not a string or `choose` declines.
// Malformed text and members of the wrong kind throw ContentError as ReadValue does.
using KindChooser = std::function<std::optional<FieldValue>(const std::string* kind)>;
bool ReadObjectOfKind(const std::string& text, const KindChooser& choose, const std::string& source = "json");

// How many texts the reflection layer has parsed in this process (content files, records,
// assets): a cost figure, so that tests can tell a file is parsed once per load.
uint64_t ParsedTextCount();

template <class T> std::string Write(const T& record) {
    return WriteValue(MakeFieldValue(const_cast<T&>(record)));
}
template <class T> void Read(const std::string& text, T& record, const std::string& source = "json") {
    ReadValue(text, MakeFieldValue(record), source);
}

}  // namespace platform::json
