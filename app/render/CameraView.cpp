/*
 * Turns a scene camera's transform and lens settings into the axes, clip distances and combined
 * matrix for one frame; brightness keeps its default of 1.
 */
#include "app/render/CameraView.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/SceneNode.h"

namespace app::render {

CameraView CameraView::Of(const platform::Camera& camera, int width, int height) {
    const platform::SceneNode& node = camera.Node();
    CameraView view;
    view.position = node.Position();
    platform::Quat rotation = node.Rotation();
    view.right = rotation * platform::Vec3{1, 0, 0};
    view.up = rotation * platform::Vec3{0, 1, 0};
    view.forward = rotation * platform::Vec3{0, 0, 1};
    // Sizes are raised to at least 1, so a 0 x 0 target gives an aspect of 1 instead of a division
    // by zero.
    float aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    view.pixelsHigh = float(std::max(height, 1));
    view.nearPlane = std::max(camera.nearClipPlane, 0.001f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives a far plane
    // of 0.6.
    view.farPlane = std::max(camera.farClipPlane, view.nearPlane * 2);
    view.viewProjection = Matrix4::Perspective(camera.fieldOfView, aspect, view.nearPlane, view.farPlane) *
                          Matrix4::ViewFromCamera(view.position, rotation);
    return view;
}

}  // namespace app::render
