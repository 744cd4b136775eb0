/*
 * Holds one pair of callbacks until the animation events ask for them. Init stores the pair, then
 * OnStarted and OnCompleted each hand out their half once; a repeated event finds nothing to run.
 */
#include "ui/providers/AnimatedActionRouter.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void AnimatedActionRouter::Init(RootCallback onStarted, RootCallback onCompleted) {
    _started = std::move(onStarted);
    _completed = std::move(onCompleted);
    // Runs only after both callbacks are stored, so a start callback that leads straight to
    // OnCompleted still finds its partner.
    if (_callOnStarted) OnStarted();
}

void AnimatedActionRouter::OnStarted() {
    // Taken out and cleared before the call, so a callback that calls Init again keeps the new
    // pair. The explicit nullptr matters because a moved-from callable need not be empty.
    RootCallback started = std::move(_started);
    _started = nullptr;
    if (started) started();
}

void AnimatedActionRouter::OnCompleted() {
    RootCallback completed = std::move(_completed);
    _completed = nullptr;
    if (completed) completed();
}

void AnimatedActionRouter::OnDestroy() {
    // Pending callbacks are dropped without being run, so destruction does not report an end.
    _started = nullptr;
    _completed = nullptr;
}

void AnimatedActionRouter::VisitFields(platform::FieldVisitor& v) { v.Field("_callOnStarted", _callOnStarted); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::AnimatedActionRouter);
SQUAD_REGISTER_OPERATION(ui::AnimatedActionRouter, "OnStarted", &ui::AnimatedActionRouter::OnStarted);
SQUAD_REGISTER_OPERATION(ui::AnimatedActionRouter, "OnCompleted", &ui::AnimatedActionRouter::OnCompleted);
