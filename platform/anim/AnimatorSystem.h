#pragma once
// Advances every active Animator and ClipPlayer once per frame in FramePhase::PostUpdate by the
// game frame time (an Animator may ask for unscaled time). Created on demand when the first of
// them is enabled.
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;
class ClipPlayer;

class AnimatorSystem final : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;
    void Register(Animator& animator);
    void Register(ClipPlayer& player);
    // Tweens run before animators in the same phase.
    int Order() const override { return 10; }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> players_;
};

}  // namespace platform
