#pragma once
// What one frame is drawn through: the matrices and axes of the main camera at the target size.
#include "app/render/Matrix4.h"
#include "platform/math/Vector.h"

namespace platform {
class Camera;
}

namespace app::render {

struct CameraView {
    Matrix4 viewProjection;
    platform::Vec3 position;
    platform::Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float nearPlane = 0.3f, farPlane = 1000.0f;  // of the projection, world units
    float pixelsHigh = 1;                        // of the target
    // The factor on every colour the passes shade: below 1 under an interface veil over the whole
    // view (a popup's dimmed background), which the interface leaves undrawn.
    float brightness = 1;

    // The camera's view at a target of width x height pixels.
    static CameraView Of(const platform::Camera& camera, int width, int height);
};

}  // namespace app::render
