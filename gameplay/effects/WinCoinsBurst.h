#pragma once
// When its level is won, bursts coins out of its node and draws them to the coin counter of the
// interface: the counter's screen centre, `_depth` in front of the main camera, is where the
// particles of `_pull` end their lives. The target follows the camera while the burst plays.
#include <string>

#include "gameplay/effects/TargetParticles.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

class WinCoinsBurst : public platform::Component {
public:
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::ParticleEffect> _effect;
    platform::Ref<TargetParticles> _pull;
    std::string _counterPath = "Canvas/Screen/Hud/Coins";  // in any loaded scene
    float _depth = 6;  // world units in front of the camera

private:
    // The counter's point in the world now; false when there is no counter or camera.
    bool CounterPoint(platform::Vec3& out) const;
    platform::Ref<platform::SceneNode> target_;
    bool played_ = false;
};

}  // namespace gameplay
