/*
 * Writes structs as JSON text and reads them back through their VisitFields methods. One such
 * method serves both directions, since it passes each member by reference under its JSON name.
 * Progress mixes numbers, an enum, vectors, nested records and an optional, while Pose isolates
 * rotations, which are brought to unit length on reading. Failures arrive as a ContentError
 * carrying the path of the offending member and the label given to Read.
 */
#include <gtest/gtest.h>

#include "platform/reflect/Json.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

enum class Mood { Calm, Angry };
// The registered names are the JSON form of the values; a text outside this table, such as
// "Sleepy", is refused.
SQUAD_REGISTER_ENUM(Mood, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"});

struct Stat {
    std::string id;
    int count = 0;
    void VisitFields(platform::FieldVisitor& v) { v.Field("id", id); v.Field("count", count); }
};

// Several defaults are not zero, so a test can tell a member that was left alone from one that was
// cleared.
struct Progress {
    int level = 1;
    uint8_t small = 7;
    float speed = 2.5f;
    bool sound = true;
    Mood mood = Mood::Calm;
    platform::Vec3 spawn{1, 2, 3};
    platform::Color tint{1, 0, 0, 1};
    std::vector<Stat> stats;
    std::array<int, 2> pair{0, 0};
    std::optional<double> best;
    void VisitFields(platform::FieldVisitor& v) {
        v.Field("level", level); v.Field("small", small); v.Field("speed", speed); v.Field("sound", sound);
        v.Field("mood", mood); v.Field("spawn", spawn); v.Field("tint", tint); v.Field("stats", stats);
        v.Field("pair", pair); v.Field("best", best);
    }
};
SQUAD_REGISTER_TYPE(Progress);

TEST(JsonRecord, WritesOneCompactObjectNamedByFieldsAndReadsItBack) {
    Progress p;
    p.level = 12; p.mood = Mood::Angry; p.stats = {{"wins", 3}}; p.pair = {4, 5}; p.best = 1.5;
    std::string text = platform::json::Write(p);
    // This searches the whole text, so a string value containing a space would fail it too.
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_NE(text.find("\"mood\":\"Angry\""), std::string::npos);
    Progress q;
    platform::json::Read(text, q);
    EXPECT_EQ(q.level, 12);
    EXPECT_EQ(q.mood, Mood::Angry);
    ASSERT_EQ(q.stats.size(), 1u);
    EXPECT_EQ(q.stats[0].id, "wins");
    EXPECT_EQ(q.pair[1], 5);
    EXPECT_EQ(q.best, 1.5);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    Progress q;
    platform::json::Read(R"({"level": 3, "removedLongAgo": [1, 2]})", q);
    EXPECT_EQ(q.level, 3);
    EXPECT_FLOAT_EQ(q.speed, 2.5f);
    EXPECT_TRUE(q.sound);
}

TEST(JsonRecord, WrongKindOrMalformedTextThrowsWithThePath) {
    struct Case { const char* text; const char* path; };
    // Array positions count as path segments, as in /stats/0/count. The path is empty when the
    // text cannot be parsed at all, because no member has been reached by then.
    const Case cases[] = {
        {R"({"level": "x"})", "/level"},
        {R"({"small": 300})", "/small"},
        {R"({"stats": [{"count": 1.5}]})", "/stats/0/count"},
        {R"({"mood": "Sleepy"})", "/mood"},
        {R"({"pair": [1]})", "/pair"},
        {R"({"level": )", ""},
        {R"({"speed": 1e999})", ""},  // beyond a double: malformed, not an escaping library error
        {R"({"speed": 1e39})", "/speed"},  // beyond a float: it would be written back as null
        {R"({"spawn": [1, 2, -1e39]})", "/spawn/2"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps a partly completed read from influencing the next
        // one.
        Progress q;
        try {
            platform::json::Read(c.text, q, "save");
            // Reached only when Read accepts the text.
            ADD_FAILURE() << c.text;
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << c.text << " -> " << e.what();
            EXPECT_EQ(e.File(), "save");
        }
    }
}

struct Pose {
    platform::Quat facing;
    void VisitFields(platform::FieldVisitor& v) { v.Field("facing", facing); }
};

TEST(JsonRecord, AWrittenRotationReadsBackBitForBitAndOthersAreMadeUnitLength) {
    for (const char* text : {R"({"facing": [1, 0, 1]})", R"({"facing": [33.3, -170, 0.01]})",
                             R"({"facing": {"x": 0.5, "y": 0.5, "z": 0.5, "w": 0.5}})"}) {
        Pose first;
        platform::json::Read(text, first);
        std::string written = platform::json::Write(first);
        Pose second;
        platform::json::Read(written, second);
        // Comparing the written texts shows drift: if reading scaled an already written rotation
        // again, its last digits could change.
        EXPECT_EQ(platform::json::Write(second), written) << text;
    }
    struct Case { const char* text; platform::Quat expected; };
    // A length of 2 is divided out, giving z = 1. The square of 3e38 exceeds a float, yet two
    // equal parts must still give 0.7071 each. A zero rotation has no direction and becomes the
    // identity.
    const Case cases[] = {
        {R"({"facing": {"x": 0, "y": 0, "z": 2, "w": 0}})", {0, 0, 1, 0}},
        {R"({"facing": {"x": 3e38, "y": 0, "z": 0, "w": 3e38}})", {0.70710678f, 0, 0, 0.70710678f}},
        {R"({"facing": {"x": 0, "y": 0, "z": 0, "w": 0}})", platform::Quat::Identity()},
    };
    for (const Case& c : cases) {
        Pose p;
        platform::json::Read(c.text, p);
        EXPECT_NEAR(p.facing.x, c.expected.x, 1e-6) << c.text;
        EXPECT_NEAR(p.facing.z, c.expected.z, 1e-6) << c.text;
        EXPECT_NEAR(p.facing.w, c.expected.w, 1e-6) << c.text;
    }
}

}  // namespace
