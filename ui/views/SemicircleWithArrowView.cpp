/*
 * Rotates a needle around the resting angle that Awake records, so Awake must run before values
 * are shown.
 */
#include "ui/views/SemicircleWithArrowView.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void SemicircleWithArrowView::Awake() {
    if (platform::SceneNode* arrow = _arrow.Get()) _initialAngles = arrow->LocalEulerAngles();
}

void SemicircleWithArrowView::InternalSetValue(float value) {
    platform::SceneNode* arrow = _arrow.Get();
    if (!arrow) return;
    platform::Vec3 angles = arrow->LocalEulerAngles();
    // With a maximum of 90 and an initial z of 10, value 0 gives 100, 0.25 gives 55, 0.5 gives 10
    // and 1 gives -80.
    angles.z = (_maximumAngle + _initialAngles.z) + platform::mathf::Clamp01(value) * (-2 * _maximumAngle);
    arrow->SetLocalEulerAngles(angles);
}

void SemicircleWithArrowView::VisitFields(platform::FieldVisitor& v) {
    DirectionalFloatView::VisitFields(v);
    v.Field("_arrow", _arrow);
    v.Field("_maximumAngle", _maximumAngle);
    v.Field("_initialAngles", _initialAngles);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::SemicircleWithArrowView);
