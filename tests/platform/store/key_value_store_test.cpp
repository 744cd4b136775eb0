/*
 * Tests a key-value store kept in an SQLite file: typed values, damaged files, bad rows, flush
 * levels, transactions, locking between holders, and the shared player store on top of it. Most
 * tests work in a temporary folder, write through the store, close it, and open it again to see
 * what reached the disk. Helpers that use raw bytes or a separate SQLite connection go round the
 * store, either to harm its file or to look at committed rows. Only one holder may have a store
 * open, so a test has to close it before opening the same folder again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <set>
#include <limits>
#include <sqlite3.h>

#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerStore.h"

using namespace platform;

namespace {

using Value = std::variant<int32_t, float, std::string, bool>;

// One row of the table: write fills an empty store, and read boils the outcome down to a single
// Value. Cases with several conditions join them into one bool and expect true.
struct EntryCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::function<Value(const KeyValueStore&)> read;
    Value expected;
};

// GoogleTest finds this function by argument lookup and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

// Compares type first, so an int 3 never equals a float 3. Floats need their own path because
// plain == would accept 0.0 for -0.0 and would reject NaN against NaN.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // Equal bits pass at once, which keeps the sign of zero significant. Two NaNs also pass
        // when their bits differ.
        return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

// The explicit length keeps the embedded zero; without it the string would end at "a". It is
// defined above the table because objects in one source file are initialised in order, and the
// table's entries use it.
const std::string kNul("a\0b", 3);

// The generic lambdas are stored as functions taking the store by reference for writing and by
// const reference for reading, so each read must get by with const methods.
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
        // The store lives in its own block, because it has to be closed before the same folder can
        // be opened again below.
        auto store = KeyValueStore::Open(folder.Path());
        c.write(*store);
        Value now = c.read(*store);
        EXPECT_TRUE(SameValue(now, c.expected)) << "before reopening";
    }
    // This store starts with nothing in memory from the first one, so what it returns must have
    // come from the file.
    auto reopened = KeyValueStore::Open(folder.Path());
    EXPECT_TRUE(reopened->IsPersistent());
    EXPECT_TRUE(SameValue(c.read(*reopened), c.expected)) << "after reopening";
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits or underscores.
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

// Runs SQL on the file directly, without the store's checks. No result code is looked at, so a
// statement that fails shows up only in the caller's later expectations.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed (its journal folded into the file).
std::string ValidStoreBytes(const std::filesystem::path& folder) {
    {
        // The inner block closes the store before its file is read, since rows could otherwise
        // still be in the journal.
        auto store = KeyValueStore::Open(folder, Durability::ProcessCrash);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    return ReadAll(folder / KeyValueStore::kFileName);
}

// The damage function gets an empty folder and must leave a store.db in it that the store cannot
// accept.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> damage;
};

const DamageCase kDamageCases[] = {
    {"TextFile", [](const auto& f) { WriteAll(f / "store.db", "this is not a database\n"); }},
    {"RandomBytes", [](const auto& f) {
         std::string bytes(8192, '\0');
         // A fixed formula gives the same bytes on every run, so a failure can be repeated.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         WriteAll(f / "store.db", bytes);
     }},
    {"TruncatedToHalf", [](const auto& f) {
         std::string bytes = ValidStoreBytes(f);
         WriteAll(f / "store.db", bytes.substr(0, bytes.size() / 2));
     }},
    {"TruncatedInsideTheHeader", [](const auto& f) {
         // An SQLite header takes 100 bytes, so 60 bytes cut it short.
         WriteAll(f / "store.db", ValidStoreBytes(f).substr(0, 60));
     }},
    {"PageOverwrittenWithGarbage", [](const auto& f) {
         std::string bytes = ValidStoreBytes(f);
         // Overwrites bytes 4096 to 6095 and leaves the start of the file alone, so the header
         // still looks valid and the damage has to be found further in.
         for (size_t i = 4096; i < 4096 + 2000 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         WriteAll(f / "store.db", bytes);
     }},
    {"DatabaseOfAnotherProgram", [](const auto& f) { RunSql(f / "store.db", "CREATE TABLE scores(x)"); }},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(DamagedStore, IsKeptAsideUnchangedAndAFreshStoreWorks) {
    squad_test::TempFolder folder;
    GetParam().damage(folder.Path());
    // Read before the store is opened, because opening moves the damaged file away and puts a new
    // one in its place.
    const std::string original = ReadAll(folder.Path() / "store.db");
    LogCapture log;
    {
        auto store = KeyValueStore::Open(folder.Path());
        EXPECT_TRUE(store->IsPersistent());
        // Nothing is salvaged from the damaged file: even one that is half intact yields an empty
        // store.
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_TRUE(store->SetInt("after", 1));
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string error = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(error.find("is damaged"), std::string::npos) << error;

    std::vector<std::filesystem::path> aside;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        std::string name = item.path().filename().string();
        // A journal kept next to the damaged file shares its prefix, so names ending in -wal are
        // left out; only the database itself should count.
        if (name.starts_with("store.db.damaged-") && !name.ends_with("-wal")) aside.push_back(item.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(error.find(aside[0].string()), std::string::npos) << "the message names the kept file";
    // Compared with == inside EXPECT_TRUE, so a failure does not print the whole binary content.
    EXPECT_TRUE(ReadAll(aside[0]) == original) << "the kept file was changed";

    log.Clear();
    // The fresh store must be a normal one: the value written after the damage is there, and
    // opening it reports no further error.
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
        // The returned store is dropped at the end of this statement, which closes it, so the next
        // round can overwrite the file.
        KeyValueStore::Open(folder.Path());
    }
    std::set<std::string> kept;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        // Collects contents instead of names. Had the second file replaced the first, only
        // "garbage 1" would be left in the set.
        if (item.path().filename().string().starts_with("store.db.damaged-")) kept.insert(ReadAll(item.path()));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"garbage 0", "garbage 1"}));
}

TEST(KeyValueStoreFolder, UnusableFolderRunsInMemoryWithAnError) {
    squad_test::TempFolder folder;
    // A regular file stands where a folder is needed, so "file/sub" can never be created, whatever
    // rights the test runs with.
    WriteAll(folder.Path() / "file", "x");
    LogCapture log;
    auto store = KeyValueStore::Open(folder.Path() / "file" / "sub");
    EXPECT_FALSE(store->IsPersistent());
    // Writes still succeed in memory mode, so callers can go on without a special case; the error
    // in the log is the sign that nothing will be kept.
    EXPECT_TRUE(store->SetInt("k", 2));
    EXPECT_EQ(store->GetInt("k"), 2);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("kept in memory only"), std::string::npos);
}

// ---- single bad rows ---------------------------------------------------------------------------

namespace {

// What another file connection (not the store's) reads: committed rows only.
std::map<std::string, std::string> CommittedRows(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so that looking at the file can neither create nor change it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM entries", -1, &statement, nullptr);
    // The statement stays null when preparing it fails, for instance without an entries table, and
    // the map is then empty.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 1);
        // SQLite returns a null pointer for an SQL NULL, and building a string from that is
        // undefined, so it becomes an empty string. Numbers arrive as text because of the CAST, so
        // 1 compares as "1".
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

struct BadRowCase {
    const char* name;
    const char* insert;
};

void PrintTo(const BadRowCase& c, std::ostream* out) { *out << c.name; }

// The inserted columns are key, type code and value. The cases use 0 for integer, 1 for float and
// 2 for string, while 9 matches no type. 2147483648 is one more than the largest 32-bit integer,
// so it is an integer to SQLite but does not fit the store's type.
const BadRowCase kBadRows[] = {
    {"UnknownType", "INSERT INTO entries VALUES('bad', 9, 1)"},
    {"IntegerTypeHoldingText", "INSERT INTO entries VALUES('bad', 0, 'abc')"},
    {"IntegerBeyond32Bits", "INSERT INTO entries VALUES('bad', 0, 2147483648)"},
    {"StringTypeHoldingANumber", "INSERT INTO entries VALUES('bad', 2, 5)"},
    {"FloatTypeHoldingText", "INSERT INTO entries VALUES('bad', 1, 'x')"},
};

class BadRow : public ::testing::TestWithParam<BadRowCase> {};

}  // namespace

TEST_P(BadRow, ReadsAsAbsentWithAWarningAndTheRestOfTheStoreStays) {
    squad_test::TempFolder folder;
    {
        auto store = KeyValueStore::Open(folder.Path());
        store->SetInt("LevelIndexSaveKey", 3);
        store->SetString("LEVELNUM", "4");
    }
    // The store is closed at this point, so the row is already in the file when the next Open
    // reads it.
    RunSql(folder.Path() / "store.db", GetParam().insert);
    LogCapture log;
    {
        auto store = KeyValueStore::Open(folder.Path());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // This also covers the insert itself: had it failed, there would be no bad row and no
        // warning.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("'bad'"), std::string::npos) << log.Texts(LogLevel::Warning)[0];
        EXPECT_FALSE(store->HasKey("bad"));
        EXPECT_EQ(store->GetInt("LevelIndexSaveKey"), 3);
        EXPECT_EQ(store->GetString("LEVELNUM"), "4");
        // A row that cannot be read is hidden from callers but not deleted, so opening a store
        // never destroys data.
        EXPECT_EQ(CommittedRows(folder.Path() / "store.db").count("bad"), 1u) << "the row was dropped from the file";
        // Writing the key replaces the bad row, which is why the reopened store below reads 8 and
        // gives no warning.
        EXPECT_TRUE(store->SetInt("bad", 8));
    }
    log.Clear();
    auto reopened = KeyValueStore::Open(folder.Path());
    EXPECT_EQ(reopened->GetInt("bad"), 8);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BadRow, ::testing::ValuesIn(kBadRows),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- durability modes -------------------------------------------------------------------------

TEST(KeyValueStoreDurability, EachModeRunsTheFileWithItsOwnFlushLevel) {
    // These are SQLite's own numbers for its synchronous setting: NORMAL is 1 and FULL is 2.
    constexpr int kNormal = 1, kFull = 2;
    const std::pair<Durability, int> modes[] = {{Durability::PowerLoss, kFull}, {Durability::ProcessCrash, kNormal}};
    for (auto [mode, level] : modes) {
        squad_test::TempFolder folder;
        auto store = KeyValueStore::Open(folder.Path(), mode);
        EXPECT_EQ(store->SynchronousLevel(), level) << "durability mode " << static_cast<int>(mode);
    }
    squad_test::TempFolder folder;
    // Opened without a mode, so this pins the default; changing it would weaken what callers get
    // who name no mode.
    EXPECT_EQ(KeyValueStore::Open(folder.Path())->SynchronousLevel(), kFull) << "the default flushes every commit";
    squad_test::TestEngine engine;
    EXPECT_EQ(PlayerStore::Instance().SynchronousLevel(), kFull) << "the player's store flushes every commit";
}

// ---- transactions -----------------------------------------------------------------------------

TEST(KeyValueStoreTransaction, WritesReachTheFileTogetherWhenTheOutermostScopeEnds) {
    squad_test::TempFolder folder;
    const auto file = folder.Path() / "store.db";
    auto store = KeyValueStore::Open(folder.Path());
    store->SetInt("old", 1);
    store->SetInt("gone", 2);
    {
        // Writes made from here on are visible through the store at once, but reach the file only
        // when this outermost scope ends.
        KeyValueStore::Transaction outer(*store);
        EXPECT_TRUE(store->InTransaction());
        EXPECT_TRUE(store->SetString("LEVELNUM", "2"));
        {
            // A nested scope joins the outer one, so its end must not commit anything.
            KeyValueStore::Transaction inner(*store);
            EXPECT_TRUE(store->SetInt("LevelIndexSaveKey", 1));
            EXPECT_TRUE(store->DeleteKey("gone"));
        }
        EXPECT_EQ(store->GetInt("LevelIndexSaveKey"), 1) << "reads inside see the writes";
        // Read through a second connection, which sees committed rows only: "gone" still has its
        // 2, and neither new key is there yet.
        EXPECT_EQ(CommittedRows(file), (std::map<std::string, std::string>{{"gone", "2"}, {"old", "1"}}))
            << "the inner scope committed on its own";
        store->SetInt("LastOpenedLevelIndex", 1);
    }
    EXPECT_FALSE(store->InTransaction());
    // All changes appear together: the three new keys are there, the deleted one is missing, and
    // the untouched "old" remains.
    EXPECT_EQ(CommittedRows(file), (std::map<std::string, std::string>{
                                       {"LEVELNUM", "2"}, {"LastOpenedLevelIndex", "1"}, {"LevelIndexSaveKey", "1"}, {"old", "1"}}));
    EXPECT_TRUE(store->SetInt("after", 3));
    EXPECT_EQ(CommittedRows(file).count("after"), 1u) << "writes after the scope commit one by one again";
}

namespace {

// Crosses two kinds of store with two ways of giving up a transaction, since a memory store has no
// database to roll back and must restore its values itself.
struct DiscardCase {
    const char* name;
    bool persistent;
    bool byException;  // else by Cancel()
};

void PrintTo(const DiscardCase& c, std::ostream* out) { *out << c.name; }

const DiscardCase kDiscards[] = {
    {"ExceptionInAFileStore", true, true},
    {"CancelInAFileStore", true, false},
    {"ExceptionInAMemoryStore", false, true},
    {"CancelInAMemoryStore", false, false},
};

class DiscardedTransaction : public ::testing::TestWithParam<DiscardCase> {};

}  // namespace

TEST_P(DiscardedTransaction, LeavesMemoryAndFileAsBefore) {
    squad_test::TempFolder folder;
    WriteAll(folder.Path() / "file", "x");
    // The memory cases use a path below a regular file, which cannot become a folder and so makes
    // the store fall back to memory.
    const auto where = GetParam().persistent ? folder.Path() : folder.Path() / "file" / "sub";
    LogCapture log;
    auto store = KeyValueStore::Open(where);
    ASSERT_EQ(store->IsPersistent(), GetParam().persistent);
    store->SetInt("a", 1);
    store->SetString("b", "x");
    try {
        KeyValueStore::Transaction outer(*store);
        // From here "a" goes from 1 to 2, then 2.5 with another type, is deleted with the rest and
        // set to 4. Undoing has to bring back the int 1 from before the scope, not one of the
        // steps between.
        store->SetInt("a", 2);
        store->SetFloat("a", 2.5f);
        store->SetInt("new", 3);
        store->DeleteKey("b");
        store->DeleteAll();
        store->SetString("late", "y");
        // Declared in the same block as the outer scope, so it is destroyed first, on a normal
        // exit as well as when the exception unwinds.
        KeyValueStore::Transaction inner(*store);
        store->SetInt("a", 4);
        if (GetParam().byException) throw std::runtime_error("purchase failed");
        // Only the inner scope is cancelled, yet the outer scope's writes must go too, because
        // both belong to one transaction.
        inner.Cancel();
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store->InTransaction());
    // "a" and "b" are back, while "new" and "late" are gone.
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->TypeOf("a"), StoreValueType::Int);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "x");
    // A memory store has nothing to reopen, and its fallback at opening has already logged an
    // error, so the checks below apply to file stores only.
    if (!GetParam().persistent) return;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Closes the store first, as a second Open of the same folder would be refused.
    store.reset();
    auto reopened = KeyValueStore::Open(where);
    EXPECT_EQ(reopened->Count(), 2u);
    EXPECT_EQ(reopened->GetInt("a"), 1);
    EXPECT_EQ(reopened->GetString("b"), "x");
}

INSTANTIATE_TEST_SUITE_P(Table, DiscardedTransaction, ::testing::ValuesIn(kDiscards),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(KeyValueStoreTransaction, AnotherThreadWaitsForTheScopeToEnd) {
    squad_test::TempFolder folder;
    auto store = KeyValueStore::Open(folder.Path());
    // Atomic because one thread sets it while the other reads it.
    std::atomic<bool> written{false};
    // Declared outside the block so that it can be joined after the transaction ends. Joining
    // inside would hang, since the thread waits for the scope that would be waiting for it.
    std::thread other;
    {
        KeyValueStore::Transaction scope(*store);
        store->SetInt("LevelIndexSaveKey", 1);
        other = std::thread([&] {
            store->SetInt("LevelIndexSaveKey", 5);
            written = true;
        });
        // Gives the other thread time to reach its write. If it starts late the check still
        // passes, so a slow machine cannot cause a false failure.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(written) << "a write of another thread joined the transaction";
        EXPECT_EQ(store->GetInt("LevelIndexSaveKey"), 1);
    }
    other.join();
    // The waiting write is not lost: it goes through once the scope has ended and replaces the 1
    // with 5.
    EXPECT_EQ(store->GetInt("LevelIndexSaveKey"), 5);
}

// ---- one process at a time --------------------------------------------------------------------

TEST(KeyValueStoreLock, SecondOpenIsRefusedUntilTheFirstCloses) {
    squad_test::TempFolder folder;
    // The lock is tied to this object and not to the process, so a second Open in the same process
    // is refused as well.
    auto first = KeyValueStore::Open(folder.Path());
    try {
        KeyValueStore::Open(folder.Path());
        FAIL() << "the second open was allowed";
    } catch (const StoreInUseError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Key-value store " + (folder.Path() / "store.db").string() + " is in use by another process");
    }
    // Destroying the store releases the lock, and the folder can be opened again at once.
    first.reset();
    EXPECT_NO_THROW(KeyValueStore::Open(folder.Path()));
}

TEST(PlayerStoreAccess, OpensAtTheConfiguredFolderAndReopensAfterReset) {
    squad_test::TempFolder folder, other;
    EngineSettings settings;
    // The player store takes its folder from the engine settings, so this has to be set before the
    // engine is built.
    settings.storeFolder = folder.Path();
    Engine engine(settings);
    PlayerStore::Instance().SetString("Sound_Enabled", "1");
    EXPECT_EQ(PlayerStore::Instance().FilePath(), folder.Path() / "store.db");
    // Closes the shared store; the next Instance call opens it again, and the value it returns
    // must come from the file.
    PlayerStore::Reset();
    EXPECT_EQ(PlayerStore::Instance().GetString("Sound_Enabled"), "1");
    // Changes only where the next opening will look. The store that is already open keeps its file
    // until Reset, so a write in between still goes to the old folder.
    StoreLocation::SetDataDir(other.Path());
    EXPECT_EQ(PlayerStore::Instance().FilePath(), folder.Path() / "store.db") << "the open store stays until reset";
    PlayerStore::Reset();
    EXPECT_EQ(PlayerStore::Instance().FilePath(), other.Path() / "store.db");
    // The new folder starts empty, so nothing is carried over from the earlier store.
    EXPECT_FALSE(PlayerStore::Instance().HasKey("Sound_Enabled"));
}
