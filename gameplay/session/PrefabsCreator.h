#pragma once
// Holder of the effect templates that gameplay copies into the scene: the trail effect (SmellFX,
// dropped by the trail spawner), the unit-destruction effect (DestroyFX) and the effect of a unit
// losing hit points without dying (HitFX, optional).
//
// The burst and the trail marks come from pools (TakeEffect): one pool per template and parent,
// made on first demand. A taken effect is moved to its spot, activated and played from the start;
// a one-shot effect goes back to its pool, inactive, once its last particle is gone, and a looping
// one when given back (ReturnEffect). Free copies wait inactive under the pool's parent, so a
// parent holds every copy made for it, shown or not.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

class PrefabsCreator : public platform::Component {
public:
    // The live instance: set when created (Awake), cleared when destroyed.
    static PrefabsCreator* Instance();

    // Creates a copy of `source` as a child of `parent` (a root of the active scene when null),
    // then puts the copy at the world `position`. The copy belongs to `parent`'s subtree.
    static platform::SceneNode* CreateObjectInPosition(const platform::Template& source, platform::Vec3 position,
                                                       platform::SceneNode* parent);

    // A copy of `source` (an effect template: a ParticleEffect on its root) from the pool of that
    // template under `parent`, at the world `position`, active and playing. Null, with a warning,
    // when the template has no ParticleEffect on its root.
    platform::SceneNode* TakeEffect(const std::shared_ptr<platform::Template>& source, platform::Vec3 position,
                                    platform::SceneNode* parent);
    // Gives a taken effect back to its pool (deactivated); anything else is left alone.
    void ReturnEffect(platform::SceneNode& effect);

    // The templates (settings); null when unset or missing. A broken file throws ContentError.
    std::shared_ptr<platform::Template> SmellFX() const { return _smellFX.Get(); }
    std::shared_ptr<platform::Template> DestroyFX() const { return _destroyFX.Get(); }
    std::shared_ptr<platform::Template> HitFX() const { return _hitFX.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::AssetRef<platform::Template> _smellFX;
    platform::AssetRef<platform::Template> _destroyFX;
    platform::AssetRef<platform::Template> _hitFX;

    using EffectPool = framework::ObjectPool<platform::ParticleEffect>;
    struct TakenEffect {
        platform::Ref<platform::ParticleEffect> effect;
        EffectPool* pool = nullptr;
    };
    EffectPool& PoolFor(const std::shared_ptr<platform::Template>& source, platform::SceneNode* parent);
    struct PooledEffects {
        std::unique_ptr<EffectPool> pool;
        bool hasParent = false;  // made for a parent node (else for the active scene's roots)
    };
    // Pools by template name and parent node; a pool whose parent is gone is dropped.
    std::map<std::string, PooledEffects> _effectPools;
    std::vector<TakenEffect> _taken;
};

}  // namespace gameplay
