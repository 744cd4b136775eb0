/*
 * Both hazards turn their nodes through one shared helper, which ignores a missing node. Clearing
 * _isActive leaves the node at its current angle, and setting it again continues from there.
 */
#include "gameplay/hazards/Spinners.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
void Spin(platform::SceneNode* node, float degreesPerSecond) {
    // Scaling by frame time keeps the rate independent of frame rate: 25 degrees per second over a
    // 0.02 s frame turns the node 0.5 degrees.
    if (node) node->Rotate({0, degreesPerSecond * platform::Time::DeltaTime(), 0}, false);  // own vertical axis
}
}  // namespace

void Buzzsaw::Update() {
    if (_isActive) Spin(_visualHolderTrans.Get(), _rotationSpeed);
}

void Buzzsaw::VisitFields(platform::FieldVisitor& v) {
    v.Field("_visualHolderTrans", _visualHolderTrans);
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_isActive", _isActive);
}

void SpinningEntranceTrap::Update() {
    if (_isActive) Spin(_elementsHolderTrans.Get(), _rotationSpeed);
}

void SpinningEntranceTrap::VisitFields(platform::FieldVisitor& v) {
    v.Field("_elementsHolderTrans", _elementsHolderTrans);
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_isActive", _isActive);
}

SQUAD_REGISTER_COMPONENT(Buzzsaw);
SQUAD_REGISTER_COMPONENT(SpinningEntranceTrap);

}  // namespace gameplay
