#pragma once
// Surface properties of a collider. When two colliders touch, Bullet combines their values by
// multiplying the frictions and the bouncinesses.
namespace platform {

class FieldVisitor;

struct PhysicsMaterial {
    float friction = 0.6f;    // 0 = ice; typical 0.4–1
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all speed

    void VisitFields(FieldVisitor& visitor);  // "friction", "bounciness"
};

}  // namespace platform
