// Content fields and registration of the navigation components.
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void NavAgent::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("angularSpeed", angularSpeed);
    v.Field("acceleration", acceleration);
    v.Field("stoppingDistance", stoppingDistance);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("autoBraking", autoBraking);
    v.Field("updateRotation", updateRotation);
    v.Field("avoidance", avoidance);
}

// The strings are the names under which the visitor sees the fields, so renaming a member need not
// change its string, while changing a string changes the content name.
void NavWalkable::VisitFields(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("center", center);
}

// An obstacle passes on only a size and a center; unlike NavWalkable it has no shape field to
// choose from.
void NavObstacle::VisitFields(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("center", center);
}

using Avoidance = NavAgent::Avoidance;
SQUAD_REGISTER_ENUM(Avoidance, {Avoidance::None, "None"}, {Avoidance::Low, "Low"}, {Avoidance::Medium, "Medium"},
                    {Avoidance::Good, "Good"}, {Avoidance::High, "High"});
using WalkableShape = NavWalkable::Shape;
// Pairs each listed shape with its text name. A shape added to the enum needs its own pair here to
// be known by name.
SQUAD_REGISTER_ENUM(WalkableShape, {WalkableShape::Box, "Box"}, {WalkableShape::Plane, "Plane"});
SQUAD_REGISTER_COMPONENT(NavAgent);
SQUAD_REGISTER_COMPONENT(NavWalkable);
SQUAD_REGISTER_COMPONENT(NavObstacle);

}  // namespace platform
