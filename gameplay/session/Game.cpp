#include "gameplay/session/Game.h"

#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
platform::Ref<Game> gInstance;
}

Game* Game::Instance() { return gInstance.Get(); }

gameplay::World* Game::World() const { return _world.Get(); }

void Game::Awake() { gInstance = this; }

void Game::OnDestroy() {
    if (gInstance.GetEvenIfDestroyed() == this) gInstance.Reset();
}

void Game::Update() {
    // Without a world or a current level the keys do nothing: there is nothing to end.
    gameplay::World* world = World();
    Level* level = world ? world->CurrentLevel() : nullptr;
    if (platform::Input::GetKeyDown(platform::Key::W) && level) level->WinLevel(0);
    if (platform::Input::GetKeyDown(platform::Key::L) && level) level->LoseLevel(0);
}

void Game::VisitFields(platform::FieldVisitor& v) { v.Field("World", _world); }

SQUAD_REGISTER_COMPONENT(Game);

}  // namespace gameplay
