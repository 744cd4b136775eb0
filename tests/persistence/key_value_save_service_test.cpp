/*
 * Runs the key-value save backend on an in-memory store that notes its writes, and checks the
 * exact entries left behind. A value lies under its own key, and an index of numbered slots lies
 * beside it: "ss.keysCount" holds the slot count, "ss i.<key>" the slot of a key and "ss.<slot>"
 * the key in a slot. The fixture makes its store the process-wide one for the length of a test, so
 * services created inside a test share the same entries. Tests reach past the service into the
 * store to plant old or damaged entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "framework/config/Errors.h"
#include "persistence/KeyValueSaveService.h"
#include "persistence/KeyValueSavingType.h"
#include "persistence/RawStore.h"
#include "platform/math/Vector.h"

namespace {

using persistence::MemoryStore;
using persistence::RawValue;

// Records the keys written, in order, on top of an in-memory store.
class RecordingStore final : public persistence::IRawStore {
public:
    // Public so that tests can plant and inspect entries without adding to the write list or the
    // read count.
    MemoryStore inner;
    std::vector<std::string> writes;
    // Mutable because the reads it counts go through a const method.
    mutable int countReads = 0;

    void SetInt(const std::string& k, int32_t v) override { writes.push_back(k); inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { writes.push_back(k); inner.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { writes.push_back(k); inner.SetString(k, v); }
    int32_t GetInt(const std::string& k, int32_t d) const override {
        if (k == "ss.keysCount") ++countReads;
        return inner.GetInt(k, d);
    }
    float GetFloat(const std::string& k, float d) const override { return inner.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner.GetString(k, d); }
    using IRawStore::GetInt;
    using IRawStore::GetString;
    bool HasKey(const std::string& k) const override { return inner.HasKey(k); }
    void DeleteKey(const std::string& k) override { inner.DeleteKey(k); }
    void DeleteAll() override { inner.DeleteAll(); }
};

class KeyValueSaveServiceTest : public ::testing::Test {
protected:
    // The service is already constructed when this runs, so it has to find the store when it is
    // used, not when it is built.
    void SetUp() override { persistence::SetProcessStore(&store); }
    // The store is a member of the fixture and dies with it, so the process must let go of the
    // pointer first.
    void TearDown() override { persistence::SetProcessStore(nullptr); }

    std::vector<std::string> Keys() { return service.GetAllKeys().ToVector(); }

    RecordingStore store;
    persistence::KeyValueSaveService service;
};

TEST_F(KeyValueSaveServiceTest, FirstSaveWritesValueCountSlotOfKeyAndKeyOfSlotInThatOrder) {
    service.Save("K", int32_t(7));
    EXPECT_EQ(store.writes, (std::vector<std::string>{"K", "ss.keysCount", "ss i.K", "ss.0"}));
    const auto& e = store.inner.Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(std::get<int32_t>(e.at("K")), 7);
    EXPECT_EQ(std::get<int32_t>(e.at("ss.keysCount")), 1);
    EXPECT_EQ(std::get<int32_t>(e.at("ss i.K")), 0);
    EXPECT_EQ(std::get<std::string>(e.at("ss.0")), "K");

    store.writes.clear();
    service.Save("K", int32_t(8));
    // A known key keeps its slot, so saving it again writes just the value.
    EXPECT_EQ(store.writes, std::vector<std::string>{"K"});
    EXPECT_EQ(store.inner.GetInt("ss.keysCount"), 1);
    EXPECT_EQ(service.Load("K", int32_t(0)), 8);
}

TEST_F(KeyValueSaveServiceTest, SlotCountIsReadFromTheStoreOnceAndSharedByEveryInstance) {
    // With a count of 5 the next free slot is 5, so A goes to "ss.5" and B, saved by another
    // instance, to "ss.6".
    store.inner.SetInt("ss.keysCount", 5);  // left by an earlier run
    service.Save("A", int32_t(1));
    persistence::KeyValueSaveService other;
    other.Save("B", int32_t(2));
    // Called for its effect: a walk over the keys must not read the count from the store again.
    Keys();
    EXPECT_EQ(store.countReads, 1);
    EXPECT_EQ(store.inner.GetString("ss.5"), "A");
    EXPECT_EQ(store.inner.GetString("ss.6"), "B");
    service.DeleteAll();
    service.Save("C", int32_t(3));
    EXPECT_EQ(store.countReads, 1);  // DeleteAll sets the cache without reading
}

TEST_F(KeyValueSaveServiceTest, TypedLoadsFollowTheRequestedTypeAndFallBackToTheDefault) {
    service.Save("i", int32_t(3));
    service.Save("f", 1.5f);
    service.Save("s", std::string("text"));
    service.Save("v", platform::Vec3(1, 2.5f, -3));
    EXPECT_EQ(service.Load("missing", int32_t(42)), 42);
    EXPECT_EQ(service.Load("i", 9.0f), 9.0f);  // an integer entry read as a float gives the default
    EXPECT_EQ(service.Load("f", 1.0f), 1.5f);
    EXPECT_EQ(service.Load("s", std::string("d")), "text");
    // A vector has no entry type of its own and is stored as JSON text.
    EXPECT_EQ(store.inner.GetString("v"), R"({"x":1.0,"y":2.5,"z":-3.0})");
    platform::Vec3 v = service.Load("v", platform::Vec3{});
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2.5f);
    EXPECT_EQ(v.z, -3);
    // Planted behind the service's back, so it has no slot and is absent from the key list below.
    // Its empty text holds no vector, so the load falls back to the default.
    store.inner.SetString("empty", "");
    platform::Vec3 fallback = service.Load("empty", platform::Vec3(4, 5, 6));
    EXPECT_EQ(fallback.x, 4);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"i", "f", "s", "v"}));
}

TEST_F(KeyValueSaveServiceTest, DeletedKeyStaysOutOfTheIndexEvenWhenSavedAgain) {
    service.Save("A", int32_t(1));
    service.Save("K", int32_t(2));
    service.DeleteKey("K");
    EXPECT_FALSE(service.HasKey("K"));
    // Deleting marks the key with -1 but keeps its slot: "ss.1" still names K and the count stays
    // 2. The walk has to skip it.
    EXPECT_EQ(store.inner.GetInt("ss i.K"), -1);
    EXPECT_EQ(store.inner.GetString("ss.1"), "K");
    EXPECT_EQ(store.inner.GetInt("ss.keysCount"), 2);
    EXPECT_EQ(Keys(), std::vector<std::string>{"A"});

    // The value is stored and loads again, but the -1 mark stays, so the key is not listed.
    service.Save("K", int32_t(5));
    EXPECT_TRUE(service.HasKey("K"));
    EXPECT_EQ(service.Load("K", int32_t(0)), 5);
    EXPECT_EQ(Keys(), std::vector<std::string>{"A"});

    service.DeleteKey("never");  // never saved: still marked, so it is never registered
    service.Save("never", int32_t(1));
    EXPECT_EQ(store.inner.GetInt("ss i.never"), -1);
    EXPECT_EQ(Keys(), std::vector<std::string>{"A"});
}

TEST_F(KeyValueSaveServiceTest, DeleteAllClearsForeignEntriesAndRestartsTheSlots) {
    service.Save("A", int32_t(1));
    service.Save("B", int32_t(2));
    store.SetString("Sound_Enabled", "1");  // written directly by another module
    service.DeleteAll();
    EXPECT_TRUE(store.inner.Entries().empty());
    service.Save("C", int32_t(3));
    EXPECT_EQ(store.inner.GetString("ss.0"), "C");
    EXPECT_EQ(store.inner.GetInt("ss.keysCount"), 1);
}

TEST_F(KeyValueSaveServiceTest, KeyWalkSkipsEmptySlotsReachesKeysSavedDuringTheWalkAndCannotReset) {
    service.Save("A", int32_t(1));
    service.Save("B", int32_t(2));
    // Slot 0 no longer names A, so the walk has to pass over it and go on to slot 1.
    store.inner.SetString("ss.0", "");  // a damaged slot
    auto walk = service.GetAllKeys();
    std::vector<std::string> seen;
    for (const std::string& key : walk) {
        seen.push_back(key);
        // C takes slot 2 while the walk stands on slot 1. It is still reached, so the walk cannot
        // work from a list or count fixed at its start.
        if (key == "B") service.Save("C", int32_t(3));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C"}));
    EXPECT_THROW(walk.Reset(), framework::NotSupportedError);
}

TEST_F(KeyValueSaveServiceTest, LoadRawTellsTheEntryTypeEvenForTheProbeValues) {
    // A getter returns the passed default when the entry has another type, so a stored value equal
    // to that default looks like a miss. The type must be told correctly even then.
    store.inner.SetInt("i", -1);
    store.inner.SetInt("i2", 12);
    store.inner.SetFloat("f", -1.0f);
    store.inner.SetFloat("f2", -2.0f);
    // Digits stored as text stay text on load; turning them into numbers happens in SaveRaw.
    store.inner.SetString("s", "12");
    EXPECT_EQ(service.LoadRaw("i"), RawValue(int32_t(-1)));
    EXPECT_EQ(service.LoadRaw("i2"), RawValue(int32_t(12)));
    EXPECT_EQ(service.LoadRaw("f"), RawValue(-1.0f));
    EXPECT_EQ(service.LoadRaw("f2"), RawValue(-2.0f));
    EXPECT_EQ(service.LoadRaw("s"), RawValue(std::string("12")));
    // A missing key reads as empty text, not as an error.
    EXPECT_EQ(service.LoadRaw("absent"), RawValue(std::string()));
}

TEST_F(KeyValueSaveServiceTest, SaveRawParsesTheTextAndLeavesTheIndexAlone) {
    struct Case {
        RawValue value;
        RawValue stored;
    } cases[] = {
        {std::string("12"), int32_t(12)},
        {std::string("1.5"), 1.5f},
        {std::string("abc"), std::string("abc")},
        {2.0f, int32_t(2)},  // a whole float's text is an integer's
        {std::monostate{}, std::string()},
    };
    // The same key is reused, so each save also has to replace an entry of a different type.
    for (const Case& c : cases) {
        service.SaveRaw("k", c.value);
        EXPECT_EQ(service.LoadRaw("k"), c.stored) << persistence::ToText(c.value);
    }
    EXPECT_TRUE(Keys().empty());
    EXPECT_FALSE(store.HasKey("ss.keysCount"));
    // A bare std::string selects a different overload from the RawValue in the loop, and that one
    // throws.
    EXPECT_THROW(service.SaveRaw("k", std::string("12")), framework::NotImplementedError);
}

TEST_F(KeyValueSaveServiceTest, OlderBackendSharesTheIndexAndGivesRawValuesAsText) {
    persistence::KeyValueSavingType older;
    older.Save("A", int32_t(4));
    EXPECT_EQ(store.writes, (std::vector<std::string>{"A", "ss.keysCount", "ss i.A", "ss.0"}));
    older.SaveRaw("f", "1.5");
    older.SaveRaw("n", "-1");
    EXPECT_EQ(older.LoadRaw("f"), "1.5");
    EXPECT_EQ(older.LoadRaw("n"), "-1");
    EXPECT_EQ(older.LoadRaw("A"), "4");
    // "f" and "n" were saved raw and so got no slot.
    EXPECT_EQ(older.GetAllKeys().ToVector(), std::vector<std::string>{"A"});
}

}  // namespace
