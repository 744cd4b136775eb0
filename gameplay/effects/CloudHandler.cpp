/*
 * Starts the effects in Initialize and counts the cloud's life down in Update. Until Initialize is
 * called the countdown does not run, so the node stays.
 */
#include "gameplay/effects/CloudHandler.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void EmoContainer::VisitFields(platform::FieldVisitor& v) {
    v.Field("emoPart", emoPart);
    v.Field("emoType", emoType);
}

void CloudHandler::Initialize(EmoType emotion) {
    if (mainParticle) mainParticle->Play();
    for (EmoContainer& c : emotions) {
        if (c.emoType != emotion) continue;
        if (platform::ParticleEffect* effect = c.emoPart.Get()) {
            effect->Node().SetActive(true);
            effect->Play();
        }
        // The first entry of the emotion ends the search, even if its effect is null; an emotion
        // without an entry leaves just the main effect.
        break;
    }
    initialized_ = true;
    // A repeated call starts the full 5 seconds again.
    left_ = kLifetime;
}

void CloudHandler::Update() {
    if (!initialized_) return;
    left_ -= platform::Time::DeltaTime();
    if (left_ <= 0) Node().Destroy();
}

void CloudHandler::VisitFields(platform::FieldVisitor& v) {
    v.Field("mainParticle", mainParticle);
    v.Field("emotions", emotions);
}

SQUAD_REGISTER_COMPONENT(CloudHandler);
SQUAD_REGISTER_ENUM(EmoType, {EmoType::Cry, "Cry"}, {EmoType::Happy, "Happy"}, {EmoType::Falling, "Falling"},
                    {EmoType::Scared, "Scared"});

}  // namespace gameplay
