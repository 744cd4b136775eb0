/*
 * Gives the fields of both navigation components their names for field visitors, and registers the
 * two component types and the Shape values with the names "Box" and "Plane".
 */
#include "platform/nav/NavShapes.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void NavWalkable::VisitFields(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("center", center);
}

void NavObstacle::VisitFields(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("center", center);
}

SQUAD_REGISTER_ENUM(NavWalkable::Shape, {NavWalkable::Shape::Box, "Box"}, {NavWalkable::Shape::Plane, "Plane"});
SQUAD_REGISTER_COMPONENT(NavWalkable);
SQUAD_REGISTER_COMPONENT(NavObstacle);

}  // namespace platform
