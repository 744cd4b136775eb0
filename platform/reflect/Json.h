#pragma once
// Reflected records as JSON: one compact object whose members are named as the fields, in
// declaration order.
//
// Reading: a member missing from the text keeps the value the record already has (its default);
// an unknown member is ignored (old saves with dropped fields still load); a member of the wrong
// kind throws ContentError naming the JSON path ("/stats/0/count: expected an integer").
// Malformed text throws ContentError with the position. Node and component references are
// written as null and not read (records have no scene to point into).
#include <string>

#include "platform/content/ContentError.h"
#include "platform/reflect/FieldVisitor.h"

namespace platform::json {

std::string WriteValue(const FieldValue& value);
// `source` names the text in errors (a file path, a save key).
void ReadValue(const std::string& text, const FieldValue& value, const std::string& source = "json");

template <class T> std::string Write(const T& record) {
    return WriteValue(MakeFieldValue(const_cast<T&>(record)));
}
template <class T> void Read(const std::string& text, T& record, const std::string& source = "json") {
    ReadValue(text, MakeFieldValue(record), source);
}

}  // namespace platform::json
