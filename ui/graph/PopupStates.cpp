/*
 * Registers the popup node kinds and decides whether an auto-open node opens its popup or passes
 * control straight on.
 */
#include "ui/graph/PopupStates.h"

namespace ui {

// The factory's `p` points to a unique_ptr<GraphNode>, which it fills with a new node.
SQUAD_DETAIL_REGISTRAR([] {
    platform::TypeRegistry::RegisterPolymorphic(typeid(platform::GraphNode), typeid(UIPopupNode), "UIPopupNode",
                                                [](void* p) {
                                                    *static_cast<std::unique_ptr<platform::GraphNode>*>(p) =
                                                        std::make_unique<UIPopupNode>();
                                                });
});
SQUAD_REGISTER_GRAPH_NODE(AutoOpenPopup);

void AutoOpenPopup::Run() {
    std::shared_ptr<platform::Template> prefab = Prefab.Get();
    // The condition is read from the template's root, before any popup is opened; a missing
    // template and a missing component both end in null.
    auto* popup = prefab ? prefab->Root().GetComponent<PopupWithCondition>() : nullptr;
    if (!popup) {
        platform::Log::Error("auto-open node \"" + id + "\": " + Prefab.Path() + " is not a popup with a condition");
        Complete("DontAutoOpened");
        return;
    }
    if (popup->IsOpen())
        OpenPopup();
    else
        Complete("DontAutoOpened");
}

}  // namespace ui
