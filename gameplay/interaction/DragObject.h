#pragma once
// An object the player drags over the ground with the pointer. A press on its collider starts the
// drag (and keeps the press from moving the squad); every frame after, a box swept along the
// pointer's ray finds the ground under the pointer and the object moves to that point of the ray
// plus `_offset`. Releasing the pointer ends the drag and frees every lock of the body.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

struct DragCallbackEvents {
    platform::CallbackList StartDrag;
    platform::CallbackList EndDrag;
    void VisitFields(platform::FieldVisitor& v);
};

class DragObject : public platform::Component {
public:
    static constexpr int kMaxHits = 32;
    static constexpr float kSweepDistance = 900;

    void Awake() override;
    void OnMouseDown() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    bool IsDragging() const { return _isDrag; }

    platform::Vec3 _offset{0, 0, 0};
    platform::Vec3 _boxCastSize{1, 1, 1};  // full size of the swept box
    uint32_t _groundMask = 0;
    platform::Ref<platform::Rigidbody> _movingBody;
    uint32_t _moveConstraints = platform::kConstraintsNone;
    DragCallbackEvents _events;

private:
    void EndDrag();

    bool _isDrag = false;
    float _startDragDistance = 0;  // ray distance of the last ground hit
    // One hit buffer shared by every drag object, made by the first one created.
    static std::unique_ptr<std::array<platform::RaycastHit, kMaxHits>> _raycastContainer;
};

}  // namespace gameplay
