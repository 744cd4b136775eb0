/*
 * Runs the wired calls of a response one by one, resolving target and operation by name for each,
 * and then its code-added listeners.
 */
#include "framework/channels/Responses.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/reflect/Operations.h"

namespace framework {

namespace {

void InvokeWith(const platform::CallbackList& response, const platform::CallbackArg& value) {
    for (const platform::CallbackEntry& e : response.entries) {
        // Resolved just before its own call; a null target costs only this entry, not the rest.
        platform::Object* target = e.target.Get();
        if (!target) {
            platform::Log::Warning("CallbackList: target of '" + e.operation + "' is gone, skipped");
            continue;
        }
        const platform::OperationInfo* op = platform::Operations::Find(target, e.operation);
        if (!op) {
            platform::Log::Warning("CallbackList: no operation '" + e.operation + "' on " + target->Name() + ", skipped");
            continue;
        }
        // With an event value of 7, an entry without an argument passes 7 to an operation that
        // takes one, while an entry wired with 3 still passes 3.
        const bool dynamic = std::holds_alternative<std::monostate>(e.arg) && op->arg != platform::OperationArg::None;
        if (!op->call(target, dynamic ? value : e.arg))
            platform::Log::Warning("CallbackList: argument of '" + e.operation + "' does not fit, skipped");
    }
    response.InvokeListeners();
}

}  // namespace

void InvokeResponse(const platform::CallbackList& response, bool value) { InvokeWith(response, value); }
void InvokeResponse(const platform::CallbackList& response, int value) { InvokeWith(response, value); }

}  // namespace framework
