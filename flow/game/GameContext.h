#pragma once
// The game scene's context (level manager and flow handler) and the scene's entry point.
#include "flow/game/GameStatesManager.h"
#include "flow/levels/LevelManagerBase.h"
#include "meta/currency/InGameEarnedCurrency.h"
#include "platform/core/Component.h"

namespace flow {

class GameContext : public platform::Component {
public:
    // Set by Init (the last one initialised wins; never cleared).
    static GameContext* Instance() { return _instance.Get(); }

    // Instance = this; LevelManager()->Init(); GameStatesManager()->Init(LevelManager(), EarnedCurrency()).
    void Init();
    meta::InGameEarnedCurrency* EarnedCurrency() const { return _earnedCurrency.Get(); }
    LevelManagerBase* LevelManager() const { return _levelManager.Get(); }
    flow::GameStatesManager* GameStatesManager() const { return _gameStatesManager.Get(); }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    static inline platform::Ref<GameContext> _instance;
    platform::Ref<meta::InGameEarnedCurrency> _earnedCurrency;
    platform::Ref<flow::GameStatesManager> _gameStatesManager;
    platform::Ref<LevelManagerBase> _levelManager;
};

}  // namespace flow
