#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"

namespace platform {

namespace {
// Drops the entry of `object` and any entry whose object is gone.
template <class T>
void Erase(std::vector<Ref<T>>& list, T& object) {
    std::erase_if(list, [&](const Ref<T>& r) {
        T* t = r.GetEvenIfDestroyed();
        return t == &object || t == nullptr;
    });
}
}  // namespace

void CameraSystem::Add(VirtualCamera& camera) { cameras_.emplace_back(&camera); }
void CameraSystem::Add(CameraDirector& director) { directors_.emplace_back(&director); }
void CameraSystem::Remove(VirtualCamera& camera) { Erase(cameras_, camera); }
void CameraSystem::Remove(CameraDirector& director) { Erase(directors_, director); }

std::vector<VirtualCamera*> CameraSystem::Cameras() const {
    std::vector<VirtualCamera*> out;
    for (const auto& ref : cameras_)
        if (VirtualCamera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) out.push_back(camera);
    return out;
}

void CameraSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::LateStage) return;
    float dt = Engine::Current().Time().unscaledDeltaTime;
    std::vector<VirtualCamera*> cameras = Cameras();
    for (VirtualCamera* camera : cameras) camera->UpdateState(dt);
    std::vector<Ref<CameraDirector>> directors = directors_;  // a director may disable another
    for (const auto& ref : directors)
        if (CameraDirector* director = ref.Get(); director && director->IsActiveAndEnabled()) director->Apply(cameras, dt);
}

}  // namespace platform
