#pragma once
// A short shake of the level's camera (a unit bursting): Kick sets the shake's strength on the
// current level's camera, and the shake dies away over `_duration` seconds of game time through
// the virtual camera's noise stage. Added to the camera's node on the first kick.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace gameplay {

class CameraKick : public platform::Component {
public:
    platform::Ref<platform::VirtualCamera> _virtualCamera;
    float _duration = 0.3f;
    float _frequencyGain = 14;  // a quick rattle, not a sway

    // Shakes the current level's camera with `strength` (the noise amplitude gain at its start);
    // a stronger kick than the one running takes over. No level or camera: nothing.
    static void Kick(float strength);
    float Strength() const { return _strength; }

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    float _strength = 0;
    float _start = 0;
};

}  // namespace gameplay
