/*
 * Gives the fuzz targets types whose VisitFields lists decide what is read from and written to
 * text. The plain records go through RoundTrip, which reads, writes, reads again and compares the
 * two texts. FuzzHealth instead arrives as a component in templates and scenes, where the targets
 * invoke its onDeath list between two frames. The registrations tie enum values, reward types, the
 * component and its callable methods to names that text can use.
 */
#pragma once
// Reflected types the fuzz targets read content and records into: together they use every field
// kind the reflection knows (numbers of each width, text, tuples, colours, enums, lists, fixed
// arrays, optionals, nested records, polymorphic objects, asset, node and component references,
// callback lists). Included by one translation unit per fuzz program (it registers them).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace fuzztypes {

enum class FuzzMood { Calm, Angry, Sleepy };
SQUAD_REGISTER_ENUM(FuzzMood, {FuzzMood::Calm, "Calm"}, {FuzzMood::Angry, "Angry"}, {FuzzMood::Sleepy, "Sleepy"});

// Rewards are owned through unique_ptr to this base, so the virtual destructor is needed to
// destroy the derived part. The empty VisitFields lets a reward without fields skip the override.
struct IFuzzReward {
    virtual ~IFuzzReward() = default;
    virtual void VisitFields(platform::FieldVisitor&) {}
};
struct FuzzCoinReward : IFuzzReward {
    int64_t coins = 1;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("coins", coins); }
};
struct FuzzItemReward : IFuzzReward {
    std::string item;
    std::vector<uint16_t> counts;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("item", item); v.Field("counts", counts); }
};
SQUAD_REGISTER_POLYMORPHIC(IFuzzReward, FuzzCoinReward);
SQUAD_REGISTER_POLYMORPHIC(IFuzzReward, FuzzItemReward);

// Used both as a whole record by RoundTrip and nested in lists and optionals of the larger types.
struct FuzzStat {
    std::string id;
    int32_t count = 0;
    void VisitFields(platform::FieldVisitor& v) { v.Field("id", id); v.Field("count", count); }
};

// A save-like record: progress, settings and statistics.
struct FuzzProgress {
    int level = 1;
    uint8_t small = 7;
    int8_t tiny = -1;
    // Must be carried as an integer: a double is exact only up to 2^53, so 9007199254740993 would
    // come back as 9007199254740992.
    uint64_t big = 0;
    // Text needs up to 9 significant digits to restore a float and 17 to restore a double; with
    // fewer, a value can change on its way through text.
    float speed = 2.5f;
    double total = 0;
    bool sound = true;
    FuzzMood mood = FuzzMood::Calm;
    std::string name;
    platform::Vec2 aim{};
    platform::Vec3 spawn{1, 2, 3};
    platform::Vec4 box{};
    platform::Vec2i cell{};
    platform::Vec3i voxel{};
    platform::Quat facing{};
    platform::Color tint{1, 0, 0, 1};
    std::vector<FuzzStat> stats;
    std::array<int, 3> triple{0, 0, 0};
    // An empty optional and one holding 0 are different states.
    std::optional<double> best;
    std::optional<FuzzStat> lastStat;
    std::vector<std::vector<float>> grid;
    // May be null. Owning rewards through unique_ptr makes the record impossible to copy, so
    // RoundTrip fills a second record from text.
    std::unique_ptr<IFuzzReward> reward;
    std::vector<std::unique_ptr<IFuzzReward>> rewards;
    // A member missing from this list is neither read nor written, and RoundTrip would not notice,
    // since both texts would lack it.
    void VisitFields(platform::FieldVisitor& v) {
        v.Field("level", level); v.Field("small", small); v.Field("tiny", tiny); v.Field("big", big);
        v.Field("speed", speed); v.Field("total", total); v.Field("sound", sound); v.Field("mood", mood);
        v.Field("name", name); v.Field("aim", aim); v.Field("spawn", spawn); v.Field("box", box);
        v.Field("cell", cell); v.Field("voxel", voxel); v.Field("facing", facing); v.Field("tint", tint);
        v.Field("stats", stats); v.Field("triple", triple); v.Field("best", best);
        v.Field("lastStat", lastStat); v.Field("grid", grid); v.Field("reward", reward);
        v.Field("rewards", rewards);
    }
};
SQUAD_REGISTER_TYPE(FuzzProgress);

// A configuration-like record with an asset reference.
struct FuzzLevelData {
    std::string title;
    int waves = 1;
    std::vector<FuzzMood> moods;
    // The record can refer to its own type, even to itself: Levels/Data1.json names Levels/Data1
    // as next. Such a cycle is workable because asset references load lazily.
    platform::AssetRef<FuzzLevelData> next;
    void VisitFields(platform::FieldVisitor& v) {
        v.Field("title", title); v.Field("waves", waves); v.Field("moods", moods); v.Field("next", next);
    }
};
SQUAD_REGISTER_TYPE(FuzzLevelData);

class FuzzHealth : public platform::Component {
public:
    int maxHealth = 100;
    // Not visited, so content does not set it. It starts at 0 and callbacks move it: Heal(5) gives
    // 5, then Kill gives 0 again.
    int current = 0;
    // In Prefabs/Unit.json this list holds "Unit/Body", the child node, while buddy holds
    // "Unit:FuzzHealth", the component itself.
    std::vector<platform::Ref<platform::SceneNode>> points;
    platform::Ref<FuzzHealth> buddy;
    platform::CallbackList onDeath;
    std::unique_ptr<IFuzzReward> reward;
    platform::AssetRef<FuzzLevelData> data;
    platform::Vec3 offset;
    platform::Quat facing;
    platform::Color tint;
    FuzzMood mood = FuzzMood::Calm;
    std::optional<FuzzStat> stat;

    void Heal(int amount) { current += amount; }
    void Rename(const std::string& name) { Node().SetName(name); }
    void Kill() { current = 0; }
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("maxHealth", maxHealth); v.Field("points", points); v.Field("buddy", buddy);
        v.Field("onDeath", onDeath); v.Field("reward", reward); v.Field("data", data);
        v.Field("offset", offset); v.Field("facing", facing); v.Field("tint", tint); v.Field("mood", mood);
        v.Field("stat", stat);
    }
};
SQUAD_REGISTER_COMPONENT(FuzzHealth);
// Callback lists such as onDeath reach these methods by the quoted names. Together the three cover
// an int argument, a string argument and none.
SQUAD_REGISTER_OPERATION(FuzzHealth, "Heal", &FuzzHealth::Heal);
SQUAD_REGISTER_OPERATION(FuzzHealth, "Rename", &FuzzHealth::Rename);
SQUAD_REGISTER_OPERATION(FuzzHealth, "Kill", &FuzzHealth::Kill);

}  // namespace fuzztypes
