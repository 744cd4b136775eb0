#pragma once
// On the root of the game scene: called by the game-scene loading operation once the scene has
// loaded. Initialises the GameContext, then loads the level at the saved index.
#include "platform/core/Component.h"

namespace flow {

class GameContext;

class GameEnterPoint : public platform::Component {
public:
    void Init();
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<GameContext> _gameContext;
};

}  // namespace flow
