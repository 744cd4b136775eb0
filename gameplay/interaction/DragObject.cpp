/*
 * Runs a drag as a small state machine around _isDrag. OnMouseDown raises the flag and applies the
 * drag constraints to the body, Update moves the node while the flag is up, and EndDrag undoes
 * both when the pointer is released. The hit buffer is static scratch space, filled and read
 * within one Update, so drag objects can share it.
 */
#include "gameplay/interaction/DragObject.h"

#include <span>

#include "platform/core/SceneNode.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PointerPicking.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

std::unique_ptr<std::array<platform::RaycastHit, DragObject::kMaxHits>> DragObject::_raycastContainer;

void DragCallbackEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("StartDrag", StartDrag);
    v.Field("EndDrag", EndDrag);
}

void DragObject::Awake() {
    // Lives as long as the process, like the other process-wide registries.
    if (!_raycastContainer) _raycastContainer = std::make_unique<std::array<platform::RaycastHit, kMaxHits>>();
}

void DragObject::OnMouseDown() {
    platform::Input::ClaimPointerPress();
    _isDrag = true;
    if (platform::Rigidbody* body = _movingBody.Get()) body->SetConstraints(_moveConstraints);
    _events.StartDrag.Invoke();
}

void DragObject::EndDrag() {
    _isDrag = false;
    if (platform::Rigidbody* body = _movingBody.Get()) body->SetConstraints(platform::kConstraintsNone);
    _events.EndDrag.Invoke();
}

void DragObject::Update() {
    if (!_isDrag) return;
    // Release is checked before any movement, so the object stays where the previous frame put it.
    if (platform::Input::PointerUp()) {
        EndDrag();
        return;
    }
    const std::optional<platform::Ray> ray = platform::PointerRay();
    if (!ray) return;
    auto& hits = *_raycastContainer;
    // The cast takes half extents, hence the 0.5: the default box size of 1 gives 0.5 per axis. At
    // most kMaxHits results fit in the buffer.
    const int count = platform::Physics::BoxCastNonAlloc(ray->origin, _boxCastSize * 0.5f, ray->direction, std::span(hits),
                                                         platform::Quat::Identity(), kSweepDistance, _groundMask);
    bool placed = false;
    for (int i = 0; i < count; ++i) {
        const platform::RaycastHit& hit = hits[size_t(i)];
        // The sweep can meet the dragged object itself; using that hit would pull the object along
        // the ray toward its origin.
        if (hit.node == &Node()) continue;
        // There is no break, so each accepted hit overwrites the one before and the last in buffer
        // order decides the position.
        Node().SetPosition(ray->GetPoint(hit.distance) + _offset);
        _startDragDistance = hit.distance;
        placed = true;
    }
    // With no ground under the pointer, the last hit distance is reused: after a hit at 12, the
    // object sits 12 units along the new ray.
    if (!placed) Node().SetPosition(ray->GetPoint(_startDragDistance));
}

void DragObject::VisitFields(platform::FieldVisitor& v) {
    v.Field("_offset", _offset);
    v.Field("_boxCastSize", _boxCastSize);
    v.Field("_groundMask", _groundMask);
    v.Field("_movingBody", _movingBody);
    v.Field("_moveConstraints", _moveConstraints);
    v.Field("_events", _events);
}

SQUAD_REGISTER_TYPE(DragCallbackEvents);
SQUAD_REGISTER_COMPONENT(DragObject);

}  // namespace gameplay
