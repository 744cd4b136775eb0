#pragma once
// Popup states: open a popup template and move on when it closes by default ("OnClose") or
// takes a named exit ("ExitButtons <index>" of the first entry whose Target is the exit's name).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/reflect/AssetRef.h"
#include "ui/graph/StateMachineGraph.h"
#include "ui/screens/BaseScreen.h"

namespace ui {

template <class T>
class UIPopupNodeOf : public State {
public:
    platform::AssetRef<platform::Template> Prefab;
    StateTransition Show, OnClose;
    std::vector<PopupTransition> ExitButtons;

    ~UIPopupNodeOf() override { _transition.Invoke(); }  // a popup still open no longer calls in

    void VisitFields(platform::FieldVisitor& v) override {
        State::VisitFields(v);
        v.Field("Prefab", Prefab);
        v.Field("ExitButtons", ExitButtons);
    }
    void DeclarePorts(platform::PortSet& p) override {
        p.Input("Show");
        p.Output("OnClose");
        p.OutputList("ExitButtons", ExitButtons.size());
    }
    void Run() override { OpenPopup(); }

    // A named exit of the open popup; an exit without an entry is an argument error naming it.
    void TransitionCallback(const std::string& callback) {
        for (size_t i = 0; i < ExitButtons.size(); ++i)
            if (ExitButtons[i].Target == callback) {
                Complete(platform::PortSet::ListPortName("ExitButtons", i));
                return;
            }
        throw std::invalid_argument(callback);
    }

protected:
    void OpenPopup() {
        BaseScreen* screen = BaseScreen::Instance();
        std::shared_ptr<platform::Template> prefab = Prefab.Get();
        if (!screen || !prefab) {
            platform::Log::Error("popup node \"" + id + "\": " + (screen ? "no template " + Prefab.Path() : "no screen"));
            return;
        }
        // The popup may outlive this node (the graph asset goes with its engine's cache).
        std::weak_ptr<bool> alive = _alive;
        T* popup = screen->OpenPopup<T>(
            *prefab, nullptr,
            [this, alive] {
                if (alive.lock()) Complete("OnClose");
            },
            false, false);
        if (!popup) return;
        _instance = popup;
        _transition = popup->Callbacks.ClosedByCondition.Add([this](const std::string& name) { TransitionCallback(name); });
    }
    void OnEnded() override {
        if (_instance) _transition.Invoke();
    }

    platform::Ref<T> _instance;

private:
    framework::DisposeContainer _transition;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Any popup; its kind name in graph files is "UIPopupNode".
class UIPopupNode : public UIPopupNodeOf<Popup> {};

// Opens its popup only when the template asks to (PopupWithCondition::IsOpen), else completes at
// once through "DontAutoOpened".
class AutoOpenPopup : public UIPopupNodeOf<PopupWithCondition> {
public:
    StateTransition DontAutoOpened;
    void DeclarePorts(platform::PortSet& p) override {
        UIPopupNodeOf<PopupWithCondition>::DeclarePorts(p);
        p.Output("DontAutoOpened");
    }
    void Run() override;
};

}  // namespace ui
