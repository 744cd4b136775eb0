#pragma once
// A visible primitive on its node: the window runtime draws it flat-shaded in its material colour,
// scaled by the node. Headless runs keep the state only.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

// Unit shapes, centred on the renderer's `center` and stretched to its `size`:
//   SawBlade  a toothed disc of diameter 1 and thickness 1 along y (14 teeth around a hub)
//   Pyramid   a square base of 1 x 1 at y -0.5, apex at y +0.5 (the spikes of spiked cubes)
//   Cone      a round base of diameter 1 at y -0.5, apex at y +0.5
//   Disc      a flat round disc of diameter 1 in the xz plane, facing +y (blob shadows)
//   Mesh      the run-time mesh of the MeshFilter on the same node (platform/render/Mesh.h),
//             as it is in the frame it is drawn; nothing while it has no triangles
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, SawBlade, Pyramid, Cone, Mesh, Disc };

// A colour pattern laid over the material colour in the renderer's own metres (unit shape times
// `size`): checks on x, y and z, or stripes across x.
enum class MaterialPattern { None, Checker, Stripes };

// The per-renderer material: a colour whose alpha fades the renderer, and how it takes light.
struct Material {
    Color color = Color::White();
    bool transparent = false;  // drawn after opaque renderers, blended by alpha
    float gloss = 0.15f;       // 0 matte .. 1 shiny: strength and tightness of the highlight
    float emission = 0;        // 0 lit .. 1 glowing in its own colour (lamps, laser tips)
    float rim = 0;             // soft light along the silhouette (characters)
    MaterialPattern pattern = MaterialPattern::None;
    Color patternColor = Color::White();
    float patternScale = 0.25f;  // metres per check or stripe
    void VisitFields(FieldVisitor& v);
};

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Vec3 center{0, 0, 0};   // local offset of the primitive
    Vec3 size{1, 1, 1};     // local extent of the primitive (diameter for round shapes)
    Material material;
    bool castShadows = true;

    // Material colour helpers (used by fades and highlight effects).
    Color GetColor() const { return material.color; }
    void SetColor(Color c) { material.color = c; }
    float GetAlpha() const { return material.color.a; }
    void SetAlpha(float a) { material.color.a = a; }
    // Whether the renderer is enabled on an active node.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform
