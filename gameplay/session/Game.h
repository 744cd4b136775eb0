#pragma once
// The root of a gameplay scene. Gameplay components reach the world (and through it the current
// level) via Game::Instance(). Every frame it polls the debug keys: W wins the current level at
// once, then L loses it (both tested in that order in the same frame).
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class World;

class Game : public platform::Component {
public:
    // The live instance: set when the component is created (Awake), cleared when it is destroyed.
    static Game* Instance();

    // The world of this scene (a setting); null when unset.
    gameplay::World* World() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<gameplay::World> _world;
};

}  // namespace gameplay
