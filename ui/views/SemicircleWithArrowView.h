#pragma once
// A float view that turns a needle on a half dial: the needle's local z angle goes from
// initial z + _maximumAngle (value 0) to initial z - _maximumAngle (value 1), degrees; its x and y
// are kept. The initial angles are the needle's when the view is created.
#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "ui/views/FloatView.h"

namespace ui {

class SemicircleWithArrowView : public DirectionalFloatView {
public:
    platform::Ref<platform::SceneNode> _arrow;
    float _maximumAngle = 90;
    platform::Vec3 _initialAngles{};

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void InternalSetValue(float value) override;
};

}  // namespace ui
