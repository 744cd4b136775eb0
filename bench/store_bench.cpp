// The key-value store beside raw SQLite doing the same work, in the same run.
// Writes: durable single-key writes (one transaction each), store vs a prepared upsert on an
// identical table with the same journal and sync settings. Reads: store lookups vs prepared point
// queries. Store and raw batches alternate inside one benchmark so that disk noise hits both;
// counters give each rate and their ratio (goals: write ratio <= 1.25, read speed-up >= 10).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

using namespace platform;

namespace {

// A unique temporary directory that lasts as long as the object. Declare it before whatever keeps
// files in it, so that reverse destruction closes those files before the directory is removed.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Raw SQLite with the store's table, journal and sync settings.
class RawTable {
public:
    // The order matters: the journal and sync settings are in place before the first write, and
    // the table must exist before the statements are prepared, because preparing resolves its name
    // and columns.
    RawTable(const std::filesystem::path& file, Durability durability) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        // The literal 0 is the type tag Get checks for. The conflict clause turns a repeated key
        // into an update, so one statement serves both first and later writes.
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries(key, type, value) VALUES(?1, 0, ?2)"
                           " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &put_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT type, value FROM entries WHERE key = ?1", -1, &get_, nullptr);
    }
    // Both statements are finalized first, because sqlite3_close refuses to close a connection
    // that still has prepared statements.
    ~RawTable() {
        sqlite3_finalize(put_);
        sqlite3_finalize(get_);
        sqlite3_close(db_);
    }
    // No transaction is open, so each step commits by itself. SQLITE_STATIC makes SQLite use the
    // key's bytes without copying them; they must stay valid through the step, and the next call
    // binds again before stepping.
    void Put(const std::string& key, int value) {
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(put_, 2, value);
        sqlite3_step(put_);
        sqlite3_reset(put_);
    }
    // Returns 0 for an absent key or a row whose type isn't 0. The && order matters, as columns
    // may be read only once a row has arrived.
    int Get(const std::string& key) {
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == 0 ? sqlite3_column_int(get_, 1) : 0;
        // The value is copied out before the reset, which ends the read and readies the statement
        // for the next key.
        sqlite3_reset(get_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

using Clock = std::chrono::steady_clock;

// Wall time of one call on the steady clock, which clock adjustments can't move backwards.
template <typename F>
double Seconds(F&& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both times must cover the same number of operations, or the ratio means nothing. A ratio below 1
// means the store was faster: 1.2 s against 1.0 s gives 1.2.
void Report(benchmark::State& state, const char* what, double storeSeconds, double rawSeconds, int64_t operations) {
    double storeRate = operations / storeSeconds, rawRate = operations / rawSeconds;
    state.counters[std::string("store_") + what + "_per_s"] = storeRate;
    state.counters[std::string("sqlite_") + what + "_per_s"] = rawRate;
    state.counters["store_time_over_sqlite"] = storeSeconds / rawSeconds;
}

void BM_DurableWritesStoreVsSqlite(benchmark::State& state) {
    const auto durability = static_cast<Durability>(state.range(0));
    // Synced writes are far slower, so that mode uses a smaller batch to keep an iteration short.
    const int batch = durability == Durability::PowerLoss ? 16 : 256;
    // Declared before the store and the raw table, so the folders are removed after both are
    // destroyed.
    Folder storeFolder, rawFolder;
    auto store = KeyValueStore::Open(storeFolder.Path(), durability);
    RawTable raw(rawFolder.Path() / "raw.db", durability);
    const std::string key = "Currency.Coins";
    double storeSeconds = 0, rawSeconds = 0;
    int value = 0;
    for (auto _ : state) {
        // The counter is shared and never repeats, so every write changes the stored value. With a
        // batch of 16, the first iteration stores 1 to 16 here and 17 to 32 in the raw table.
        storeSeconds += Seconds([&] { for (int i = 0; i < batch; ++i) store->SetInt(key, ++value); });
        rawSeconds += Seconds([&] { for (int i = 0; i < batch; ++i) raw.Put(key, ++value); });
    }
    Report(state, "writes", storeSeconds, rawSeconds, state.iterations() * batch);
    state.SetLabel(durability == Durability::PowerLoss ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_DurableWritesStoreVsSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReadsStoreVsSqlite(benchmark::State& state) {
    constexpr int kKeys = 1000, kBatch = 1000;
    Folder storeFolder, rawFolder;
    auto store = KeyValueStore::Open(storeFolder.Path(), Durability::ProcessCrash);
    RawTable raw(rawFolder.Path() / "raw.db", Durability::ProcessCrash);
    std::vector<std::string> keys;
    // Both sides are filled with the same keys and values before timing, so the lookups below find
    // their key.
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("shop.item" + std::to_string(i) + ".Upgrades");
        store->SetInt(keys.back(), i);
        raw.Put(keys.back(), i);
    }
    double storeSeconds = 0, rawSeconds = 0;
    int64_t sum = 0;
    size_t next = 0;
    for (auto _ : state) {
        // 7 shares no factor with 1000, so a batch visits every key once, out of insertion order.
        // Starting at 13 it reads 13, 20, 27 and so on, wrapping to 7 at i = 142.
        storeSeconds += Seconds([&] { for (int i = 0; i < kBatch; ++i) sum += store->GetInt(keys[(next + i * 7) % kKeys], 0); });
        rawSeconds += Seconds([&] { for (int i = 0; i < kBatch; ++i) sum += raw.Get(keys[(next + i * 7) % kKeys]); });
        // Moved only after both sides have run, so they read the same keys in the same order; the
        // next iteration starts 13 keys further on.
        next += 13;
    }
    benchmark::DoNotOptimize(sum);
    Report(state, "reads", storeSeconds, rawSeconds, state.iterations() * kBatch);
    // The inverse of store_time_over_sqlite: 0.5 s raw against 0.05 s for the store gives 10.
    state.counters["store_speedup"] = rawSeconds / storeSeconds;
}
BENCHMARK(BM_ReadsStoreVsSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
