#pragma once
// An emotion cloud: plays its main effect and the effect of one emotion, then removes itself
// after kLifetime seconds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

enum class EmoType { Cry = 0, Happy = 1, Falling = 2, Scared = 3 };

struct EmoContainer {
    platform::Ref<platform::ParticleEffect> emoPart;
    EmoType emoType = EmoType::Cry;
    void VisitFields(platform::FieldVisitor& v);
};

class CloudHandler : public platform::Component {
public:
    static constexpr float kLifetime = 5;  // seconds

    void Initialize(EmoType emotion);

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::ParticleEffect> mainParticle;
    std::vector<EmoContainer> emotions;

private:
    bool initialized_ = false;
    float left_ = 0;
};

}  // namespace gameplay
