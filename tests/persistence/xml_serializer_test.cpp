// The XML serializer's document form and its reader against damaged and foreign documents.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveTypeNames.h"
#include "persistence/XmlSerializer.h"
#include "platform/core/Log.h"

namespace {

using persistence::SaveObject;
using persistence::SaveValue;
using persistence::TextEncoding;

std::string Write(const SaveValue& value) {
    std::ostringstream out;
    persistence::XmlSerializer().Serialize(value, out, TextEncoding::Default);
    return out.str();
}

// Damaged text does not throw: the result is a null value and the reason goes to the log.
SaveValue Read(const std::string& text) {
    std::istringstream in(text);
    return persistence::XmlSerializer().Deserialize(in, TextEncoding::Default);
}

TEST(XmlSerializer, WritesOneElementPerValue) {
    // A Vec3 has no element of its own; it becomes an object with a type attribute and a float
    // member per axis. The text value has outer spaces and markup characters, which must be kept
    // and escaped.
    SaveObject map{"", {{"pos", platform::Vec3{1, 0.5f, -2}}, {"n", int32_t{3}}, {"t", " a <b> & c "}}};
    EXPECT_EQ(Write(map),
              "<?xml version=\"1.0\"?><object><member name=\"pos\"><object type=\"platform.Vec3\"><member name=\"x\"><float>1</float>"
              "</member><member name=\"y\"><float>0.5</float></member><member name=\"z\"><float>-2</float></member></object>"
              "</member><member name=\"n\"><int>3</int></member><member name=\"t\"><string> a &lt;b&gt; &amp; c </string>"
              "</member></object>");
    EXPECT_TRUE(Read(Write(map)) == SaveValue(map));
    EXPECT_TRUE(Read(Write(SaveValue("  "))) == SaveValue("  "));
    // XML parsers normally turn a raw CR LF into a single LF, which would lose a character here.
    EXPECT_TRUE(Read(Write(SaveValue("line\r\nbreak"))) == SaveValue("line\r\nbreak"));
}

TEST(XmlSerializer, DamagedAndForeignDocumentsAreLoggedAndReadAsNothing) {
    // A document and a fragment of the message it must cause.
    struct Case {
        std::string text;
        const char* error;
    };
    // The tags are balanced, so depth is the one thing wrong: 200 levels against a limit of 64.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<list>";
    for (int i = 0; i < 200; ++i) deep += "</list>";
    // The cases go from broken syntax to sound XML with unacceptable content. 99999999999 is all
    // digits but exceeds the 32-bit maximum of 2147483647, so it counts as not a number. The Vec3
    // lacks both y and z, and the message names y.
    const std::vector<Case> cases = {
        {"", "No document element found"},
        {"<int>5</int", "Error parsing end element tag at byte 10"},
        {"<int>five</int>", "<int> holds \"five\", not a number"},
        {"<int>99999999999</int>", "not a number"},
        {"<boolean>yes</boolean>", "<boolean> holds \"yes\""},
        {"<object type=\"System.Diagnostics.Process\"/>", "type \"System.Diagnostics.Process\" is not one this program saves"},
        {"<object type=\"platform.Vec3\"><member name=\"x\"><float>1</float></member></object>", "member \"y\" missing"},
        {"<object><member name=\"a\"/></object>", "member \"a\" has no value"},
        {"<script/>", "unknown element <script>"},
        {deep, "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        // Shortened because the nested document is 2600 characters long.
        SCOPED_TRACE(c.text.substr(0, 60));
        // A new capture per case, so the single error counted below belongs to this document.
        platform::LogCapture log;
        EXPECT_TRUE(Read(c.text).IsNull());
        // ASSERT, since the next line reads element 0.
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
        const std::string error = log.Texts(platform::LogLevel::Error)[0];
        EXPECT_TRUE(error.starts_with("XmlSerializer: cannot read the value: ")) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
