/*
 * Follows two upgrade ladders through typed containers and logs the damage of their levels. Awake
 * fetches the containers, Start logs the level already reached, and OnEnable subscribes to later
 * changes until OnDisable. UpgradeScriptable and UpgradeMono raise the index without payment,
 * while BuyScriptable goes through the shop item's own purchase rules.
 */
#include "meta/shop/UsageUpgradeExample.h"

#include <string>

#include "meta/upgrades/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void UsageUpgradeExample::LogScriptable(UpgradeExample* level) {
    // A null level is ignored, so callers can pass the current upgrade on unchecked.
    if (level) platform::Log::Info("current scriptable Damage equal: " + std::to_string(level->Damage));
}

void UsageUpgradeExample::LogMono(UpgradeExample* level) {
    if (level) platform::Log::Info("current mono Damage equal: " + std::to_string(level->Damage));
}

void UsageUpgradeExample::Awake() {
    // Either container may stay null when its source is absent, so each later use tests its own
    // pointer.
    if (auto item = ScriptableUpgrades.Get()) _scriptable = item->GetContainer<UpgradeExample>();
    if (auto* mono = Node().GetComponent<MonoUpgrades>()) _mono = mono->GetContainer<UpgradeExample>();
}

void UsageUpgradeExample::Start() {
    if (_scriptable) LogScriptable(_scriptable->TypedCurrentUpgrade());
    if (_mono) LogMono(_mono->TypedCurrentUpgrade());
}

void UsageUpgradeExample::OnEnable() {
    // Add returns what is needed to detach the handler; it is kept for OnDisable. The two ladders
    // have separate slots because either can be missing.
    if (_scriptable) _scriptableSubscription = _scriptable->UpgradedTyped.Add(&UsageUpgradeExample::LogScriptable);
    if (_mono) _monoSubscription = _mono->UpgradedTyped.Add(&UsageUpgradeExample::LogMono);
}

void UsageUpgradeExample::OnDisable() {
    _scriptableSubscription.Invoke();
    _monoSubscription.Invoke();
}

void UsageUpgradeExample::UpgradeScriptable() {
    // The range is left to the holder: ShopItem normalises the index when it is written.
    if (_scriptable) _scriptable->CurrentUpgradeIndex(_scriptable->CurrentUpgradeIndex() + 1);
}

void UsageUpgradeExample::UpgradeMono() {
    if (_mono) _mono->CurrentUpgradeIndex(_mono->CurrentUpgradeIndex() + 1);
}

void UsageUpgradeExample::BuyScriptable() {
    // The result is dropped, so a refused purchase passes without a message.
    if (auto item = ScriptableUpgrades.Get()) item->TryBuy();
}

void UsageUpgradeExample::VisitFields(platform::FieldVisitor& v) { v.Field("ScriptableUpgrades", ScriptableUpgrades.Path()); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::UsageUpgradeExample);
SQUAD_REGISTER_OPERATION(meta::UsageUpgradeExample, "UpgradeScriptable", &meta::UsageUpgradeExample::UpgradeScriptable);
SQUAD_REGISTER_OPERATION(meta::UsageUpgradeExample, "UpgradeMono", &meta::UsageUpgradeExample::UpgradeMono);
SQUAD_REGISTER_OPERATION(meta::UsageUpgradeExample, "BuyScriptable", &meta::UsageUpgradeExample::BuyScriptable);
