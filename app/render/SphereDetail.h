#pragma once
// How many facets a sphere needs where it is drawn: the lightest unit sphere whose outline stays
// within a pixel (or a shadow texel) of a round one at the size it covers. A software
// driver sets up every triangle it is handed on the thread that draws, and the squad's spheres,
// some twenty pixels across at 672 triangles each, were most of a frame's triangles.
// Header-only: pure math, shared by the passes and their tests.
#include <cmath>
#include <limits>

#include "app/render/DrawList.h"
#include "app/render/Matrix4.h"
#include "app/render/PrimitiveMeshes.h"
#include "platform/math/Vector.h"

namespace app::render {

// Pixels from the centre to the edge of a sphere of `radius` at `center`, seen through
// `viewProjection` on a target `pixelsHigh` tall. Infinite where that is not small and
// certain: a negative (unknown) radius, or a sphere reaching the eye's plane.
inline float ScreenRadius(const Matrix4& viewProjection, platform::Vec3 center, float radius, float pixelsHigh) {
    constexpr float kUnknown = std::numeric_limits<float>::infinity();
    if (radius < 0) return kUnknown;
    const Matrix4& m = viewProjection;
    const float w = m.TransformHomogeneous(center).w;
    if (w <= radius) return kUnknown;
    float scale = std::sqrt(m.At(1, 0) * m.At(1, 0) + m.At(1, 1) * m.At(1, 1) + m.At(1, 2) * m.At(1, 2));
    return radius * scale / w * pixelsHigh * 0.5f;
}

// How far a sphere's outline may stray from a round one, in pixels: the step of an edge drawn
// without multisampling, as a software driver's window draws.
constexpr float kSphereOutlineTolerance = 1.0f;

// The sphere mesh for a sphere item covering `screenRadius` pixels; other meshes stay as they are.
inline UnitMesh SphereForScreenRadius(UnitMesh mesh, float screenRadius) {
    if (PrimitiveMeshes::SphereStray(mesh) == 0) return mesh;
    for (UnitMesh lighter : {UnitMesh::TinySphere, UnitMesh::SmallSphere, UnitMesh::MidSphere})
        if (screenRadius * PrimitiveMeshes::SphereStray(lighter) <= kSphereOutlineTolerance) return lighter;
    return UnitMesh::Sphere;
}

// The unit mesh to draw `item` with through `viewProjection` on a target `pixelsHigh` tall.
inline UnitMesh MeshToDraw(const DrawItem& item, const Matrix4& viewProjection, float pixelsHigh) {
    return SphereForScreenRadius(item.mesh, ScreenRadius(viewProjection, item.center, item.radius, pixelsHigh));
}

}  // namespace app::render
