/*
 * Builds the node that carries each SoundFx, bare or copied from a template, and hands back the
 * component on it.
 */
#include "audio/SoundFactory.h"

#include "framework/config/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

namespace audio {

SoundFx* SoundFactory::Create(const platform::Template* prefab) {
    if (!prefab) {
        platform::SceneNode* node = platform::SceneNode::Create("SoundFx");
        return node->AddComponent<SoundFx>();
    }
    platform::SceneNode* node = platform::Instantiate(*prefab);
    if (SoundFx* fx = node->GetComponent<SoundFx>()) return fx;
    platform::Log::Error("Template " + prefab->Name() + " has no SoundFx");
    // The copy already exists by now, so it is removed before null is returned; otherwise each
    // failed call would leave a stray node.
    node->Destroy();
    return nullptr;
}

SoundFx* SoundPool::Create(const platform::Template*) { throw framework::NotImplementedError("SoundPool.Create is not implemented"); }

}  // namespace audio
