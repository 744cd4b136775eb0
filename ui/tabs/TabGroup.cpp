/*
 * Keeps one list of buttons and one of panels in step by index and routes tab changes through
 * OnTabSelected. InitButtons gives each button its list position, which later picks its panel. The
 * active tab drives next and previous, while the last selected one is remembered separately for
 * when the group is enabled again.
 */
#include "ui/tabs/TabGroup.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void TabGroup::Awake() { InitButtons(); }

void TabGroup::InitButtons() {
    for (size_t i = 0; i < _tabButtons.size(); ++i)
        if (TabButton* button = _tabButtons[i].Get()) button->Init(this, static_cast<int>(i));
}

void TabGroup::Init(std::vector<platform::Ref<TabButton>> buttons, std::vector<platform::Ref<TabGroupElement>> panels) {
    _tabButtons = std::move(buttons);
    _elements = std::move(panels);
    InitButtons();
}

void TabGroup::Start() {
    if (!_isCanBeInactive && !_tabButtons.empty()) OnTabSelected(_tabButtons.front().Get());
}

void TabGroup::OnEnable() {
    if (_isCanBeInactive || _activeTab) return;
    // OnPanelClosed clears the active tab but not this reference, so a group enabled again reopens
    // the tab used last. With none remembered, ShowNextTab starts at the first.
    if (TabButton* last = _lastSelectedTab.Get()) OnTabSelected(last);
    else ShowNextTab();
}

TabGroupElement* TabGroup::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(_elements.size())) return nullptr;
    return _elements[index].Get();
}

int TabGroup::IndexOfActive() const {
    for (size_t i = 0; i < _tabButtons.size(); ++i)
        if (_activeTab && _tabButtons[i] == _activeTab) return static_cast<int>(i);
    return -1;
}

void TabGroup::OnTabSelected(TabButton* button) {
    if (TabButton* active = _activeTab.Get()) active->Deselect();
    if (!button) return;
    // The Deselect above leaves _activeTab set, so this still recognises a click on the active
    // tab.
    if (_activeTab == button && _isCanBeInactive) {
        _activeTab.Reset();
        button->Deselect();
        if (TabGroupElement* panel = Panel(button->Index)) panel->Hide();
    } else {
        _activeTab = button;
        button->Select();
        _lastSelectedTab = button;
        // Matches by the button's Index; a tab with no panel at its index just hides the others.
        for (int i = 0; i < static_cast<int>(_elements.size()); ++i)
            if (TabGroupElement* panel = Panel(i)) {
                if (i == button->Index) panel->Show();
                else panel->Hide();
            }
    }
    // Covers buttons that were not active too, bringing them back to the idle colour; their
    // deselected events are raised as well.
    for (const auto& other : _tabButtons)
        if (TabButton* b = other.Get(); b && !(_activeTab && _activeTab == b)) b->Deselect();
}

void TabGroup::ShowNextTab() {
    if (_tabButtons.empty()) return;
    int active = IndexOfActive();
    // With three tabs, active 1 gives 2, active 2 wraps to 0, and -1 (none active) gives 0.
    int next = active < 0 || active + 1 >= static_cast<int>(_tabButtons.size()) ? 0 : active + 1;
    OnTabSelected(_tabButtons[next].Get());
}

void TabGroup::ShowPreviousTab() {
    if (_tabButtons.empty() || !_activeTab) return;
    int active = IndexOfActive();
    // With three tabs, active 2 gives 1 and active 0 wraps to 2.
    int previous = active <= 0 ? static_cast<int>(_tabButtons.size()) - 1 : active - 1;
    OnTabSelected(_tabButtons[previous].Get());
}

void TabGroup::OnPanelClosed(TabGroupElement* panel) {
    TabButton* active = _activeTab.Get();
    // A panel of another tab may close without touching the active one; only the active tab's own
    // panel clears it.
    if (!active || !panel || Panel(active->Index) != panel) return;
    active->Deselect();
    _activeTab.Reset();
}

void TabGroup::VisitFields(platform::FieldVisitor& v) {
    v.Field("_tabButtons", _tabButtons);
    v.Field("_elements", _elements);
    v.Field("_temp", _temp);
    v.Field("_tabIdleColor", _tabIdleColor);
    v.Field("_tabActiveColor", _tabActiveColor);
    v.Field("_isCanBeInactive", _isCanBeInactive);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::TabGroup);
SQUAD_REGISTER_OPERATION(ui::TabGroup, "ShowNextTab", &ui::TabGroup::ShowNextTab);
SQUAD_REGISTER_OPERATION(ui::TabGroup, "ShowPreviousTab", &ui::TabGroup::ShowPreviousTab);
