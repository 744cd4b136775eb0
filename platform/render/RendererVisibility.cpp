/*
 * Tells watching components when their node's renderers enter or leave the main camera's view.
 * Watch and Unwatch edit a list of handles, each with its last known visibility; at the end of the
 * frame OnPhase recomputes visibility with IsInView and notifies only the receivers whose state
 * changed.
 */
#include "platform/render/RendererVisibility.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void RendererVisibility::Watch(Component& receiver) {
    if (!dynamic_cast<IVisibilityReceiver*>(&receiver)) return;
    auto& self = Engine::Current().RequireSystem<RendererVisibility>();
    // Watching twice keeps the first entry and its visibility, so no notification is repeated.
    for (const Entry& e : self.entries_)
        if (e.receiver.Get() == &receiver) return;
    self.entries_.push_back({Ref<Component>(&receiver), false});
}

void RendererVisibility::Unwatch(Component& receiver) {
    // Tolerates a missing engine or system, so a component can call it during teardown. No
    // OnBecameInvisible is sent.
    if (!Engine::HasCurrent()) return;
    auto* self = Engine::Current().GetSystem<RendererVisibility>();
    if (!self) return;
    std::erase_if(self->entries_, [&](const Entry& e) { return e.receiver.Get() == &receiver; });
}

bool RendererVisibility::IsInView(const MeshRenderer& renderer, const Camera& camera) {
    if (!renderer.IsVisible()) return false;
    const SceneNode& node = renderer.Node();
    const Vec3 scale = node.LossyScale();
    const Vec3 extent{renderer.size.x * scale.x, renderer.size.y * scale.y, renderer.size.z * scale.z};
    // Half the diagonal of the scaled box, so the sphere encloses it: a unit cube scaled by 2 gets
    // about 1.73. A box just outside the view can therefore still count as in view.
    const float radius = 0.5f * extent.Magnitude();
    const SceneNode& eye = camera.Node();
    // The sphere's centre in the camera's axes (its scale ignored, as the camera ignores it).
    const Vec3 p = eye.Rotation().Inverse() * (node.TransformPoint(renderer.center) - eye.Position());
    if (p.z < camera.nearClipPlane - radius || p.z > camera.farClipPlane + radius) return false;
    const float halfV = camera.fieldOfView * 0.5f * 3.14159265f / 180.0f;
    // The aspect ratio scales the tangent, not the angle: 30 degrees at 16:9 becomes about 45.7,
    // not 53.
    const float halfH = std::atan(std::tan(halfV) * camera.Aspect());
    // Distance of the centre outside each side plane through the eye.
    auto outside = [&](float across, float half) { return std::fabs(across) * std::cos(half) - p.z * std::sin(half); };
    // At half angle 30 degrees, depth 10 and offset 7, the centre lies 7 * 0.866 - 10 * 0.5 = 1.06
    // outside, so a radius of 1.06 or more still touches the view.
    return outside(p.y, halfV) <= radius && outside(p.x, halfH) <= radius;
}

void RendererVisibility::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameEnd) return;
    // Must come before the walk, which dereferences each receiver unchecked.
    std::erase_if(entries_, [](const Entry& e) { return !e.receiver; });
    const Camera* camera = Camera::Main();
    std::vector<Entry*> changed;
    for (Entry& e : entries_) {
        Component* receiver = e.receiver.Get();
        bool visible = false;
        // Without a main camera everything counts as invisible, so receivers seen before are told
        // they left.
        if (camera)
            for (const MeshRenderer* r : receiver->Node().GetComponents<MeshRenderer>())
                if (IsInView(*r, *camera)) {
                    visible = true;
                    break;
                }
        if (visible != e.visible) {
            e.visible = visible;
            changed.push_back(&e);
        }
    }
    // A notification may watch or unwatch: the calls go out after the walk, from handles.
    std::vector<std::pair<Ref<Component>, bool>> calls;
    for (Entry* e : changed) calls.emplace_back(e->receiver, e->visible);
    for (auto& [ref, visible] : calls) {
        Component* c = ref.Get();
        // An earlier notification in this loop may have destroyed this receiver.
        if (!c) continue;
        auto* receiver = dynamic_cast<IVisibilityReceiver*>(c);
        if (visible)
            receiver->OnBecameVisible();
        else
            receiver->OnBecameInvisible();
    }
}

}  // namespace platform
