#pragma once
// A popup: modal UI opened over a screen (BaseScreen::OpenPopup). It shows its content through a
// root provider when it first starts, reports how it was closed, and pops its screen's stacks
// when it closes.
//
// Life: created and stacked by the screen (OnAwake runs then) → first start: `_root.TryShow`,
// raising Callbacks.Opened when the show ends, then OnStart → a close pops the screen's top
// entries and hides the root → Callbacks.Closed (and ClosedByDefault unless the close was
// internal) → the popup's node is destroyed.
//
// Concrete popups implement OnAwake and OnStart, and may use the timed calls of
// ExtendedComponent (InvokeAtTime, InvokeAtCondition), which stop with the popup.
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Signal.h"
#include "framework/routines/ExtendedComponent.h"
#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class BaseScreen;

class Popup : public framework::ExtendedComponent<> {
public:
    // What happened to the popup; the parameterless events are wired in content, the screen and
    // the caller add listeners at run time.
    struct StateEvents {
        platform::CallbackList Opened;
        platform::CallbackList Closed;
        platform::CallbackList ClosedByDefault;
        // A named exit was taken (CloseWithTransition); the argument is its name.
        framework::Signal<const std::string&> ClosedByCondition;
        // The names of this popup's named exits.
        std::vector<std::string> CloseCallbacks;

        void OnOpen() { Opened.Invoke(); }
        void OnClose() { Closed.Invoke(); }
        void VisitFields(platform::FieldVisitor& v);
    };

    Popup();

    StateEvents Callbacks;
    // The screen that opened this popup (set by the screen; BaseScreen::Instance when empty).
    platform::Ref<BaseScreen> ParentScreen;

    // Closes by default: Close(false).
    void Close();
    // The guarded close: only the first call acts; it closes quietly, then plays "Click".
    void Close(bool isInternalClose);
    // Closes without the guard and without a sound. Pops the screen's top entries, hides the
    // root, then raises Closed (and ClosedByDefault unless internal) and destroys the node.
    void CloseMute(bool isInternalClose);
    // Reports a named exit through Callbacks.ClosedByCondition; logs an error for a name not in
    // Callbacks.CloseCallbacks. Does not close: the listener decides.
    void CloseWithTransition(const std::string& transition);

    bool IsClosed() const { return _isClosed; }
    RootProvider* RootContent() const { return _root.get(); }

    void Awake() final;
    void Start() final;
    void VisitFields(platform::FieldVisitor& v) override;

    // Shows and hides the content; a new popup holds a TransformRoot.
    std::unique_ptr<RootProvider> _root;

protected:
    // Hooks of the concrete popups: OnAwake when the copy is created, OnStart when it first starts.
    virtual void OnAwake() = 0;
    virtual void OnStart() = 0;

private:
    void Finish(bool isInternalClose);

    bool _isClosed = false;
    bool _isTempOpen = false;
};

// A popup that the popup-flow graph opens only when it asks to be opened.
class PopupWithCondition : public Popup {
public:
    virtual bool IsOpen() const = 0;
};

}  // namespace ui
