#pragma once
// A visible primitive on its node: the window runtime draws it flat-shaded in its material colour,
// scaled by the node. Headless runs keep the state only.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The per-renderer material: a colour whose alpha fades the renderer.
struct Material {
    Color color = Color::White();
    bool transparent = false;  // drawn after opaque renderers, blended by alpha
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
