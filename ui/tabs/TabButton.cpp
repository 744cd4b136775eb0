/*
 * Turns pointer events into editor-wired callbacks and background colours. A click goes to the
 * group, which calls Select or Deselect back on its buttons, so the group decides which tab is
 * active. Init must run first, because clicks and painting do nothing without a group.
 */
#include "ui/tabs/TabButton.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/tabs/TabGroup.h"

namespace ui {

void TabButton::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        // The listener holds a reference, not a raw pointer, so a click arriving after the tab is
        // gone does nothing.
        platform::Ref<TabButton> self = this;
        button->onClick.AddListener([self] {
            if (TabButton* tab = self.Get()) tab->OnPointerClick();
        });
    }
}

void TabButton::Init(TabGroup* tabGroup, int index) {
    _tabGroup = tabGroup;
    Index = index;
    Paint(false);
}

platform::Image* TabButton::Background() {
    if (!_background) _background = GetComponent<platform::Image>();
    return _background.Get();
}

void TabButton::Paint(bool active) {
    TabGroup* group = _tabGroup.Get();
    platform::Image* background = Background();
    if (group && background) background->color = active ? group->TabActiveColor() : group->TabIdleColor();
}

// Changes this button only; panels and the group's active tab change in TabGroup::OnTabSelected.
// Colour and flag are set before the event, so listeners see the new state.
void TabButton::Select() {
    Paint(true);
    _isSelected = true;
    _onTabSelected.Invoke();
}

void TabButton::Deselect() {
    Paint(false);
    _isSelected = false;
    _onTabDeselected.Invoke();
}

void TabButton::OnPointerEnter() { _onTabEnter.Invoke(); }

void TabButton::OnPointerExit() {
    // A selected tab stays silent here, so exit callbacks cannot undo its selected look.
    if (!_isSelected) _onTabExit.Invoke();
}

void TabButton::OnPointerClick() {
    if (TabGroup* group = _tabGroup.Get()) group->OnTabSelected(this);
}

void TabButton::VisitFields(platform::FieldVisitor& v) {
    v.Field("_root", _root);
    v.Field("_onTabEnter", _onTabEnter);
    v.Field("_onTabExit", _onTabExit);
    v.Field("_onTabSelected", _onTabSelected);
    v.Field("_onTabDeselected", _onTabDeselected);
    v.Field("_background", _background);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::TabButton);
SQUAD_REGISTER_OPERATION(ui::TabButton, "Select", &ui::TabButton::Select);
SQUAD_REGISTER_OPERATION(ui::TabButton, "Deselect", &ui::TabButton::Deselect);
