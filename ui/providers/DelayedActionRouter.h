#pragma once
// A router for content without animation events: the action starts at once and ends after
// `_delay` seconds of game time. Destroying the router drops the pending end.
#include "framework/routines/ExtendedComponent.h"
#include "ui/providers/IActionLifetimeRouter.h"

namespace ui {

class DelayedActionRouter : public framework::ExtendedComponent<>, public IActionLifetimeRouter {
public:
    float _delay = 0.2f;  // seconds of game time

    void Init(RootCallback onStarted, RootCallback onCompleted) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
