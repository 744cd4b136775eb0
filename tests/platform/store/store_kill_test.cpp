// The store's durability promise, tested against a real process killed with SIGKILL: every write
// that returned before the kill is in the file afterwards, the file opens cleanly, and the keys a
// level end writes in one transaction always agree.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "helpers/ChildProcess.h"
#include "helpers/StoreWriteScript.h"
#include "helpers/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

using namespace platform;

namespace {

// The writer child: runs the write sequence from firstIndex until killed, printing "open" once
// the store is open and "ack <index>" after each write returned.
squad_test::ChildProcess StartWriter(const std::filesystem::path& folder, long firstIndex) {
    return squad_test::ChildProcess(SQUAD_STORE_WRITER, {folder.string(), std::to_string(firstIndex)});
}

int KillCount() {
    const char* text = std::getenv("SQUAD_STORE_KILLS");
    return text ? std::atoi(text) : 300;
}

std::string Describe(const squad_test::ExpectedStore& model) {
    std::ostringstream out;
    for (const auto& [key, value] : model) {
        out << key << "=";
        std::visit([&](const auto& v) { out << v; }, value);
        out << " ";
    }
    return out.str();
}

// True when the store holds exactly the model: the same keys, types and values.
bool Matches(const KeyValueStore& store, const squad_test::ExpectedStore& model) {
    if (store.Count() != model.size()) return false;
    for (const auto& [key, value] : model) {
        bool same = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) return store.TypeOf(key) == StoreValueType::Int && store.GetInt(key) == v;
                else if constexpr (std::is_same_v<T, float>) return store.TypeOf(key) == StoreValueType::Float && store.GetFloat(key, 0) == v;
                else return store.TypeOf(key) == StoreValueType::String && store.GetString(key) == v;
            },
            value);
        if (!same) return false;
    }
    return true;
}

// "" when the level-end keys are all absent or all hold one index, else what disagrees.
std::string LevelEndDisagreement(const KeyValueStore& store) {
    const std::string number = store.GetString(squad_test::kLevelEndKeys[0], "absent");
    const int index = store.GetInt(squad_test::kLevelEndKeys[1], -1);
    const int opened = store.GetInt(squad_test::kLevelEndKeys[2], -1);
    if (number == "absent" && index == -1 && opened == -1) return "";
    if (number == std::to_string(index) && index == opened) return "";
    return "LEVELNUM " + number + ", LevelIndexSaveKey " + std::to_string(index) + ", LastOpenedLevelIndex " +
           std::to_string(opened);
}

}  // namespace

TEST(StoreDurability, EveryAcknowledgedWriteSurvivesSigkillAtRandomMoments) {
    squad_test::TempFolder folder;
    const int kills = KillCount();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kills " + std::to_string(kills));
    std::mt19937 random(seed);
    squad_test::ExpectedStore model;
    long next = 0;
    int inFlightCommitted = 0;

    for (int round = 0; round < kills; ++round) {
        squad_test::ChildProcess writer = StartWriter(folder.Path(), next);
        ASSERT_TRUE(writer.Started());
        std::string line;
        long acknowledged = next;  // index of the next write not yet acknowledged
        if (round % 2 == 0) {
            // Kill at a random time: during start-up, open, recovery or a write.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        } else {
            // Kill right after a write returned and was acknowledged.
            int wanted = static_cast<int>(random() % 20);
            while (wanted > 0 && writer.ReadLine(line)) {
                if (line.starts_with("ack ")) {
                    ASSERT_EQ(std::stol(line.substr(4)), acknowledged);
                    ++acknowledged;
                    --wanted;
                }
            }
        }
        writer.Kill();
        while (writer.ReadLine(line)) {
            if (!line.starts_with("ack ")) continue;
            ASSERT_EQ(std::stol(line.substr(4)), acknowledged) << "acknowledgements out of order";
            ++acknowledged;
        }
        for (long index = next; index < acknowledged; ++index) squad_test::ApplyWrite(model, index);
        next = acknowledged;

        LogCapture log;
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << log.Texts(LogLevel::Error)[0];
        ASSERT_EQ(LevelEndDisagreement(*store), "") << "round " << round << ": a level end was saved in part";
        if (Matches(*store, model)) continue;
        // The one write running at the kill may or may not have been committed; nothing else.
        squad_test::ExpectedStore withInFlight = model;
        squad_test::ApplyWrite(withInFlight, next);
        ASSERT_TRUE(Matches(*store, withInFlight))
            << "round " << round << ": the store lost acknowledged writes; expected " << Describe(model);
        model = std::move(withInFlight);
        ++next;
        ++inFlightCommitted;
    }
    RecordProperty("writes", static_cast<int>(next));
    RecordProperty("inFlightCommitted", inFlightCommitted);
    ASSERT_TRUE(squad_test::IsLevelEnd(4));
    EXPECT_GT(next, 5) << "no level end was written";
    EXPECT_GT(next, kills) << "the writer hardly wrote anything before the kills";
}

TEST(StoreDurability, AnotherProcessIsRefusedWhileTheWriterRunsAndAllowedAfterItsKill) {
    squad_test::TempFolder folder;
    squad_test::ChildProcess writer = StartWriter(folder.Path(), 0);
    ASSERT_TRUE(writer.Started());
    std::string line;
    while (writer.ReadLine(line) && line != "open") {}
    ASSERT_EQ(line, "open");
    EXPECT_THROW(KeyValueStore::Open(folder.Path()), StoreInUseError);
    writer.Kill();  // the kernel drops the dead process's lock
    EXPECT_NO_THROW(KeyValueStore::Open(folder.Path()));
}
