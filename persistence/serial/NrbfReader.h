#pragma once
// The MS-NRBF decoder of BinaryFormatter (see BinaryFormatter.h for what it accepts).
#include <string_view>

#include "persistence/SaveValue.h"
#include "persistence/ValueSurrogates.h"

namespace persistence::serial {

// Throws SerialError naming the fault and its byte offset.
SaveValue ReadNrbf(std::string_view bytes, const SurrogateSelector* surrogates);

}  // namespace persistence::serial
