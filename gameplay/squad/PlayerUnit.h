#pragma once
// One unit of the squad. Its node also carries the collider, the tag "PlayerUnit" and the layer
// "Units" that the hazards test. When its hit points run out it creates the destruction effect
// above itself, lets the squad count its dead and destroys its node.
#include "platform/core/Component.h"
#include "platform/render/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Health;
class MoveByTransformsPath;
class MoveToPoint;

class PlayerUnit : public platform::Component {
public:
    platform::NavAgent* Agent() const { return _agent.Get(); }
    gameplay::MoveByTransformsPath* MoveByTransformsPath() const;
    gameplay::MoveToPoint* MoveToPoint() const;
    gameplay::Health* Health() const;

    float InitSpeed() const { return _initSpeed; }
    // Writes only while the speed has not been recorded yet (still -1).
    void SetInitSpeed(float speed) {
        if (_initSpeed == -1.0f) _initSpeed = speed;
    }
    // Sets the agent's speed; nothing without an agent.
    void SetSpeed(float speed);

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::NavAgent> _agent;
    platform::Ref<gameplay::MoveByTransformsPath> _moveByTransformsPath;
    platform::Ref<gameplay::MoveToPoint> _moveToPoint;
    platform::Ref<gameplay::Health> _health;
    float splashFXHeightOffset = 1.75f;

private:
    void OnHPChanged();
    // Starts the hit effect (PrefabsCreator's HitFX, when set) on the unit.
    void ShowHit();

    float _initSpeed = -1.0f;
    platform::Ref<gameplay::Health> _subscribedHealth;
    // The hit effect made at the first hit, kept under the unit and played again at every later
    // one: units under a damage zone are hit many times a second.
    platform::Ref<platform::ParticleEffect> _hitEffect;
    platform::CallbackList::ListenerId _hpListener = 0;
    int _lastHealth = 0;  // hit points at the last change, to tell a loss from a gain
};

}  // namespace gameplay
