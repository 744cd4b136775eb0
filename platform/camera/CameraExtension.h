#pragma once
// Base of components that adjust a virtual camera on the same node after its body stage has
// computed the position (and before the aim and noise stages). Only enabled extensions on an
// active node take part; they run in the node's component order.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

class VirtualCamera;

class CameraExtension : public Component {
public:
    // `position` is the raw world position from the body stage; change it in place.
    virtual void PostBody(VirtualCamera& camera, Vec3& position) = 0;
};

}  // namespace platform
