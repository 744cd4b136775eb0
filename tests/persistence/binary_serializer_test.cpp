// The binary serializer against bytes worked out by hand from the MS-NRBF record layout
// (tests/data/nrbf/*.hex), and its reader against damaged and hostile streams: every one ends in
// a clear error, never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/BinaryFormatter.h"
#include "persistence/BinarySerializer.h"
#include "persistence/SaveTypeNames.h"
#include "persistence/SaveValue.h"
#include "persistence/serial/SerialError.h"
#include "platform/core/Log.h"

namespace {

using persistence::BinaryFormatter;
using persistence::SaveList;
using persistence::SaveObject;
using persistence::SaveValue;
using persistence::serial::SerialError;

// The class.hex case needs this name: a type name outside the known set is refused, as the
// "foreign type" case below shows.
SQUAD_SAVE_TYPE_NAME("tests.Unit");

// The bytes of a .hex file: pairs of hex digits, '#' to the end of a line is a comment.
std::string HexFile(const std::string& name) {
    std::ifstream in(std::string(SQUAD_TEST_DATA_DIR) + "/nrbf/" + name);
    // EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a value. A
    // missing file yields empty bytes, which the byte test below stops on.
    EXPECT_TRUE(in) << name;
    std::string bytes, line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        // "0C" becomes 12 and "FF" becomes 255, stored as the char with the same bits. A word that
        // does not start with a hex digit makes stoi throw.
        for (std::string word; words >> word;) bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

BinaryFormatter Formatter() {
    BinaryFormatter formatter;
    persistence::BinaryFormatterExtensions::AddValueSurrogates(formatter);
    return formatter;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    // Going through unsigned char keeps a byte of 80 or more from being sign-extended and printed
    // as FFFFFFxx. The space after each pair is why the expected literals below end in one.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

struct ByteCase {
    const char* file;
    SaveValue value;
};

TEST(BinarySerializerBytes, WritesAndReadsTheHandWorkedBytes) {
    // The class holds the text "squad" twice, and the list holds two equal vectors and then two
    // nulls in a row, so repeated values and runs of nulls are covered too.
    const std::vector<ByteCase> cases = {
        {"vec3.hex", platform::Vec3{1, 2, 3}},
        {"string.hex", "hi"},
        {"class.hex", SaveObject{"tests.Unit",
                                 {{"name", "squad"}, {"hp", int32_t{3}}, {"speed", 2.5f}, {"tag", "squad"},
                                  {"home", platform::Vec3{0, 0, 0}}}}},
        {"list.hex", SaveList{platform::Vec3{1, 2, 3}, platform::Vec3{1, 2, 3}, SaveValue{}, SaveValue{}}},
    };
    const BinaryFormatter formatter = Formatter();
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string expected = HexFile(c.file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Hex(formatter.Serialize(c.value)), Hex(expected));
        // Reads the hand-worked bytes, not the output just written, so a mistake made alike in
        // both directions cannot hide.
        EXPECT_TRUE(formatter.Deserialize(expected) == c.value);
    }
}

TEST(BinarySerializerBytes, ABoxedRootAndANullRoot) {
    const BinaryFormatter formatter = Formatter();
    // "System.Int32" with its one member "m_value", typed Primitive Int32.
    EXPECT_EQ(Hex(formatter.Serialize(int32_t{7})),
              "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 04 01 00 00 00 0C 53 79 73 74 65 6D 2E 49 6E 74 33 32 "
              "01 00 00 00 07 6D 5F 76 61 6C 75 65 00 08 07 00 00 00 0B ");
    // A null root has no object id, so the header names root 0; 0A is the null record itself.
    EXPECT_EQ(Hex(formatter.Serialize(SaveValue{})), "00 00 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 0A 0B ");
    for (const SaveValue& v : {SaveValue{int32_t{7}}, SaveValue{true}, SaveValue{int64_t{-5}}, SaveValue{0.5}, SaveValue{-0.25f}, SaveValue{}})
        EXPECT_TRUE(formatter.Deserialize(formatter.Serialize(v)) == v);
}

// Builds the 17 header bytes: kind 0, the root id, then -1, 1 and 0 as four-byte integers. The
// length 12 is passed explicitly because the literal contains zero bytes and would otherwise end
// at the first one. The id is copied in the machine's own byte order, so these streams need a
// little-endian host.
std::string Header(int32_t root = 1) {
    std::string h(1, '\0');
    h.append(reinterpret_cast<const char*>(&root), 4);
    h += std::string("\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 12);
    return h;
}

std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

struct BadStream {
    const char* what;
    std::string bytes;
    const char* error;  // a part of the error text
};

TEST(BinarySerializerSafety, DamagedAndHostileStreamsEndInAClearError) {
    const std::string vec3 = HexFile("vec3.hex");
    // Declares library 2 with the one-letter name "L"; the class records below that follow it name
    // their library with I32(2).
    const std::string library = std::string("\x0C") + I32(2) + "\x01L";
    std::string deep = Header();
    // Arrays 1 to 100 have one element each, which is the next array. None is completed, so the
    // depth limit has to stop the reader before it runs out of bytes.
    for (int i = 0; i < 100; ++i) deep += std::string("\x10") + I32(i + 1) + I32(1);
    // Strings with a zero byte inside are given an explicit length, or they would be cut there.
    // The lying lengths are refused against the bytes that remain: the array announces 0x40000000
    // = 1073741824 elements with six bytes behind it. A text length carries seven bits per byte,
    // lowest first, so FF FF FF FF 07 means 2147483647 while three letters follow. "abc" is a
    // separate literal because \x07abc would be read as one long hex escape.
    const std::vector<BadStream> cases = {
        {"empty", "", "the stream ends early (at byte 0)"},
        {"no header", std::string("\x06\x01\x00\x00\x00\x00\x0B", 7), "no serialization header"},
        {"truncated at every byte", vec3.substr(0, vec3.size() / 2), "the stream ends early"},
        {"no message end", vec3.substr(0, vec3.size() - 1), "the stream ends early"},
        {"bytes after the end", vec3 + "x", "bytes after the message end"},
        {"wrong version", std::string(1, '\0') + I32(1) + I32(-1) + I32(2) + I32(0) + "\x0A\x0B", "unknown format version 2.0"},
        {"foreign type", Header() + library + "\x05" + I32(1) + "\x1ASystem.Diagnostics.Process" + I32(0) + I32(2) + "\x0B",
         "type \"System.Diagnostics.Process\" is not one this program saves"},
        {"foreign system type", Header() + "\x04" + I32(1) + "\x0FSystem.DateTime" + I32(0) + "\x0B",
         "type \"System.DateTime\" is not one this program saves"},
        {"lying member count", Header() + library + "\x05" + I32(1) + "\x0Dplatform.Vec3" + I32(0x7FFFFFFF),
         "member count 2147483647 exceeds what the stream holds"},
        {"lying array length", Header() + "\x0F" + I32(1) + I32(0x40000000) + "\x08" + I32(5) + "\x0B",
         "array length 1073741824 exceeds what the stream holds"},
        {"lying text length", Header() + "\x06" + I32(1) + "\xFF\xFF\xFF\xFF\x07" + "abc", "the stream ends early"},
        {"overlong text length", Header() + "\x06" + I32(1) + "\xFF\xFF\xFF\xFF\xFF\x01", "a text length"},
        {"reference to a later object", Header() + "\x10" + I32(1) + I32(1) + "\x09" + I32(2) + "\x0B", "which has not been read"},
        {"reference to a missing object", Header() + "\x09" + I32(9) + "\x0B", "which has not been read"},
        {"reference to a non-text", Header() + "\x10" + I32(1) + I32(1) + "\x09" + I32(1) + "\x0B", "which is not a text"},
        {"class id without metadata", Header() + "\x01" + I32(1) + I32(5) + "\x0B", "class metadata of object 5 has not been read"},
        {"class of an unread library", Header() + "\x05" + I32(1) + "\x0Dplatform.Vec3" + I32(0) + I32(7) + "\x0B",
         "library 7 has not been read"},
        {"duplicate id", Header() + "\x10" + I32(1) + I32(1) + "\x06" + I32(1) + std::string("\x00\x0B", 2), "object id 1 is used twice"},
        {"null run longer than the array", Header() + "\x10" + I32(1) + I32(2) + "\x0D\x03\x0B", "a run of 3 nulls"},
        {"huge null run", Header() + "\x10" + I32(1) + I32(0x7FFFFFFF) + "\x0E" + I32(0x7FFFFFFF) + "\x0B", "values"},
        {"null run outside an array", Header() + "\x0D\x02\x0B", "a run of nulls outside an array"},
        {"message end as the root", Header() + "\x0B", "the message ends where a value was expected"},
        {"unsupported record", Header() + "\x07" + I32(1), "record kind 7 is not supported here"},
        {"unknown record", Header() + "\x63", "record kind 99"},
        {"unsupported primitive", Header() + "\x08\x05", "unsupported primitive type 5"},
        {"bad boolean", Header() + "\x08\x01\x02\x0B", "a boolean that is neither 0 nor 1"},
        {"wrong root id", Header(2) + "\x0A\x0B", "the root is object 0, the header says 2"},
        {"nested too deep", deep, "nested deeper than 64"},
        {"surrogate member missing", Header() + library + "\x05" + I32(1) + "\x0Dplatform.Vec3" + I32(1) + std::string("\x01x\x00\x0B", 4) + I32(2) +
                                         I32(0) + "\x0B",
         "platform.Vec3: member \"y\" missing or not a float"},
        {"text member holding a number", Header() + library + "\x05" + I32(1) + "\x13persistence.SaveMap" + I32(1) + "\x01t\x01" +
                                             I32(2) + "\x08\x08" + I32(1) + "\x0B",
         "member \"t\" of persistence.SaveMap is not a text"},
    };
    // The same formatter reads the bad streams one after another, so a failed read must not
    // disturb the next one.
    const BinaryFormatter formatter = Formatter();
    for (const BadStream& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            formatter.Deserialize(c.bytes);
            // Reached when Deserialize returns normally. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const SerialError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // Every prefix of a good stream is an error, never a crash.
    const std::string good = HexFile("class.hex");
    // The loop stops one byte short of the whole stream, so the longest prefix lacks just the
    // final message end.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_THROW(formatter.Deserialize(good.substr(0, n)), SerialError) << n;
}

TEST(BinarySerializerSafety, TheSerializerLogsAndReturnsTheEmptyValue) {
    persistence::BinarySerializer serializer;
    platform::LogCapture log;
    // Byte 0 is read as the record kind. The root id then needs four bytes but one is left, so the
    // error names byte 1, where that read began.
    std::istringstream damaged(std::string("\x00\x01", 2));
    EXPECT_TRUE(serializer.Deserialize(damaged, persistence::TextEncoding::Default).IsNull());
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error)[0], "BinarySerializer: cannot read the value: the stream ends early (at byte 1)");
}

}  // namespace
