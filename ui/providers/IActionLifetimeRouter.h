#pragma once
// Reports the start and the end of an action played by content (an animation, a delay), so that
// an AnimatorRoot knows when to fire its trigger and when its transition is over.
#include "ui/providers/IRootProvider.h"

namespace ui {

class IActionLifetimeRouter {
public:
    virtual ~IActionLifetimeRouter() = default;
    // Replaces the pending callbacks: `onStarted` when the action starts, `onCompleted` when it
    // ends. Either may be empty.
    virtual void Init(RootCallback onStarted, RootCallback onCompleted) = 0;
};

}  // namespace ui
