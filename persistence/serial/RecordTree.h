#pragma once
// Record JSON (as persistence/RecordText.h writes it) as a value tree and back, for the file
// backend: objects become plain maps, arrays lists, integers int32 (int64 when wider), fractions
// float when the float holds them exactly, else double. Engine values and typed objects are
// written back as plain JSON objects, so the record reader sees what it wrote.
#include <string>

#include "persistence/SaveValue.h"

namespace persistence::serial {

// Throws SerialError for text that is not JSON or nests deeper than kMaxDepth.
SaveValue RecordJsonToValue(const std::string& json);
std::string ValueToRecordJson(const SaveValue& value);

}  // namespace persistence::serial
