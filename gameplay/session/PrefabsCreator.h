#pragma once
// Holder of the effect templates that gameplay copies into the scene: the trail effect (SmellFX,
// dropped by the trail spawner), the unit-destruction effect (DestroyFX) and the effect of a unit
// losing hit points without dying (HitFX, optional).
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class PrefabsCreator : public platform::Component {
public:
    // The live instance: set when created (Awake), cleared when destroyed.
    static PrefabsCreator* Instance();

    // Creates a copy of `source` as a child of `parent` (a root of the active scene when null),
    // then puts the copy at the world `position`. The copy belongs to `parent`'s subtree.
    static platform::SceneNode* CreateObjectInPosition(const platform::Template& source, platform::Vec3 position,
                                                       platform::SceneNode* parent);

    // The templates (settings); null when unset or missing. A broken file throws ContentError.
    std::shared_ptr<platform::Template> SmellFX() const { return _smellFX.Get(); }
    std::shared_ptr<platform::Template> DestroyFX() const { return _destroyFX.Get(); }
    std::shared_ptr<platform::Template> HitFX() const { return _hitFX.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::AssetRef<platform::Template> _smellFX;
    platform::AssetRef<platform::Template> _destroyFX;
    platform::AssetRef<platform::Template> _hitFX;
};

}  // namespace gameplay
