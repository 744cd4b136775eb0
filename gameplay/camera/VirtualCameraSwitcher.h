#pragma once
// Moves the live view between a list of virtual cameras with a switch mode (priorities or node
// activation). When created every camera of the list is reset by the mode; when first started
// the start camera is made live.
#include <memory>
#include <vector>

#include "gameplay/camera/VirtualCameraSwitchModes.h"
#include "platform/core/Component.h"

namespace gameplay {

class VirtualCameraSwitcher : public platform::Component {
public:
    std::unique_ptr<IVirtualCameraSwitchMode> _type;
    platform::Ref<platform::VirtualCamera> _startCamera;
    std::vector<platform::Ref<platform::VirtualCamera>> _cameras;

    // Hands the live view from the current camera (the start camera when none yet) to `newActive`.
    void ChangeCamera(platform::VirtualCamera* newActive);
    // The camera after the current one in `_cameras`, wrapping after the last; a current camera
    // missing from the list gives the first.
    void SetNext();
    // The editor's reset: the priority mode (10, 1) and every virtual camera on this node and
    // below, inactive ones included.
    void Reset();

    platform::VirtualCamera* Current() const { return _current.Get(); }

    void Awake() override;
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::VirtualCamera> _current;
};

}  // namespace gameplay
