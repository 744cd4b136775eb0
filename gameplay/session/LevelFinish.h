#pragma once
// The finish volume (on a node with a trigger collider): a squad unit entering it wins the level
// and sets off the celebration effects (confetti), once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleEffect.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class LevelFinish : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _winDelay = 2.0f;  // seconds, passed to Level::WinLevel
    std::vector<platform::Ref<platform::ParticleEffect>> _celebration;

private:
    bool _celebrated = false;
};

}  // namespace gameplay
