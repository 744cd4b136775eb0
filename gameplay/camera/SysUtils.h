#pragma once
// Screen and pointer conversions in the interface canvas's units, and angle helpers. Gui publishes
// the interface canvas whose scale factor the conversions divide by (1 without one).
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace gameplay {

class Gui : public platform::Component {
public:
    static Gui* Instance;
    platform::Canvas* Canvas() const { return canvas.Get(); }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Canvas> canvas;
};

class SysUtils : public platform::Component {
public:
    static SysUtils* Instance;
    static int targetWidth;   // 1080
    static int targetHeight;  // 1920

    // A value laid out for the target screen, scaled to this screen and into canvas units.
    static float GetFloatValueProportionatelyTargetScreenWidth(float curVal);
    static float GetFloatValueProportionatelyTargetScreenHeight(float curVal);
    // The pointer relative to the screen's centre, in canvas units.
    static platform::Vec2 GetCorrectMousePosition();
    // A world point on the main camera's screen relative to its centre, in canvas units.
    static platform::Vec3 GetWorldPositionOnScreen(platform::Vec3 position);
    // Where the main camera's ray through the pointer meets the ground plane; zero when it does not.
    static platform::Vec3 GetMousePositionInWorld();
    static float ClampAngle180(float angle) { return angle > 180 ? angle - 360 : angle; }
    static platform::Vec3 ClampVector3Angles180(platform::Vec3 v) {
        return {ClampAngle180(v.x), ClampAngle180(v.y), ClampAngle180(v.z)};
    }
    // The vector from `fromT` to `toT` in `fromT`'s local axes, x and y only.
    static platform::Vec2 GetTransformScreenPositionRelateToOther(const platform::SceneNode& fromT,
                                                                  const platform::SceneNode& toT);
    static float ScaleFactor();

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace gameplay
