/*
 * Ties one unit's hit points to what the player sees and feels. Awake subscribes to the Health;
 * from then on a change that leaves points plays the hit effect if it was a loss, and one that
 * leaves none runs the death: haptics, burst effect, camera shake, count of the dead, and last the
 * destruction of the node.
 */
#include "gameplay/squad/PlayerUnit.h"

#include "audio/SoundOnStart.h"
#include "flow/events/CameraEM.h"
#include "framework/events/EventManager.h"
#include "gameplay/feedback/HapticFeedback.h"
#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/path/MoveToPoint.h"
#include "gameplay/session/CameraKick.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/PrefabsCreator.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

gameplay::MoveByTransformsPath* PlayerUnit::MoveByTransformsPath() const { return _moveByTransformsPath.Get(); }
gameplay::MoveToPoint* PlayerUnit::MoveToPoint() const { return _moveToPoint.Get(); }
gameplay::Health* PlayerUnit::Health() const { return _health.Get(); }

void PlayerUnit::SetSpeed(float speed) {
    if (platform::NavAgent* agent = _agent.Get()) agent->speed = speed;
}

void PlayerUnit::Awake() {
    if (gameplay::Health* health = _health.Get()) {
        // Remembered apart from _health, so that OnDestroy unsubscribes from the component that
        // was subscribed to even if _health has been changed since.
        _subscribedHealth = health;
        // Without this start value the first hit would be missed: going from 3 to 2 would be
        // compared with 0 and not count as a loss.
        _lastHealth = health->currentHealth;
        _hpListener = health->SubscribeHPChanged([this] { OnHPChanged(); });
    }
}

void PlayerUnit::OnDestroy() {
    // The health component may go first when the whole node is destroyed.
    if (gameplay::Health* health = _subscribedHealth.GetEvenIfDestroyed()) health->UnsubscribeHPChanged(_hpListener);
}

void PlayerUnit::OnHPChanged() {
    gameplay::Health* health = _health.Get();
    // A unit already due for destruction must not die twice, which would repeat its effects and
    // the count.
    if (!health || IsDestroyRequested()) return;
    // Health refreshes isDead only after its listeners have run, so it is brought up to date here
    // for code that reads it during the death.
    health->isDead = health->currentHealth <= 0;
    // From 3 to 2 is a loss; from 2 to 3, or no difference at all, shows no hit.
    bool lost = health->currentHealth < _lastHealth;
    _lastHealth = health->currentHealth;
    if (health->currentHealth > 0) {
        if (lost) {
            ShowHit();
            HapticFeedback::UnitHit();
        }
        return;
    }
    HapticFeedback::UnitDied();

    // The burst goes under the world's effect holder and not under the unit, whose node is
    // destroyed at the end of this method.
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    PrefabsCreator* prefabs = PrefabsCreator::Instance();
    std::shared_ptr<platform::Template> fx = prefabs ? prefabs->DestroyFX() : nullptr;
    if (fx && world)
        prefabs->TakeEffect(fx, Node().Position() + platform::Vec3::Up() * splashFXHeightOffset, world->FxHolderTrans());
    else
        platform::Log::Warning("PlayerUnit: no DestroyFX to create", this);

    // A shaker on the level's camera answers the flow's event; without one the short kick shakes.
    framework::EventManager::Invoke(flow::CameraEM::StartShake);
    CameraKick::Kick(0.35f);

    // AnalyseUnits works from the hit points, already 0 here, so this unit is counted as dead
    // although its node still exists. If it was the last one, the count goes on to lose the level.
    Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::Player* player = level ? level->Player() : nullptr;
    if (PlayerUnits* units = player ? player->Units() : nullptr)
        units->AnalyseUnits();
    else
        platform::Log::Warning("PlayerUnit: no current squad to count the dead", this);

    Node().Destroy();
}

void PlayerUnit::ShowHit() {
    if (platform::ParticleEffect* effect = _hitEffect.Get()) {
        // Stopping first makes an effect still running from the last hit begin again.
        effect->Stop(true);
        effect->Play();
        // The copy is reused, so its sound is started by hand for each later hit.
        if (auto* voice = effect->Node().GetComponent<audio::SoundOnStart>()) voice->Start();
        return;
    }
    PrefabsCreator* prefabs = PrefabsCreator::Instance();
    std::shared_ptr<platform::Template> fx = prefabs ? prefabs->HitFX() : nullptr;
    if (!fx) return;
    // Under the unit: it follows the unit and goes with it.
    platform::SceneNode* copy =
        PrefabsCreator::CreateObjectInPosition(*fx, Node().Position() + platform::Vec3::Up() * splashFXHeightOffset, &Node());
    if (auto* effect = copy->GetComponent<platform::ParticleEffect>()) {
        effect->destroyWhenDone = false;  // kept for the next hit
        _hitEffect = platform::Ref<platform::ParticleEffect>(effect);
    }
}

void PlayerUnit::VisitFields(platform::FieldVisitor& v) {
    v.Field("_agent", _agent);
    v.Field("_moveByTransformsPath", _moveByTransformsPath);
    v.Field("_moveToPoint", _moveToPoint);
    v.Field("_health", _health);
    v.Field("splashFXHeightOffset", splashFXHeightOffset);
    // A value other than -1 set in content wins: SetInitSpeed then leaves it alone.
    v.Field("_initSpeed", _initSpeed);
}

SQUAD_REGISTER_COMPONENT(PlayerUnit);

}  // namespace gameplay
