#pragma once
// The older window system: named windows under one controller, each with a content node that is
// switched on when the window opens and off when it closes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ui {

class WindowObject : public platform::Component {
public:
    platform::Ref<platform::SceneNode> body;  // the window's content node

    // Stores `closeAction_`, activates `body`, then calls `endActiveAction` with this window.
    virtual void Activete(std::function<void(WindowObject&)> endActiveAction, std::function<void()> closeAction_);
    // The same, handing the window to `endActiveAction` as a T (not called when it is not one).
    template <class T>
    void Activete(std::function<void(T&)> endActiveAction, std::function<void()> closeAction_) {
        Activete(endActiveAction ? std::function<void(WindowObject&)>([endActiveAction](WindowObject& w) {
                     if (T* t = dynamic_cast<T*>(&w)) endActiveAction(*t);
                 })
                                 : std::function<void(WindowObject&)>(),
                 std::move(closeAction_));
    }
    // Calls the stored close action (if any), then deactivates `body`.
    void Deactivate();

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    std::function<void()> closeAction;
};

class WindowController : public platform::Component {
public:
    // The controller created last (null when it is gone).
    static WindowController* Instance();

    std::vector<platform::Ref<WindowObject>> windows;

    // Opens the first window whose node is named `name` (nothing when there is none).
    template <class T>
    void OpenWindow(const std::string& name, std::function<void(T&)> openAction, std::function<void()> closeAction) {
        if (WindowObject* window = Find(name)) window->Activete<T>(std::move(openAction), std::move(closeAction));
    }
    WindowObject* Find(const std::string& name) const;

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
