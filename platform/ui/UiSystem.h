#pragma once
// Feeds the primary pointer to the UI each frame (before Update), so presses and releases over
// buttons and toggles click them. Add it with Engine::RequireSystem<UiSystem>().
#include "platform/core/Engine.h"

namespace platform {

class UiSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;
};

}  // namespace platform
