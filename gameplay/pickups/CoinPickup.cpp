/*
 * Spins the visual until a player unit enters the trigger, then runs the collection a single time.
 * The collected flag ties the two together: it ends the spinning and turns away later contacts,
 * and nothing here clears it.
 */
#include "gameplay/pickups/CoinPickup.h"

#include "audio/SoundPlayer.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

void CoinPickup::Update() {
    if (_collected) return;
    // Scaled by the frame time to keep the rate steady: 180 degrees per second with a 0.02 s frame
    // turns 3.6 degrees.
    if (platform::SceneNode* visual = _visual.Get())
        visual->Rotate({0, _spinDegreesPerSecond * platform::Time::DeltaTime(), 0}, true);
}

void CoinPickup::OnTriggerEnter(platform::Collider& other) {
    // A unit killed earlier in the same step is gone already: it collects nothing.
    if (_collected || other.IsDestroyRequested() || !other.Node().CompareTag("PlayerUnit")) return;
    // Set before the reward is paid, so a contact raised during the payment cannot pay again.
    _collected = true;
    _reward.TakeReward();
    if (!_soundKey.empty()) audio::SoundPlayer::PlaySoundFx(_soundKey);
    // Only the visual is hidden; the coin's own node stays active for its particle effects.
    if (platform::SceneNode* visual = _visual.Get()) visual->SetActive(false);
    for (platform::ParticleEffect* pop : Node().GetComponents<platform::ParticleEffect>()) pop->Play();
}

void CoinPickup::VisitFields(platform::FieldVisitor& v) {
    v.Field("_reward", _reward);
    v.Field("_soundKey", _soundKey);
    v.Field("_visual", _visual);
    v.Field("_spinDegreesPerSecond", _spinDegreesPerSecond);
}

SQUAD_REGISTER_COMPONENT(CoinPickup);

}  // namespace gameplay
