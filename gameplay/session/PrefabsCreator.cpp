#include "gameplay/session/PrefabsCreator.h"

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
platform::Ref<PrefabsCreator> gInstance;
}

PrefabsCreator* PrefabsCreator::Instance() { return gInstance.Get(); }

platform::SceneNode* PrefabsCreator::CreateObjectInPosition(const platform::Template& source, platform::Vec3 position,
                                                            platform::SceneNode* parent) {
    platform::SceneNode* copy = platform::Instantiate(source, parent);
    copy->SetPosition(position);
    return copy;
}

void PrefabsCreator::Awake() { gInstance = this; }

void PrefabsCreator::OnDestroy() {
    if (gInstance.GetEvenIfDestroyed() == this) gInstance.Reset();
}

void PrefabsCreator::VisitFields(platform::FieldVisitor& v) {
    v.Field("SmellFX", _smellFX);
    v.Field("DestroyFX", _destroyFX);
    v.Field("HitFX", _hitFX);
}

SQUAD_REGISTER_COMPONENT(PrefabsCreator);

}  // namespace gameplay
