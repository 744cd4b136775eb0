/*
 * Turns one value tree into NRBF bytes and back, with a fresh formatter per call that gets the
 * value surrogates before use. Standard exceptions end here as log entries.
 */
#include "persistence/BinarySerializer.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "persistence/BinaryFormatter.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

void BinarySerializer::Serialize(const SaveValue& value, std::ostream& stream, TextEncoding) {
    try {
        BinaryFormatter formatter;
        BinaryFormatterExtensions::AddValueSurrogates(formatter);
        // The bytes are complete before the stream is touched, so a value that cannot be written
        // adds nothing to it.
        const std::string bytes = formatter.Serialize(value);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("BinarySerializer: cannot write the value: ") + e.what());
    }
}

SaveValue BinarySerializer::Deserialize(std::istream& stream, TextEncoding) {
    try {
        // Reads from the current position to the end of the stream, so nothing may follow the
        // value.
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        BinaryFormatter formatter;
        BinaryFormatterExtensions::AddValueSurrogates(formatter);
        return formatter.Deserialize(bytes);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("BinarySerializer: cannot read the value: ") + e.what());
        return {};
    }
}

}  // namespace persistence

SQUAD_REGISTER_POLYMORPHIC(persistence::ISerializer, persistence::BinarySerializer);
