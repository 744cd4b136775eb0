/*
 * Creates plain template copies and lends out pooled particle effects. TakeEffect picks the pool
 * for a template and parent, restarts the copy's effects and records the loan in `_taken`. Update
 * checks the loans and gives finished copies back through ReturnEffect, which callers may also use
 * to end an effect early. The records hold raw pool pointers, so a pool and its records must be
 * removed together.
 */
#include "gameplay/session/PrefabsCreator.h"

#include "gameplay/squad/BurstSquash.h"

#include "audio/SoundOnStart.h"
#include "framework/pooling/ComponentStorage.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
platform::Ref<PrefabsCreator> gInstance;
}

PrefabsCreator* PrefabsCreator::Instance() { return gInstance.Get(); }

// The copy belongs to no pool and has no loan record, so Update does not collect it.
platform::SceneNode* PrefabsCreator::CreateObjectInPosition(const platform::Template& source, platform::Vec3 position,
                                                            platform::SceneNode* parent) {
    platform::SceneNode* copy = platform::Instantiate(source, parent);
    copy->SetPosition(position);
    return copy;
}

PrefabsCreator::EffectPool& PrefabsCreator::PoolFor(const std::shared_ptr<platform::Template>& source,
                                                     platform::SceneNode* parent) {
    // A pool whose parent is gone (a level unloaded) goes, and with it the record of its copies.
    for (auto it = _effectPools.begin(); it != _effectPools.end();) {
        // Parent() is null both for a pool made without a parent and for one whose parent has
        // gone; `hasParent` tells them apart.
        if (!it->second.hasParent || it->second.pool->Parent()) {
            ++it;
            continue;
        }
        EffectPool* gone = it->second.pool.get();
        // Done before the erase below destroys the pool, as the records left behind would point to
        // freed memory.
        std::erase_if(_taken, [gone](const TakenEffect& taken) { return taken.pool == gone; });
        it = _effectPools.erase(it);
    }
    // A template "Hit" under a parent with id 42 gives "Hit@42", and without a parent "Hit@0".
    // Templates used under the same parent need distinct names, or they share a pool.
    const std::string key = source->Name() + "@" + std::to_string(parent ? parent->InstanceId() : 0);
    // Indexing creates an entry with a null pool on the first request, which is filled in below.
    PooledEffects& entry = _effectPools[key];
    entry.hasParent = parent != nullptr;
    std::unique_ptr<EffectPool>& pool = entry.pool;
    if (!pool) {
        pool = std::make_unique<EffectPool>();
        // Copies wait inactive; the effect on the root is found by its node when it is checked.
        pool->Initialize(parent, 0, std::shared_ptr<const platform::Template>(source), [](platform::ParticleEffect& fx) {
            fx.Node().SetActive(false);
            // Registers the copy so that ReturnEffect can get from its node back to the effect.
            framework::ComponentStorage::Add(fx);
        });
    }
    return *pool;
}

platform::SceneNode* PrefabsCreator::TakeEffect(const std::shared_ptr<platform::Template>& source, platform::Vec3 position,
                                                platform::SceneNode* parent) {
    if (!source) return nullptr;
    // The pool hands out the effect on the root, so one that sits only on a child does not
    // qualify.
    if (!source->Root().GetComponent<platform::ParticleEffect>()) {
        platform::Log::Warning("PrefabsCreator: " + source->Name() + " is no effect to pool", this);
        return nullptr;
    }
    EffectPool& pool = PoolFor(source, parent);
    platform::ParticleEffect& fx = pool.Get();
    platform::SceneNode& node = fx.Node();
    // Placed before it is activated, so whatever wakes with the node already finds it at its new
    // spot.
    node.SetPosition(position);
    node.SetActive(true);  // a new copy wakes here and plays on awake: start every effect over
    for (platform::ParticleEffect* effect : node.GetComponentsInChildren<platform::ParticleEffect>()) {
        // Effects without playOnAwake stay stopped until something else starts them.
        effect->Stop(true);
        if (effect->playOnAwake) effect->Play();
    }
    // A reused copy started long ago: its voice sounds again.
    if (auto* voice = node.GetComponent<audio::SoundOnStart>(); voice && voice->HasStarted()) voice->Start();
    // `pool` can be kept by address because the map holds it through a unique_ptr; adding other
    // pools does not move it.
    _taken.push_back({&fx, &pool});
    return &node;
}

void PrefabsCreator::ReturnEffect(platform::SceneNode& effect) {
    platform::ParticleEffect* fx = framework::ComponentStorage::GetElement<platform::ParticleEffect>(effect);
    for (size_t i = 0; i < _taken.size(); ++i) {
        // The null test matters: a record whose effect has been destroyed also yields null and
        // would otherwise match a node that has no registered effect.
        if (_taken[i].effect.Get() != fx || !fx) continue;
        EffectPool* pool = _taken[i].pool;
        // Removing the record first means a second return of the same copy finds nothing and
        // cannot put it into the pool twice.
        _taken.erase(_taken.begin() + static_cast<std::ptrdiff_t>(i));
        effect.SetActive(false);
        pool->Return(fx);
        return;
    }
}

void PrefabsCreator::Update() {
    // A one-shot effect is done when no effect on its node plays any more.
    for (size_t i = 0; i < _taken.size();) {
        platform::ParticleEffect* fx = _taken[i].effect.Get();
        // The copy was destroyed while on loan, so the record is dropped and nothing goes back to
        // the pool.
        if (!fx) {
            _taken.erase(_taken.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A looping effect counts as playing even when stopped, so its copy stays on loan until
        // ReturnEffect is called for it.
        bool playing = false;
        for (platform::ParticleEffect* effect : fx->Node().GetComponentsInChildren<platform::ParticleEffect>())
            playing = playing || effect->loop || effect->IsPlaying();
        // A squash before the burst: its particles have not started yet.
        if (const auto* squash = fx->Node().GetComponent<BurstSquash>(); squash && squash->Pending()) playing = true;
        if (playing) {
            ++i;
            continue;
        }
        // Has to remove record `i`, since the loop does not advance here and would otherwise test
        // the same one again.
        ReturnEffect(fx->Node());
    }
}

void PrefabsCreator::Awake() { gInstance = this; }

void PrefabsCreator::OnDestroy() {
    // If another creator has woken since, it holds the slot and keeps it.
    if (gInstance.GetEvenIfDestroyed() == this) gInstance.Reset();
}

void PrefabsCreator::VisitFields(platform::FieldVisitor& v) {
    v.Field("SmellFX", _smellFX);
    v.Field("DestroyFX", _destroyFX);
    v.Field("HitFX", _hitFX);
}

SQUAD_REGISTER_COMPONENT(PrefabsCreator);

}  // namespace gameplay
