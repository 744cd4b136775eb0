#pragma once
// The sun's view for the shadow map: an orthographic box along the sun direction that holds a
// sphere around the part of the camera's view that receives shadows. The sphere's radius depends
// only on the camera's lens, so the box keeps its size while the camera moves and turns, and its
// centre is moved to whole shadow texels, so shadow edges do not crawl while the camera follows.
// Header-only: pure math, shared by the renderer and its tests.
#include <algorithm>
#include <cmath>

#include "app/render/Matrix4.h"
#include "platform/math/Vector.h"

namespace app::render {

struct ShadowFrustum {
    Matrix4 lightViewProj;  // world to the shadow map's clip space
    float texelWorld = 0;   // metres per shadow texel
    platform::Vec3 right, up, along;  // the sun view's axes (along = the direction light travels)
    float centerX = 0, centerY = 0;   // snapped centre in the sun view's x and y
    int mapSize = 0;                  // texels per side of the map it was fitted to

    // `camera*`: the camera's position and axes; fovY in degrees; `distance`: the far end of the
    // shadowed part of the view; `toSun`: unit direction towards the sun.
    static ShadowFrustum Fit(platform::Vec3 cameraPosition, platform::Vec3 cameraForward, float fovYDeg, float aspect,
                             float nearPlane, float distance, platform::Vec3 toSun, int mapSize) {
        using platform::Vec3;
        ShadowFrustum f;
        f.along = (-toSun).Normalized();
        Vec3 helper = std::fabs(f.along.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        f.right = Vec3::Cross(helper, f.along).Normalized();
        f.up = Vec3::Cross(f.along, f.right).Normalized();

        // The bounding sphere of the view slice [near, distance]: its centre on the view axis where
        // the near and far corners are equally far, its radius the distance to the far corners.
        float tanY = std::tan(fovYDeg * 0.5f * platform::kDeg2Rad), tanX = tanY * std::max(aspect, 0.01f);
        float k2 = tanX * tanX + tanY * tanY;
        float n = std::max(nearPlane, 0.01f), d = std::max(distance, n + 0.1f);
        float centreDepth = std::min(d, 0.5f * (n + d) * (1 + k2));
        float radius = std::sqrt((d - centreDepth) * (d - centreDepth) + d * d * k2);
        radius = std::ceil(radius);  // whole metres: no float drift in the box size
        Vec3 centre = cameraPosition + cameraForward.Normalized() * centreDepth;

        int size = std::max(mapSize, 16);
        f.mapSize = size;
        f.texelWorld = 2 * radius / float(size);
        float cx = Vec3::Dot(centre, f.right), cy = Vec3::Dot(centre, f.up), cz = Vec3::Dot(centre, f.along);
        f.centerX = std::floor(cx / f.texelWorld) * f.texelWorld;
        f.centerY = std::floor(cy / f.texelWorld) * f.texelWorld;
        // Depth: casters up to a sphere's radius (plus headroom) before the centre, receivers behind.
        float zMin = cz - radius - 20, zMax = cz + radius;

        Matrix4& m = f.lightViewProj;
        float sx = 1 / radius, sz = 2 / (zMax - zMin);
        const Vec3 rows[3] = {f.right * sx, f.up * sx, f.along * sz};
        const float offsets[3] = {-f.centerX * sx, -f.centerY * sx, -zMin * sz - 1};
        for (int r = 0; r < 3; ++r) {
            m.At(r, 0) = rows[r].x;
            m.At(r, 1) = rows[r].y;
            m.At(r, 2) = rows[r].z;
            m.At(r, 3) = offsets[r];
        }
        m.At(3, 0) = m.At(3, 1) = m.At(3, 2) = 0;
        m.At(3, 3) = 1;
        return f;
    }
};

}  // namespace app::render
