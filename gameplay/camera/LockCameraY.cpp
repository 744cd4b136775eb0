/*
 * Overwrites the locked axes of the position in place and leaves the others as they came in.
 */
#include "gameplay/camera/LockCameraY.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void LockCameraY::PostBody(platform::VirtualCamera&, platform::Vec3& position) {
    if (!Enabled()) return;
    // Each axis is tested alone: with only _yLock set and _yPosition 5, (1, 2, 3) becomes (1, 5,
    // 3).
    if (_xLock) position.x = _xPosition;
    if (_yLock) position.y = _yPosition;
    if (_zLock) position.z = _zPosition;
}

void LockCameraY::VisitFields(platform::FieldVisitor& v) {
    v.Field("_xLock", _xLock);
    v.Field("_xPosition", _xPosition);
    v.Field("_yLock", _yLock);
    v.Field("_yPosition", _yPosition);
    v.Field("_zLock", _zLock);
    v.Field("_zPosition", _zPosition);
}

SQUAD_REGISTER_COMPONENT(LockCameraY);

}  // namespace gameplay
