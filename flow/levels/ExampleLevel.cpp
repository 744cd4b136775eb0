#include "flow/levels/ExampleLevel.h"

#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

void ExampleLevel::Init(const LevelDataBase*) {
    // Never released: the sample keeps listening after the level is gone.
    framework::EventManager::Add(GameStatesEM::StartGame, framework::Action<>([] { platform::Log::Info("Start game?"); }));
}

SQUAD_REGISTER_COMPONENT(ExampleLevel);

}  // namespace flow
