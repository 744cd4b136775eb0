/*
 * Keeps the registered cameras and directors and runs them once per frame, in the late stage only.
 * All cameras update before the first director runs, so each director is handed states computed in
 * this frame. The lists hold `Ref`s, and an entry counts only while its object is there and
 * active.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"

namespace platform {

namespace {
// Drops the entry of `object` and any entry whose object is gone.
template <class T>
void Erase(std::vector<Ref<T>>& list, T& object) {
    // Compares with the pointer of an object already destroyed too, so that a component can still
    // take itself out while it is being torn down.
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

namespace {
void CollectEnabled(const std::vector<Ref<VirtualCamera>>& cameras, std::vector<VirtualCamera*>& out) {
    out.clear();
    for (const auto& ref : cameras)
        if (VirtualCamera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) out.push_back(camera);
}
}  // namespace

std::vector<VirtualCamera*> CameraSystem::Cameras() const {
    std::vector<VirtualCamera*> out;
    CollectEnabled(cameras_, out);
    return out;
}

void CameraSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::LateStage) return;
    float dt = Engine::Current().Time().unscaledDeltaTime;
    CollectEnabled(cameras_, frameCameras_);
    for (VirtualCamera* camera : frameCameras_) camera->UpdateState(dt);
    // Each copied entry is checked again when its turn comes, so a director disabled by an earlier
    // one is skipped.
    frameDirectors_.assign(directors_.begin(), directors_.end());
    for (const auto& ref : frameDirectors_)
        if (CameraDirector* director = ref.Get(); director && director->IsActiveAndEnabled())
            director->Apply(frameCameras_, dt);
}

}  // namespace platform
