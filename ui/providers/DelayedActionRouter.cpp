#include "ui/providers/DelayedActionRouter.h"

#include "platform/core/Routine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
platform::Routine CallAfter(float seconds, RootCallback callback) {
    co_await platform::Wait::Seconds(seconds);
    if (callback) callback();
}
}  // namespace

void DelayedActionRouter::Init(RootCallback onStarted, RootCallback onCompleted) {
    if (onStarted) onStarted();
    StartRoutine(CallAfter(_delay, std::move(onCompleted)));
}

void DelayedActionRouter::VisitFields(platform::FieldVisitor& v) { v.Field("_delay", _delay); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::DelayedActionRouter);
