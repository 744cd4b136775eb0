// LineOfJsonPath: the line shown beside a content error's JSON path.
#include <gtest/gtest.h>

#include "platform/content/JsonPathLine.h"

TEST(LineOfJsonPath, FindsTheLineWhereTheValueAtThePathBegins) {
    const char* text = R"({ "name": "L",
  "components": [
    { "type": "A", "note": "a [bracket] and a \"quote\" {" },
    { "type": "BoxCollider",
      "size": [1,
               2, 3] } ],
  "children": [ { "name": "C" },
    { "name": "D", "children": [ {}, { "x": 1 } ] } ],
  "a/b": 5,
  "a~b": 6 })";
    struct Case {
        const char* path;
        int line;
    };
    // Paths are JSON Pointers: ~1 stands for a slash in a key and ~0 for a tilde.
    const Case cases[] = {
        {"", 1},
        {"/", 1},
        {"/name", 1},
        {"/components", 2},
        {"/components/0/note", 3},
        {"/components/1", 4},
        {"/components/1/size", 5},
        {"/components/1/size/2", 6},
        {"/children/1/children/1/x", 8},
        {"/a~1b", 9},
        {"/a~0b", 10},
        // Beyond the text: the deepest value on the path that is there.
        {"/components/1/sise", 4},
        {"/components/7", 2},
        {"/children/0/name/deeper", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::LineOfJsonPath(text, c.path), c.line) << c.path;
}

TEST(LineOfJsonPath, NeverFailsOnHalfWrittenText) {
    const char* texts[] = {"", "   \n  ", "{", "{ \"a\": [1, 2", "{ \"a\"\n: {\"b\": \"unterminated", "[[[[", "}", "{ \"a\": 1,, }"};
    for (const char* t : texts) {
        int line = platform::LineOfJsonPath(t, "/a/b/0");
        EXPECT_GE(line, 0) << t;
        // No text here has more than one newline, so 2 is the last possible line.
        EXPECT_LE(line, 2) << t;
    }
    EXPECT_EQ(platform::LineOfJsonPath("\n\n{ \"a\"\n: {\"b\": \"unterminated", "/a/b"), 4);
}
