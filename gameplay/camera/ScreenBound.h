#pragma once
// The part of the ground plane (y = 0) the camera sees: the screen's corners cast onto the
// ground, with the top edge at `_offset` of the screen height (and the unscaled top). One per
// scene; recomputed every frame.
#include <optional>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class ScreenBound : public platform::Component {
public:
    enum class ZOffsetMode { MinusPos = 0, Pos = 1, Value = 2 };

    struct Bound {
        platform::Vec3 LeftDownBound, RightDownBound, LeftUpBound, RightUpBound, LeftUpBoundUnscaled,
            RightUpBoundUnscaled;
    };

    // Throw std::logic_error when the scene has no ScreenBound.
    static const Bound& GetBound();
    static void RecalculateBound();
    // Whether (pos.x, pos.z) lies in the seen quadrilateral; its edges count as inside.
    static bool IsContainTopDown(platform::Vec3 pos);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Camera> _mainCamera;
    float _offset = 0.85f;
    ZOffsetMode _cameraZOffsetMode = ZOffsetMode::MinusPos;
    float _cameraZOffsetValue = 0;
    std::optional<Bound> _bound;
    static ScreenBound* _instance;

private:
    void Recalculate();
    platform::Vec3 MapToGround(const platform::Camera& camera, float x, float y) const;
};

}  // namespace gameplay
