#pragma once
// Conversions between value trees and nlohmann JSON, for the files of persistence only.
#include <nlohmann/json.hpp>

#include "persistence/SaveValue.h"

namespace persistence::serial {

// Plain record JSON (no type marks).
SaveValue PlainJsonToValue(const nlohmann::ordered_json& json, int depth = 0);
nlohmann::ordered_json ValueToPlainJson(const SaveValue& value, int depth = 0);

// The JsonSerializer's form: every value reads back as the kind it was written as.
//   null, true/false, int32 as an integer, float as a number with a fraction or exponent,
//   text as a string, a list as an array, a plain map as an object,
//   {"$type": NAME, members...} for a typed object and for engine values
//   ("platform.Vec3" with x, y, z …), {"$type": "Int64"|"Double", "value": n} for the wide numbers.
// A map with a member named "$type" is written as {"$type": "persistence.SaveMap", "members": {...}}.
SaveValue TypedJsonToValue(const nlohmann::ordered_json& json, int depth = 0);
nlohmann::ordered_json ValueToTypedJson(const SaveValue& value, int depth = 0);

}  // namespace persistence::serial
