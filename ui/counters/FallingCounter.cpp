/*
 * Spawns a temporary copy of a template for each value and schedules its removal. UpdateValue
 * places the copy, fills in its FallingText, starts the fade and passes the copy to DestroyAfter.
 * Without a template it only logs a warning; a copy that lacks a FallingText still appears and is
 * still removed.
 */
#include "ui/counters/FallingCounter.h"

#include <random>

#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/counters/FallingText.h"

namespace ui {

namespace {

// The bounds are sorted because the distribution requires the lower one first, so a range of (2,
// -1) acts as (-1, 2). All counters draw from one generator, so their offsets depend on the order
// of spawning.
float Uniform(platform::Vec2 range) {
    static std::mt19937 random(0x5eed);  // a fixed seed keeps headless runs repeatable
    return std::uniform_real_distribution<float>(std::min(range.x, range.y), std::max(range.x, range.y))(random);
}

// Holds a Ref across the wait because the node may be destroyed before the time is up; Get then
// gives null and nothing is left to do.
platform::Routine DestroyAfter(platform::Ref<platform::SceneNode> node, float seconds) {
    co_await platform::Wait::Seconds(seconds);
    if (platform::SceneNode* n = node.Get()) n->Destroy();
}

}  // namespace

void FallingCounter::UpdateValue(int value) {
    std::shared_ptr<platform::Template> prefab = _spawn.prefab.Get();
    if (!prefab) {
        platform::Log::Warning("[FallingCounter] no text template", this);
        return;
    }
    platform::Vec3 origin = _spawn.spawnPoint ? _spawn.spawnPoint->Position() : Node().Position();
    platform::Vec3 offset(Uniform(_spawn.ranges.x), Uniform(_spawn.ranges.y), Uniform(_spawn.ranges.z));
    platform::SceneNode* copy = platform::Instantiate(*prefab, origin + offset, platform::Quat());
    FallingText* text = copy->GetComponentInChildren<FallingText>(true);
    if (text) {
        text->SetText(PrepareValue(value));
        text->SetColor(_optional.color);
        text->FadeOut();
    } else {
        platform::Log::Warning("[FallingCounter] the text template has no FallingText", this);
    }
    // The copy outlives this counter: its own text hosts the countdown when it can.
    platform::Component* host = text ? static_cast<platform::Component*>(text) : this;
    // If the routine does not run on the chosen host, this counter starts one itself, as otherwise
    // the copy would stay in the scene.
    if (!host->StartRoutine(DestroyAfter(copy, _duration)).IsRunning()) StartRoutine(DestroyAfter(copy, _duration));
}

void FallingCounter::SpawnParameters::Ranges::VisitFields(platform::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
}

void FallingCounter::SpawnParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("spawnPoint", spawnPoint);
    v.Field("ranges", ranges);
}

void FallingCounter::OptionalSettings::VisitFields(platform::FieldVisitor& v) { v.Field("color", color); }

void FallingCounter::VisitFields(platform::FieldVisitor& v) {
    CounterViewBase::VisitFields(v);
    v.Field("_duration", _duration);
    v.Field("_spawn", _spawn);
    v.Field("_optional", _optional);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::FallingCounter);
