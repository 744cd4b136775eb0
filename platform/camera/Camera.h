#pragma once
// A perspective camera on a node: it looks along the node's forward axis (+z), with +x to the
// right and +y up on screen. The picture fills the whole Screen (see Screen.h for the screen
// coordinate convention, shared with the input's pointer position).
//
// Points:
//   screen   — pixels (x, y) from the bottom-left corner, z = distance in world units in front of
//              the camera along its forward axis;
//   viewport — the same with x and y in [0, 1] over the screen.
// The node's scale is ignored.
#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace platform {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    // Also renders the scene's depth into a texture that effects can sample (soft particles,
    // depth fades); off by default since it costs a depth pass.
    bool depthTexture = false;

    void VisitFields(FieldVisitor& v) override;

    // The camera tagged "MainCamera" that is active and enabled, else the first active and
    // enabled camera; nullptr when there is none (or no current engine).
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;  // width / height

    // A ray from the near plane through the screen point (pixels); the direction is unit length.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Screen point of a world point; z is its depth in front of the camera (negative behind it,
    // where x and y are mirrored and meaningless).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The world point at depth z in front of the camera through the screen (viewport) point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

private:
    // Camera-space direction (z = 1) through a viewport point.
    Vec3 LocalDirection(Vec2 viewport) const;
};

}  // namespace platform
