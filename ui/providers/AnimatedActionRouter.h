#pragma once
// A router driven by the content's animation events: the show and hide clips call OnStarted()
// and OnCompleted() (operations "OnStarted", "OnCompleted" for callback lists). Each callback of
// one Init runs at most once; a second Init before the end keeps only the second pair.
#include "platform/core/Component.h"
#include "ui/providers/IActionLifetimeRouter.h"

namespace ui {

class AnimatedActionRouter : public platform::Component, public IActionLifetimeRouter {
public:
    bool _callOnStarted = true;  // call OnStarted() right in Init

    void Init(RootCallback onStarted, RootCallback onCompleted) override;
    void OnStarted();
    void OnCompleted();

    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    RootCallback _started;
    RootCallback _completed;
};

}  // namespace ui
