#pragma once
// Throws a copy of `_projectile` from its node with `_velocity` every `_interval` seconds of game
// time (the first after `_firstDelay`), each copy destroyed `_lifetime` seconds after its throw.
// Its preview (a TrajectoryBase, usually a TrajectoryDisplay on the same node) is shown while the
// launcher is enabled and recomputed before every throw, so it shows the path the throw will take.
#include <vector>

#include "gameplay/trajectory/TrajectoryBase.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"

namespace gameplay {

class ProjectileLauncher : public platform::Component {
public:
    platform::AssetRef<platform::Template> _projectile;
    platform::Vec3 _velocity;
    float _firstDelay = 0.5f;
    float _interval = 2.5f;
    float _lifetime = 4;
    platform::Ref<TrajectoryBase> _preview;

    int Thrown() const { return _thrown; }
    // Throws one copy now; the copy, or null without a projectile.
    platform::SceneNode* Throw();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Routine Run();
    platform::Routine DestroyLater(platform::Ref<platform::SceneNode> node);
    int _thrown = 0;
};

}  // namespace gameplay
