#pragma once
// Visibility notifications of renderers: a component that implements IVisibilityReceiver and
// registers itself (usually in OnEnable) hears when the MeshRenderers of its node come into the
// main camera's view and when they all leave it. Visibility is the renderer's bounding sphere
// against the camera's view frustum, decided at the end of each frame after the cameras have
// moved, so headless runs and tests see the same notifications as the window.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

class Camera;
class Component;
class MeshRenderer;

class IVisibilityReceiver {
public:
    virtual ~IVisibilityReceiver() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class RendererVisibility : public EngineSystem {
public:
    // `receiver` must also be an IVisibilityReceiver. Starts invisible: the first frame that finds
    // a renderer of its node in view calls OnBecameVisible.
    static void Watch(Component& receiver);
    static void Unwatch(Component& receiver);
    // Whether the renderer's bounding sphere is in the camera's view (enabled and active only).
    static bool IsInView(const MeshRenderer& renderer, const Camera& camera);

    void OnPhase(FramePhase phase) override;
    int Order() const override { return 200; }  // after the cameras have been placed

private:
    struct Entry {
        Ref<Component> receiver;
        bool visible = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
