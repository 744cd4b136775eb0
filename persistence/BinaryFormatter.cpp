/*
 * Hands a value tree or its bytes to the NRBF writer or reader, together with the formatter's
 * surrogate selector, which is null until set.
 */
#include "persistence/BinaryFormatter.h"

#include "persistence/serial/NrbfReader.h"
#include "persistence/serial/NrbfWriter.h"

namespace persistence {

std::string BinaryFormatter::Serialize(const SaveValue& value) const { return serial::WriteNrbf(value, surrogates_); }

SaveValue BinaryFormatter::Deserialize(std::string_view bytes) const { return serial::ReadNrbf(bytes, surrogates_); }

void BinaryFormatterExtensions::AddValueSurrogates(BinaryFormatter& formatter) {
    formatter.SetSurrogateSelector(&ValueSurrogates());
}

}  // namespace persistence
