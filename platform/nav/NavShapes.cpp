#include "platform/nav/NavigationWorld.h"
#include "platform/nav/NavShapes.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {
void GeometryChanged() {
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<NavigationWorld>()) world->MarkGeometryChanged();
}
}  // namespace

void NavWalkable::OnEnable() { GeometryChanged(); }
void NavWalkable::OnDisable() { GeometryChanged(); }
void NavObstacle::OnEnable() { GeometryChanged(); }
void NavObstacle::OnDisable() { GeometryChanged(); }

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
