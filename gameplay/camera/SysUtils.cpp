/*
 * Converts between screen pixels, canvas units and world points. The Gui instance supplies the
 * canvas from which ScaleFactor takes its divisor; the size, pointer and world-to-screen
 * conversions use it, while ground picking and the node-relative offset do not. Conversions that
 * need the main camera return a zero vector without one, which a caller cannot tell from a real
 * zero result.
 */
#include "gameplay/camera/SysUtils.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/SceneNode.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec2;
using platform::Vec3;

Gui* Gui::Instance = nullptr;
SysUtils* SysUtils::Instance = nullptr;
// Both target sizes are divisors in the proportional conversions, so neither may be set to zero.
int SysUtils::targetWidth = 1080;
int SysUtils::targetHeight = 1920;

void Gui::VisitFields(platform::FieldVisitor& v) { v.Field("canvas", canvas); }

float SysUtils::ScaleFactor() {
    const platform::Canvas* canvas = Gui::Instance ? Gui::Instance->Canvas() : nullptr;
    const float factor = canvas ? canvas->PixelsPerUnit() : 1.0f;
    // A zero or negative factor would break or mirror the divisions by it, so 1 is used instead.
    return factor > 0 ? factor : 1.0f;
}

float SysUtils::GetFloatValueProportionatelyTargetScreenWidth(float curVal) {
    // For 100 on a screen 2160 wide, with target width 1080 and scale factor 2: 2160 / 1080 * 100
    // / 2 = 100.
    return static_cast<float>(platform::Screen::Width()) / static_cast<float>(targetWidth) * curVal / ScaleFactor();
}

float SysUtils::GetFloatValueProportionatelyTargetScreenHeight(float curVal) {
    return static_cast<float>(platform::Screen::Height()) / static_cast<float>(targetHeight) * curVal / ScaleFactor();
}

Vec2 SysUtils::GetCorrectMousePosition() {
    const Vec2 pointer = platform::Input::PointerPosition();
    const auto halfW = static_cast<float>(platform::Screen::Width() / 2);
    const auto halfH = static_cast<float>(platform::Screen::Height() / 2);
    const float scale = ScaleFactor();
    // On a screen 1080 wide with scale 2, a pointer at x 810 gives (810 - 540) / 2 = 135.
    return {(pointer.x - halfW) / scale, (pointer.y - halfH) / scale};
}

Vec3 SysUtils::GetWorldPositionOnScreen(Vec3 position) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return Vec3::Zero();
    const Vec3 screen = camera->WorldToScreenPoint(position);
    const float scale = ScaleFactor();
    const Vec2 half = platform::Screen::Size() * 0.5f;
    return {(screen.x - half.x) / scale, (screen.y - half.y) / scale, screen.z / scale};
}

Vec3 SysUtils::GetMousePositionInWorld() {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return Vec3::Zero();
    const platform::Ray ray = camera->ScreenPointToRay(platform::Input::PointerPosition());
    // A ray almost parallel to the ground would make the division below give a huge or infinite
    // distance.
    if (std::fabs(ray.direction.y) < 1e-6f) return Vec3::Zero();
    const float enter = -ray.origin.y / ray.direction.y;
    if (enter <= 0) return Vec3::Zero();  // the ground is behind the camera
    return ray.origin + ray.direction * enter;
}

Vec2 SysUtils::GetTransformScreenPositionRelateToOther(const platform::SceneNode& fromT, const platform::SceneNode& toT) {
    const Vec3 local = fromT.InverseTransformDirection(toT.Position() - fromT.Position());
    return {local.x, local.y};
}

SQUAD_REGISTER_COMPONENT(Gui);
SQUAD_REGISTER_COMPONENT(SysUtils);

}  // namespace gameplay
