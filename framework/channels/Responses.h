#pragma once
// Editor-configured responses of listener components: a platform::CallbackList (a list of target
// and operation pairs wired in content, plus listeners added by code).
//
// A response that takes the event's value passes it to every wired call that takes an argument
// but was wired without one (such calls are wired in code: content files give every call its
// argument); a call wired with its own argument keeps it. Listeners added by code receive no
// value. Calls run in list order; an error of a call reaches the invoker.
#include "platform/reflect/CallbackList.h"

namespace framework {

using VoidResponseEvent = platform::CallbackList;
using BoolResponseEvent = platform::CallbackList;
using IntResponseEvent = platform::CallbackList;

void InvokeResponse(const platform::CallbackList& response, bool value);
void InvokeResponse(const platform::CallbackList& response, int value);

namespace integration {
using VoidResponseEvent = platform::CallbackList;
}  // namespace integration

}  // namespace framework
