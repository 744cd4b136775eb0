#pragma once
// Feeds the primary pointer to the UI each frame (before Update): presses and releases over
// buttons and toggles click them, and hovering tells enter and exit handlers. Hover is updated
// in the frames where the pointer moves, presses or releases (before it first does, it is over
// nothing); UI that appears or goes away under a still pointer is entered or left at its next move.
// Add it with Engine::RequireSystem<UiSystem>().
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"

namespace platform {

class UiSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;

private:
    Vec2 lastPosition_{};
};

}  // namespace platform
