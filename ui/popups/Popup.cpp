/*
 * Drives a popup from first show to destruction. Start shows the root and calls the OnStart hook;
 * the Close overloads lead to CloseMute, which pops the screen and hides the root, and Finish then
 * reports the close and destroys the node. Showing and hiding report back through callbacks, so
 * the later steps wait for the root.
 */
#include "ui/popups/Popup.h"

#include <algorithm>

#include "audio/SoundPlayer.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/providers/TransformRoot.h"
#include "ui/screens/BaseScreen.h"

namespace ui {

// ClosedByCondition is absent because its listeners are added only at run time.
void Popup::StateEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("Opened", Opened);
    v.Field("Closed", Closed);
    v.Field("ClosedByDefault", ClosedByDefault);
    v.Field("CloseCallbacks", CloseCallbacks);
}

Popup::Popup() : _root(std::make_unique<TransformRoot>()) {}

void Popup::Awake() { OnAwake(); }

void Popup::Start() {
    if (_root) {
        // The callback may outlive the popup, so it holds a Ref and tests it before use.
        platform::Ref<Popup> self = this;
        // On a root that is already visible nothing happens: Opened is never raised.
        _root->TryShow([self] {
            if (self) self->Callbacks.OnOpen();
        });
        OnStart();
    } else {
        Callbacks.OnOpen();
        OnStart();
        platform::Log::Error("root provider equal null", this);
    }
}

void Popup::Close() { Close(false); }

void Popup::Close(bool isInternalClose) {
    if (_isClosed) return;
    // Set before the work starts, so a listener that calls Close again during the close returns at
    // once.
    _isClosed = true;
    CloseMute(isInternalClose);
    audio::SoundPlayer::PlaySoundFx("Click");
}

void Popup::CloseMute(bool isInternalClose) {
    BaseScreen* screen = ParentScreen.Get();
    if (!screen) screen = BaseScreen::Instance();
    // This pops whatever is on top, so popups should be closed from the topmost down.
    if (screen) screen->ClosePopup();
    if (_root) {
        platform::Ref<Popup> self = this;
        // On a root that is already hidden nothing happens: the popup is never finished.
        _root->TryHide([self, isInternalClose] {
            if (self) self->Finish(isInternalClose);
        });
    } else {
        Finish(isInternalClose);
    }
}

void Popup::Finish(bool isInternalClose) {
    // Listeners run before the node is destroyed. Close(true) raises Closed alone; Close() raises
    // Closed, then ClosedByDefault.
    Callbacks.OnClose();
    if (!isInternalClose) Callbacks.ClosedByDefault.Invoke();
    Node().Destroy();
}

void Popup::CloseWithTransition(const std::string& transition) {
    const auto& exits = Callbacks.CloseCallbacks;
    // An unknown name is only logged; the signal below is still raised with it.
    if (std::find(exits.begin(), exits.end(), transition) == exits.end())
        platform::Log::Error(transition + " not found in the popup", this);
    if (Callbacks.ClosedByCondition.HasHandlers()) Callbacks.ClosedByCondition.Invoke(transition);
}

void Popup::VisitFields(platform::FieldVisitor& v) {
    v.Field("_root", _root);
    v.Field("Callbacks", Callbacks);
}

}  // namespace ui

// The cast picks the overload without arguments, as Close is overloaded.
SQUAD_REGISTER_OPERATION(ui::Popup, "Close", static_cast<void (ui::Popup::*)()>(&ui::Popup::Close));
SQUAD_REGISTER_OPERATION(ui::Popup, "CloseMute", &ui::Popup::CloseMute);
SQUAD_REGISTER_OPERATION(ui::Popup, "CloseWithTransition", &ui::Popup::CloseWithTransition);
