/*
 * Runs the start callback synchronously inside Init, skipping it when empty, and schedules the end
 * callback to follow after `_delay`.
 */
#include "ui/providers/DelayedActionRouter.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void DelayedActionRouter::Init(RootCallback onStarted, RootCallback onCompleted) {
    if (onStarted) onStarted();
    InvokeAtTime(_delay, std::move(onCompleted));
}

void DelayedActionRouter::VisitFields(platform::FieldVisitor& v) { v.Field("_delay", _delay); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::DelayedActionRouter);
