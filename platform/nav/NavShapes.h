#pragma once
// The scene components that describe walkable geometry to the navigation mesh builder.
// Both only take effect when NavigationWorld::Build() (or Rebuild()) runs: moving, adding or
// removing them afterwards changes nothing until the next build. Only components that are
// active and enabled at build time count.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

// A walkable surface on its node: the top face of a box, or a horizontal plane. Sizes are in
// the node's local metres (the node's scale, rotation and position apply); `center` offsets the
// shape from the node's origin. A plane lies at local y = center.y and spans size.x by size.z.
class NavWalkable : public Component {
public:
    enum class Shape { Box, Plane };

    Shape shape = Shape::Box;
    Vec3 size{1, 1, 1};
    Vec3 center{};

    void VisitFields(FieldVisitor& v) override;  // "shape" ("Box" or "Plane"), "size", "center"
};

// A box cut out of the walkable area, widened by the agent radius of the build settings.
// Its footprint is the box's bottom face projected on the ground (exact for boxes turned only
// about y); the cut reaches from just below the box's lowest point up to its highest point.
class NavObstacle : public Component {
public:
    Vec3 size{1, 1, 1};
    Vec3 center{};

    void VisitFields(FieldVisitor& v) override;  // "size", "center"
};

}  // namespace platform
