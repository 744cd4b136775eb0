/*
 * Latches the first pointer press, then each frame compares the rounded level number with the
 * configured one to decide whether the hint shows, and scales the circle only while it does.
 */
#include "ui/hud/HoldToMoveHint.h"

#include <cmath>

#include "flow/stats/GlobalParameters.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void HoldToMoveHint::Update() {
    if (platform::Input::PointerDown() || platform::Input::PointerHeld()) _pressed = true;
    bool show = !_pressed && std::lround(flow::GlobalParameters::DoubleLevelNumber()) == _levelNumber;
    platform::SceneNode* hint = _hint.Get();
    // The node is switched only when its state differs, so a steady hint is not set again every
    // frame.
    if (hint && hint->ActiveSelf() != show) hint->SetActive(show);
    if (!show) return;
    if (platform::SceneNode* pulse = _pulse.Get()) {
        double phase = platform::Time::UnscaledTime() * double(_pulsePerSecond) * 2 * double(platform::kPi);
        // The sine is mapped to 0..1, so with the defaults the scale swings between 1 and 1.15,
        // about once every 0.83 seconds.
        float s = 1 + _pulseScale * float(0.5 + 0.5 * std::sin(phase));
        pulse->SetLocalScale({s, s, 1});
    }
}

void HoldToMoveHint::VisitFields(platform::FieldVisitor& v) {
    v.Field("_hint", _hint);
    v.Field("_pulse", _pulse);
    v.Field("_levelNumber", _levelNumber);
    v.Field("_pulsePerSecond", _pulsePerSecond);
    v.Field("_pulseScale", _pulseScale);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::HoldToMoveHint);
