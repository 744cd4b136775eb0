/*
 * Each class ties the listener base to one value type, event asset type and response type, and
 * hands the received value to the response set up in the editor.
 */
#pragma once
// The concrete listener components of the general-purpose event assets.
#include "framework/channels/GameEventListenerBase.h"
#include "framework/channels/GameEvents.h"

namespace framework {

class BoolListener : public GameEventListenerBase<bool, BoolEvent, BoolResponseEvent> {
protected:
    void Respond(const bool& item) override { InvokeResponse(_editorEventResponse, item); }
};

class IntListener : public GameEventListenerBase<int, IntEvent, IntResponseEvent> {
protected:
    void Respond(const int& item) override { InvokeResponse(_editorEventResponse, item); }
};

class VoidListener : public GameEventListenerBase<Void, VoidEvent, VoidResponseEvent> {
protected:
    // The empty value has nothing to pass on, so the list is invoked directly.
    void Respond(const Void&) override { _editorEventResponse.Invoke(); }
};

}  // namespace framework
