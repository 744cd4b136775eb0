/*
 * Gives reflection a small sample of each field shape it has to handle: plain values, references,
 * a callback list, an asset and a polymorphic object. Each concrete type lists its fields by name
 * in VisitFields, and TestHealth brings the others together by holding an IPrice and a LevelData
 * reference.
 */
#pragma once
// Reflected test components and records used by the content, template and scene tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/FieldVisitor.h"

namespace testcontent {

// Held through a unique_ptr to this base, hence the virtual destructor. The empty VisitFields
// suits a price without fields.
struct IPrice {
    virtual ~IPrice() = default;
    virtual int Cost() const = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};
struct CoinPrice : IPrice {
    int coins = 1;
    int Cost() const override { return coins; }
    void VisitFields(platform::FieldVisitor& v) override { v.Field("coins", coins); }
};
struct GemPrice : IPrice {
    int gems = 1;
    // A gem counts as 100, so 3 gems cost 300, which tells this type from CoinPrice by its cost.
    int Cost() const override { return gems * 100; }
    void VisitFields(platform::FieldVisitor& v) override { v.Field("gems", gems); }
};

struct LevelData {
    std::string title;
    int waves = 1;
    void VisitFields(platform::FieldVisitor& v) { v.Field("title", title); v.Field("waves", waves); }
};

class TestHealth : public platform::Component {
public:
    int maxHealth = 100;
    int current = 0;
    // Counts Awake calls, so a repeated one shows.
    int awakes = 0;
    std::vector<platform::Ref<platform::SceneNode>> points;
    platform::Ref<TestHealth> buddy;
    platform::CallbackList onDeath;
    std::unique_ptr<IPrice> price;
    platform::AssetRef<LevelData> data;
    platform::Vec3 offset;
    platform::Quat facing;
    platform::Color tint;

    void Awake() override { ++awakes; }
    void Heal(int amount) { current += amount; }
    void Kill() { current = 0; }
    // Leaves out current and awakes, which therefore stay runtime state.
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("maxHealth", maxHealth); v.Field("points", points); v.Field("buddy", buddy);
        v.Field("onDeath", onDeath); v.Field("price", price); v.Field("data", data);
        v.Field("offset", offset); v.Field("facing", facing); v.Field("tint", tint);
    }
};

class Marker : public platform::Component {
public:
    std::string label;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("label", label); }
};

}  // namespace testcontent
