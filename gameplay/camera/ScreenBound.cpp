/*
 * Projects screen corners through a camera onto the ground and tests points against the resulting
 * quadrilateral. Update refreshes the cached bound, and the static calls reach it through the
 * instance that woke last. The containment test uses the top corners lowered by _offset, not the
 * unscaled ones.
 */
#include "gameplay/camera/ScreenBound.h"

#include <stdexcept>

#include "platform/camera/Screen.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

ScreenBound* ScreenBound::_instance = nullptr;

void ScreenBound::Awake() { _instance = this; }

void ScreenBound::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ScreenBound::Update() { Recalculate(); }

const ScreenBound::Bound& ScreenBound::GetBound() {
    if (!_instance) throw std::logic_error("Screen bound instacne not found");
    // Serves callers that ask before the first Update; later calls return the cached bound, which
    // follows a camera move only at the next recalculation.
    if (!_instance->_bound) _instance->Recalculate();
    return *_instance->_bound;
}

void ScreenBound::RecalculateBound() {
    if (!_instance) throw std::logic_error("Screen bound instance not found");
    _instance->Recalculate();
}

Vec3 ScreenBound::MapToGround(const platform::Camera& camera, float x, float y) const {
    // The z offset picks the depth of the screen point; a perspective ray through it is the same
    // line at any depth, so only its x and y matter for where it meets the ground.
    const platform::Ray ray = camera.ScreenPointToRay({x, y});
    if (ray.direction.y == 0) return ray.origin;  // parallel to the ground
    // Solves origin.y + enter * direction.y = 0: from height 10 with direction.y -0.5, enter is
    // 20.
    const float enter = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * enter;
}

void ScreenBound::Recalculate() {
    const platform::Camera* camera = _mainCamera ? _mainCamera.Get() : platform::Camera::Main();
    if (!camera) {
        // A default bound still fills the optional, so GetBound can dereference it when there is
        // no camera.
        _bound = Bound{};
        return;
    }
    const auto w = static_cast<float>(platform::Screen::Width()), h = static_cast<float>(platform::Screen::Height());
    Bound b;
    b.LeftDownBound = MapToGround(*camera, 0, 0);
    b.RightDownBound = MapToGround(*camera, w, 0);
    // With _offset 0.85 and a screen height of 1920, the top edge is taken at 1632.
    b.LeftUpBound = MapToGround(*camera, 0, _offset * h);
    b.RightUpBound = MapToGround(*camera, w, _offset * h);
    b.LeftUpBoundUnscaled = MapToGround(*camera, 0, h);
    b.RightUpBoundUnscaled = MapToGround(*camera, w, h);
    _bound = b;
}

namespace {
// Whether p lies in the triangle abc of the (x, z) plane, edges included.
bool InTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // The sign tells on which side of the line from o to u the point v lies.
    auto cross = [](Vec3 o, Vec3 u, Vec3 v) { return (u.x - o.x) * (v.z - o.z) - (u.z - o.z) * (v.x - o.x); };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean outside. A zero counts for neither side, which lets edge points pass, and
    // the corners may be given in either winding order.
    return !(negative && positive);
}
}  // namespace

bool ScreenBound::IsContainTopDown(Vec3 pos) {
    const Bound& b = GetBound();
    // The quadrilateral is split along the diagonal from left up to right down.
    return InTriangle(pos, b.LeftUpBound, b.LeftDownBound, b.RightDownBound) ||
           InTriangle(pos, b.LeftUpBound, b.RightUpBound, b.RightDownBound);
}

void ScreenBound::VisitFields(platform::FieldVisitor& v) {
    v.Field("_mainCamera", _mainCamera);
    v.Field("_offset", _offset);
    v.Field("_cameraZOffsetMode", _cameraZOffsetMode);
    v.Field("_cameraZOffsetValue", _cameraZOffsetValue);
}

SQUAD_REGISTER_COMPONENT(ScreenBound);
SQUAD_REGISTER_ENUM(ScreenBound::ZOffsetMode, {ScreenBound::ZOffsetMode::MinusPos, "MinusPos"},
                    {ScreenBound::ZOffsetMode::Pos, "Pos"}, {ScreenBound::ZOffsetMode::Value, "Value"});

}  // namespace gameplay
