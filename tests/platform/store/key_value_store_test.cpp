#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <limits>
#include <sqlite3.h>

#include "helpers/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerStore.h"

using namespace platform;

namespace {

using Value = std::variant<int32_t, float, std::string, bool>;

struct EntryCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::function<Value(const KeyValueStore&)> read;
    Value expected;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

const std::string kNul("a\0b", 3);

const EntryCase kEntryCases[] = {
    {"IntReadsBack", [](auto& s) { s.SetInt("k", 7); }, [](auto& s) { return Value(s.GetInt("k", -1)); }, 7},
    {"IntExtremesReadBack", [](auto& s) { s.SetInt("a", INT32_MIN); s.SetInt("b", INT32_MAX); },
     [](auto& s) { return Value(s.GetInt("a") == INT32_MIN && s.GetInt("b") == INT32_MAX); }, true},
    {"FloatReadsBackBitExact", [](auto& s) { s.SetFloat("k", 0.1f); }, [](auto& s) { return Value(s.GetFloat("k", 0)); }, 0.1f},
    {"NegativeZeroFloatKeepsItsSign", [](auto& s) { s.SetFloat("k", -0.0f); }, [](auto& s) { return Value(s.GetFloat("k", 1)); }, -0.0f},
    {"NanFloatReadsBackAsNan", [](auto& s) { s.SetFloat("k", std::numeric_limits<float>::quiet_NaN()); },
     [](auto& s) { return Value(s.GetFloat("k", 1)); }, std::numeric_limits<float>::quiet_NaN()},
    {"StringWithNulAndUnicodeReadsBack", [](auto& s) { s.SetString("k", kNul + "\xC3\xA9"); },
     [](auto& s) { return Value(s.GetString("k", "d")); }, kNul + "\xC3\xA9"},
    {"EmptyStringIsAValueNotAbsence", [](auto& s) { s.SetString("k", ""); },
     [](auto& s) { return Value(s.HasKey("k") && s.GetString("k", "d").empty()); }, true},
    {"IntReadOfFloatGivesDefault", [](auto& s) { s.SetFloat("k", 1.5f); }, [](auto& s) { return Value(s.GetInt("k", -1)); }, -1},
    {"FloatReadOfIntGivesDefault", [](auto& s) { s.SetInt("k", 3); }, [](auto& s) { return Value(s.GetFloat("k", 9.5f)); }, 9.5f},
    {"StringReadOfIntGivesDefault", [](auto& s) { s.SetInt("k", 3); }, [](auto& s) { return Value(s.GetString("k", "d")); }, std::string("d")},
    {"IntReadOfStringGivesDefault", [](auto& s) { s.SetString("k", "12"); }, [](auto& s) { return Value(s.GetInt("k", -1)); }, -1},
    {"WriteReplacesTheType", [](auto& s) { s.SetInt("k", 1); s.SetString("k", "s"); },
     [](auto& s) { return Value(s.GetInt("k", -1) == -1 && s.GetString("k") == "s" && s.TypeOf("k") == StoreValueType::String); }, true},
    {"WriteReplacesTheValue", [](auto& s) { s.SetFloat("k", 1); s.SetFloat("k", 2); }, [](auto& s) { return Value(s.GetFloat("k", 0)); }, 2.0f},
    {"AbsentKeyGivesEachDefault", [](auto&) {},
     [](auto& s) { return Value(s.GetInt("k", 5) == 5 && s.GetFloat("k", 2.5f) == 2.5f && s.GetString("k", "x") == "x" && !s.HasKey("k")); }, true},
    {"GetsWithoutDefaultGiveZeroAndEmpty", [](auto& s) { s.SetString("s", "t"); s.SetFloat("f", 2); },
     [](auto& s) { return Value(s.GetInt("absent") == 0 && s.GetString("absent").empty() && s.GetInt("s") == 0 && s.GetString("f").empty()); }, true},
    {"DeletedKeyIsAbsent", [](auto& s) { s.SetInt("k", 1); s.SetInt("other", 2); s.DeleteKey("k"); s.DeleteKey("never"); },
     [](auto& s) { return Value(!s.HasKey("k") && s.GetInt("k", 4) == 4 && s.GetInt("other") == 2); }, true},
    {"DeleteAllEmptiesTheStoreAndLaterWritesStay", [](auto& s) { s.SetInt("a", 1); s.SetString("b", "x"); s.DeleteAll(); s.SetInt("c", 3); },
     [](auto& s) { return Value(s.Count() == 1 && !s.HasKey("a") && s.GetInt("c") == 3); }, true},
};

class StoreEntries : public ::testing::TestWithParam<EntryCase> {};

}  // namespace

TEST_P(StoreEntries, HoldsTheValueInMemoryAndAfterReopening) {
    squad_test::TempFolder folder;
    const EntryCase& c = GetParam();
    {
        auto store = KeyValueStore::Open(folder.Path());
        c.write(*store);
        Value now = c.read(*store);
        EXPECT_TRUE(SameValue(now, c.expected)) << "before reopening";
    }
    auto reopened = KeyValueStore::Open(folder.Path());
    EXPECT_TRUE(reopened->IsPersistent());
    EXPECT_TRUE(SameValue(c.read(*reopened), c.expected)) << "after reopening";
}

INSTANTIATE_TEST_SUITE_P(Table, StoreEntries, ::testing::ValuesIn(kEntryCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- damaged files ----------------------------------------------------------------------------

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed (its journal folded into the file).
std::string ValidStoreBytes(const std::filesystem::path& folder) {
    {
        auto store = KeyValueStore::Open(folder, Durability::ProcessCrash);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    return ReadAll(folder / KeyValueStore::kFileName);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> damage;
};

const DamageCase kDamageCases[] = {
    {"TextFile", [](const auto& f) { WriteAll(f / "store.db", "this is not a database\n"); }},
    {"RandomBytes", [](const auto& f) {
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         WriteAll(f / "store.db", bytes);
     }},
    {"TruncatedToHalf", [](const auto& f) {
         std::string bytes = ValidStoreBytes(f);
         WriteAll(f / "store.db", bytes.substr(0, bytes.size() / 2));
     }},
    {"TruncatedInsideTheHeader", [](const auto& f) {
         WriteAll(f / "store.db", ValidStoreBytes(f).substr(0, 60));
     }},
    {"PageOverwrittenWithGarbage", [](const auto& f) {
         std::string bytes = ValidStoreBytes(f);
         for (size_t i = 4096; i < 4096 + 2000 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         WriteAll(f / "store.db", bytes);
     }},
    {"DatabaseOfAnotherProgram", [](const auto& f) { RunSql(f / "store.db", "CREATE TABLE scores(x)"); }},
    {"EntryWithUnknownType", [](const auto& f) {
         ValidStoreBytes(f);
         RunSql(f / "store.db", "INSERT INTO entries VALUES('bad', 9, 1)");
     }},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(DamagedStore, IsKeptAsideUnchangedAndAFreshStoreWorks) {
    squad_test::TempFolder folder;
    GetParam().damage(folder.Path());
    const std::string original = ReadAll(folder.Path() / "store.db");
    LogCapture log;
    {
        auto store = KeyValueStore::Open(folder.Path());
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_TRUE(store->SetInt("after", 1));
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string error = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(error.find("is damaged"), std::string::npos) << error;

    std::vector<std::filesystem::path> aside;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        std::string name = item.path().filename().string();
        if (name.starts_with("store.db.damaged-") && !name.ends_with("-wal")) aside.push_back(item.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(error.find(aside[0].string()), std::string::npos) << "the message names the kept file";
    EXPECT_TRUE(ReadAll(aside[0]) == original) << "the kept file was changed";

    log.Clear();
    auto reopened = KeyValueStore::Open(folder.Path());
    EXPECT_EQ(reopened->GetInt("after"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DamagedStore, SecondDamageOnTheSameSecondGetsItsOwnName) {
    squad_test::TempFolder folder;
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        WriteAll(folder.Path() / "store.db", "garbage " + std::to_string(round));
        KeyValueStore::Open(folder.Path());
    }
    std::set<std::string> kept;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        if (item.path().filename().string().starts_with("store.db.damaged-")) kept.insert(ReadAll(item.path()));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"garbage 0", "garbage 1"}));
}

TEST(KeyValueStoreFolder, UnusableFolderRunsInMemoryWithAnError) {
    squad_test::TempFolder folder;
    WriteAll(folder.Path() / "file", "x");
    LogCapture log;
    auto store = KeyValueStore::Open(folder.Path() / "file" / "sub");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("k", 2));
    EXPECT_EQ(store->GetInt("k"), 2);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("kept in memory only"), std::string::npos);
}

// ---- one process at a time --------------------------------------------------------------------

TEST(KeyValueStoreLock, SecondOpenIsRefusedUntilTheFirstCloses) {
    squad_test::TempFolder folder;
    auto first = KeyValueStore::Open(folder.Path());
    try {
        KeyValueStore::Open(folder.Path());
        FAIL() << "the second open was allowed";
    } catch (const StoreInUseError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Key-value store " + (folder.Path() / "store.db").string() + " is in use by another process");
    }
    first.reset();
    EXPECT_NO_THROW(KeyValueStore::Open(folder.Path()));
}

TEST(PlayerStoreAccess, OpensAtTheConfiguredFolderAndReopensAfterReset) {
    squad_test::TempFolder folder, other;
    EngineSettings settings;
    settings.storeFolder = folder.Path();
    Engine engine(settings);
    PlayerStore::Instance().SetString("Sound_Enabled", "1");
    EXPECT_EQ(PlayerStore::Instance().FilePath(), folder.Path() / "store.db");
    PlayerStore::Reset();
    EXPECT_EQ(PlayerStore::Instance().GetString("Sound_Enabled"), "1");
    StoreLocation::SetDataDir(other.Path());
    EXPECT_EQ(PlayerStore::Instance().FilePath(), folder.Path() / "store.db") << "the open store stays until reset";
    PlayerStore::Reset();
    EXPECT_EQ(PlayerStore::Instance().FilePath(), other.Path() / "store.db");
    EXPECT_FALSE(PlayerStore::Instance().HasKey("Sound_Enabled"));
}
