#pragma once
// Feeds the primary pointer to the UI each frame (before Update): presses and releases over
// buttons and toggles click them, and hovering tells enter and exit handlers. Hovering starts
// with the first pointer event (a move, a press or a release): before it the pointer is nowhere.
// Add it with Engine::RequireSystem<UiSystem>().
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"

namespace platform {

class UiSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;

private:
    bool pointerSeen_ = false;
    Vec2 lastPosition_{};
};

}  // namespace platform
