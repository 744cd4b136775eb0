/*
 * Remembers the start popup that awoke last, so that other code can reach it through Instance().
 */
#include "ui/popups/StartGamePopup.h"

#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
platform::Ref<StartGamePopup> g_instance;
}  // namespace

StartGamePopup* StartGamePopup::Instance() { return g_instance.Get(); }

void StartGamePopup::OnAwake() { g_instance = this; }

void StartGamePopup::OnDestroy() {
    // A popup destroyed after a newer one awoke must not clear the newer one's entry.
    if (g_instance == this) g_instance.Reset();
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::StartGamePopup);
