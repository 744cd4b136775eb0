#pragma once
// The director on the main camera's node: each frame (late stage) it picks the live virtual
// camera — active and enabled, highest Priority, the most recently enabled one on a tie — and
// writes that camera's state to its own node (position, rotation) and to the Camera on the node
// (field of view). When the live camera changes and DefaultBlend is above 0, the view moves
// linearly from the previous view to the new camera over DefaultBlend seconds (unscaled time);
// the new camera keeps moving during the blend.
#include <vector>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class CameraDirector : public Component {
public:
    float DefaultBlend = 0.0f;  // seconds; 0 cuts

    // The live virtual camera, or nullptr when none is active.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
    // What the director last wrote.
    const CameraState& Output() const { return output_; }

    // Picks the live camera among `candidates` (already updated this frame) and writes the view.
    // Called by the camera system; tests may call it.
    void Apply(const std::vector<VirtualCamera*>& candidates, float dt);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> active_;
    CameraState output_;
    bool hasOutput_ = false;
    CameraState blendFrom_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
};

}  // namespace platform
