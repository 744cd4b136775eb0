/*
 * Converts between world, viewport and screen points for a perspective view, and finds the main
 * camera. Projection goes from world to camera space and then divides by depth; unprojection
 * builds a direction with z = 1 and multiplies it by depth. The screen variants only scale x and y
 * by the pixel size and delegate to the viewport ones. Results follow the node's pose, fieldOfView
 * and the Screen size at the time of the call.
 */
#include "platform/camera/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {
// Half the height of the view at depth 1: 1.0 for 90 degrees, about 0.577 for 60.
float TanHalfFov(float fovDeg) { return std::tan(fovDeg * 0.5f * std::numbers::pi_v<float> / 180.0f); }
}  // namespace

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : Engine::Current().FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        // Remembered only as a fallback; the search goes on because a tagged camera may come
        // later.
        if (!first) first = camera;
    }
    return first;
}

SQUAD_REGISTER_COMPONENT(Camera);

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depthTexture", depthTexture);
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
// Both sides are converted before dividing, since integer division would turn 1920 / 1080 into 1.
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// Maps 0..1 to -1..1 and widens it to the view's extent at depth 1. With a 90 degree field of view
// and aspect 2, viewport (1, 0.5) gives (2, 0, 1). The result is deliberately not unit length:
// with z = 1, multiplying by a depth lands exactly at that depth.
Vec3 Camera::LocalDirection(Vec2 viewport) const {
    float t = TanHalfFov(fieldOfView);
    return {(viewport.x * 2 - 1) * t * Aspect(), (viewport.y * 2 - 1) * t, 1.0f};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Vec3 local = LocalDirection(viewport);
    Quat rotation = Node().Rotation();
    // The origin lies on the near plane, so rays start where drawing starts.
    return Ray::Make(Node().Position() + rotation * (local * nearClipPlane), rotation * local);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = Node().Rotation().Inverse() * (world - Node().Position());
    float t = TanHalfFov(fieldOfView);
    // A point in the camera's own plane has no projection; the screen centre with depth 0 is
    // returned instead of dividing by almost zero.
    if (std::fabs(local.z) < 1e-12f) return {0.5f, 0.5f, 0.0f};
    // With the same 90 degree, aspect 2 view, a local point (2, 0, 4) gives x = 2 / (4 * 1 * 2) =
    // 0.25, which is 0.625 in the viewport.
    float x = local.x / (local.z * t * Aspect());
    float y = local.y / (local.z * t);
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Undoes WorldToViewportPoint: viewport (0.625, 0.5) at depth 4 leads back to the local point
    // (2, 0, 4).
    Vec3 local = LocalDirection({viewport.x, viewport.y}) * viewport.z;
    return Node().Position() + Node().Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

}  // namespace platform
