#pragma once
// One button of a tab group. It paints its background (the image on its node, looked up on first
// use) in the group's idle or active colour and raises editor-wired events: on pointer enter, on
// pointer exit (only while not selected), when selected and when deselected (even when it was
// not selected). A click selects it through its group; a platform Button on the same node routes
// its clicks here. Enter and exit come from the UI's hover tracking (mouse in the window, `move`
// actions of input scripts) while the pointer is over the tab's graphic or its children.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/providers/RootProvider.h"

namespace platform {
class Image;
}

namespace ui {

class TabGroup;

class TabButton : public platform::Component, public platform::IPointerEnterHandler, public platform::IPointerExitHandler {
public:
    std::unique_ptr<RootProvider> _root;  // kept for content; not used
    platform::CallbackList _onTabEnter;
    platform::CallbackList _onTabExit;
    platform::CallbackList _onTabSelected;
    platform::CallbackList _onTabDeselected;
    int Index = 0;  // position in the group

    // Joins `tabGroup` at `index` and paints the idle colour.
    void Init(TabGroup* tabGroup, int index);
    void Select();
    void Deselect();
    bool IsSelected() const { return _isSelected; }
    TabGroup* Group() const { return _tabGroup.Get(); }
    platform::Image* Background();

    // Pointer notifications (the UI's hover tracking, or a Button on the node for the click).
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerClick();

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void Paint(bool active);

    platform::Ref<platform::Image> _background;
    bool _isSelected = false;
    platform::Ref<TabGroup> _tabGroup;
};

}  // namespace ui
