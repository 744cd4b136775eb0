#pragma once
// The MS-NRBF encoder of BinaryFormatter.
#include <string>

#include "persistence/SaveValue.h"
#include "persistence/ValueSurrogates.h"

namespace persistence::serial {

// Throws SerialError for an engine value without a surrogate or nesting deeper than kMaxDepth.
std::string WriteNrbf(const SaveValue& root, const SurrogateSelector* surrogates);

}  // namespace persistence::serial
