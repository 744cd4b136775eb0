/*
 * Writes one value tree as typed JSON text and reads it back; standard exceptions in either
 * direction are logged, and a failed read gives the empty value.
 */
#include "persistence/JsonSerializer.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "persistence/detail/JsonTree.h"
#include "persistence/serial/SerialError.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

void JsonSerializer::Serialize(const SaveValue& value, std::ostream& stream, TextEncoding) {
    try {
        // dump throws on text that is not valid UTF-8, before anything reaches the stream.
        stream << serial::ValueToTypedJson(value).dump();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("JsonSerializer: cannot write the value: ") + e.what());
    }
}

SaveValue JsonSerializer::Deserialize(std::istream& stream, TextEncoding) {
    try {
        std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // With parse exceptions switched off, bad text gives a discarded value; throwing
        // SerialError for it sends both kinds of read failure to the same catch.
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (parsed.is_discarded()) throw serial::SerialError("the text is not JSON");
        return serial::TypedJsonToValue(parsed);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("JsonSerializer: cannot read the value: ") + e.what());
        return {};
    }
}

}  // namespace persistence

SQUAD_REGISTER_POLYMORPHIC(persistence::ISerializer, persistence::JsonSerializer);
