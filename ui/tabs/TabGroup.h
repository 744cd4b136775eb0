#pragma once
// Buttons that switch between panels: tab i shows panel i (`_elements[i]`) and hides the others.
// Unless `_isCanBeInactive`, one tab is always active: the first when the group starts, the last
// selected one (or the next) when the group is enabled with none active, and clicking the active
// tab deselects and selects it again. With `_isCanBeInactive`, clicking the active tab closes its
// panel and leaves every button idle.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabGroupElement.h"

namespace ui {

class TabGroup : public platform::Component {
public:
    std::vector<platform::Ref<TabButton>> _tabButtons;
    std::vector<platform::Ref<TabGroupElement>> _elements;  // the panel of tab i at index i
    platform::Ref<platform::SceneNode> _temp;                // kept for content; not used
    platform::Color _tabIdleColor = platform::Color::White();
    platform::Color _tabActiveColor = platform::Color::Red();
    bool _isCanBeInactive = false;

    // Makes `button` the active tab (see the rules above); none only deselects the active one.
    void OnTabSelected(TabButton* button);
    // The tab after the active one, or the first when none is active or the last is.
    void ShowNextTab();
    // The tab before the active one, wrapping to the last; nothing when none is active.
    void ShowPreviousTab();
    // A panel closed by itself: when it is the active tab's, no tab is active any more.
    void OnPanelClosed(TabGroupElement* panel);
    // Replaces the buttons and panels and joins every button to the group.
    void Init(std::vector<platform::Ref<TabButton>> buttons, std::vector<platform::Ref<TabGroupElement>> panels);

    TabButton* ActiveTab() const { return _activeTab.Get(); }
    TabButton* LastSelectedTab() const { return _lastSelectedTab.Get(); }
    platform::Color TabIdleColor() const { return _tabIdleColor; }
    platform::Color TabActiveColor() const { return _tabActiveColor; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    int IndexOfActive() const;
    TabGroupElement* Panel(int index) const;
    void InitButtons();

    platform::Ref<TabButton> _activeTab;
    platform::Ref<TabButton> _lastSelectedTab;
};

}  // namespace ui
