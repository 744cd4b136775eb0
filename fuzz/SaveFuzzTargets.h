#pragma once
// The bodies of the save-file reader fuzz targets, shared by the libFuzzer programs and the unit
// tests that replay their seeds and kept crash inputs.
//
// Each reads one input as a save file. Reading may fail only with the reader's own error; what it
// reads must write and read back to the same bytes. A broken invariant is returned as a message
// ("" = fine); a crash, a hang or a sanitizer report is the fuzzer's finding.
#include <sstream>
#include <string>
#include <string_view>

#include "persistence/BinaryFormatter.h"
#include "persistence/XmlSerializer.h"
#include "persistence/serial/SerialError.h"
#include "platform/core/Log.h"

namespace fuzztargets {

// MS-NRBF bytes -> BinaryFormatter (with the value surrogates) -> bytes -> value -> the same bytes.
inline std::string SaveBinary(std::string_view input) {
    persistence::BinaryFormatter formatter;
    persistence::BinaryFormatterExtensions::AddValueSurrogates(formatter);
    persistence::SaveValue value;
    try {
        value = formatter.Deserialize(input);
    } catch (const persistence::serial::SerialError&) {
        return "";
    }
    try {
        const std::string once = formatter.Serialize(value);
        const std::string twice = formatter.Serialize(formatter.Deserialize(once));
        return once == twice ? "" : "the value read does not write and read back to the same bytes";
    } catch (const persistence::serial::SerialError& e) {
        return std::string("a value read does not write back: ") + e.what();
    }
}

// XML text -> XmlSerializer -> text -> value -> the same text. Errors are logged, not thrown.
inline std::string SaveXml(std::string_view input) {
    platform::LogCapture quiet;
    persistence::XmlSerializer serializer;
    auto write = [&](const persistence::SaveValue& v) {
        std::ostringstream out;
        serializer.Serialize(v, out, persistence::TextEncoding::Default);
        return out.str();
    };
    auto read = [&](const std::string& text) {
        std::istringstream in(text);
        return serializer.Deserialize(in, persistence::TextEncoding::Default);
    };
    const std::string once = write(read(std::string(input)));
    const std::string twice = write(read(once));
    return once == twice ? "" : "the value read does not write and read back to the same text";
}

}  // namespace fuzztargets
