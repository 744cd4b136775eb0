/*
 * Finds windows by node name and switches their content on and off. Awake publishes the controller
 * through one shared reference, and a window keeps its caller's close action from Activete until
 * Deactivate runs it.
 */
#include "ui/screens/WindowController.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
platform::Ref<WindowController> g_instance;
}  // namespace

void WindowObject::Activete(std::function<void(WindowObject&)> endActiveAction, std::function<void()> closeAction_) {
    // Stored before the callback below, so a callback that closes the window at once runs the new
    // close action, not the previous one.
    closeAction = std::move(closeAction_);
    if (platform::SceneNode* node = body.Get()) node->SetActive(true);
    if (endActiveAction) endActiveAction(*this);
}

void WindowObject::Deactivate() {
    if (closeAction) closeAction();
    if (platform::SceneNode* node = body.Get()) node->SetActive(false);
}

void WindowObject::VisitFields(platform::FieldVisitor& v) { v.Field("body", body); }

WindowController* WindowController::Instance() { return g_instance.Get(); }

void WindowController::Awake() { g_instance = this; }

WindowObject* WindowController::Find(const std::string& name) const {
    // Empty references are skipped; of two windows with the same name, only the earlier is
    // reachable.
    for (const auto& window : windows)
        if (WindowObject* w = window.Get(); w && w->Node().Name() == name) return w;
    return nullptr;
}

void WindowController::VisitFields(platform::FieldVisitor& v) { v.Field("windows", windows); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::WindowObject);
SQUAD_REGISTER_COMPONENT(ui::WindowController);
SQUAD_REGISTER_OPERATION(ui::WindowObject, "Deactivate", &ui::WindowObject::Deactivate);
