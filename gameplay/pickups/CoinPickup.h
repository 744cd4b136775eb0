#pragma once
// A coin lying on the track (on a node with a trigger collider): the first squad unit touching it
// collects it once. Collecting pays `_reward` (a count of the "Coins" currency), plays the sound
// `_soundKey`, hides `_visual` and plays the node's particle effects (the pop; authored with
// playOnAwake off). Until then `_visual` spins about the up axis.
#include <string>

#include "meta/products/Rewards.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

namespace gameplay {

class CoinPickup : public platform::Component {
public:
    meta::CurrencyReward _reward;
    std::string _soundKey = "Coin";
    platform::Ref<platform::SceneNode> _visual;
    float _spinDegreesPerSecond = 180;

    bool Collected() const { return _collected; }

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _collected = false;
};

}  // namespace gameplay
