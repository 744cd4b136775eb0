/*
 * Covers small screen helpers: selection of items within a context, windows opened by name, and
 * two ways of hiding content. Every test makes its own engine and scene nodes, and most results
 * are checked straight after the call, without stepping the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/providers/TransformRoot.h"
#include "ui/screens/Selection.h"
#include "ui/screens/UIBehaviour.h"
#include "ui/screens/ViewBase.h"
#include "ui/screens/WindowController.h"

using namespace platform;
using namespace ui;

namespace {

// Logs "+name" on selection and "-name" on deselection, so one list shows the order across items.
// The list is captured by reference and must outlive the item's events, while the name is copied
// because the argument may be a temporary.
SelectionItem* MakeItem(SceneNode* parent, const std::string& name, std::vector<std::string>& events) {
    auto* item = SceneNode::Create(name, parent)->AddComponent<SelectionItem>();
    item->Selected.AddListener([&events, name] { events.push_back("+" + name); });
    item->Deselected.AddListener([&events, name] { events.push_back("-" + name); });
    return item;
}

}  // namespace

TEST(Selection, SelectingAnItemDeselectsThePreviousOneReselectionIncluded) {
    Engine engine;
    SceneNode* list = SceneNode::Create("List");
    auto* context = list->AddComponent<SelectionContext>();
    std::vector<std::string> events;
    SceneNode* row = SceneNode::Create("Row", list);  // the context is found on an ancestor
    SelectionItem* a = MakeItem(row, "A", events);
    SelectionItem* b = MakeItem(row, "B", events);
    a->Select();
    b->Select();
    // Selecting the current item again is not ignored: it is deselected and selected once more,
    // which adds "-B" and "+B".
    b->Select();
    EXPECT_EQ((std::vector<std::string>{"+A", "-A", "+B", "-B", "+B"}), events);
    EXPECT_TRUE(context->PreviewSelected == b);
}

TEST(Selection, AnItemWithoutAContextWarnsAndIgnoresSelect) {
    Engine engine;
    LogCapture log;
    std::vector<std::string> events;
    SelectionItem* lonely = MakeItem(nullptr, "Lonely", events);
    // The warning is already there before Select is called, so the missing context is noticed when
    // the item is set up.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "у выбераемого айтема нету контекста"));
    lonely->Select();
    EXPECT_TRUE(events.empty());
}

TEST(Windows, OpenWindowActivatesTheNamedBodyAndDeactivateCallsTheCloseAction) {
    Engine engine;
    auto* controller = SceneNode::Create("Windows")->AddComponent<WindowController>();
    EXPECT_EQ(WindowController::Instance(), controller);
    std::vector<WindowObject*> windows;
    for (const char* name : {"Shop", "Settings"}) {
        SceneNode* node = SceneNode::Create(name, &controller->Node());
        auto* window = node->AddComponent<WindowObject>();
        SceneNode* body = SceneNode::Create("Body", node);
        // The bodies start hidden, so an active one can only be the result of OpenWindow.
        body->SetActive(false);
        window->body = body;
        controller->windows.emplace_back(window);
        windows.push_back(window);
    }
    int opened = 0, closed = 0;
    // The window is found by its node's name. The callback adds 1 only if it receives the second
    // window, so opening the wrong one leaves the count at 0.
    controller->OpenWindow<WindowObject>("Settings", [&](WindowObject& w) { opened += &w == windows[1]; },
                                         [&] { ++closed; });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(windows[1]->body->ActiveSelf());
    EXPECT_FALSE(windows[0]->body->ActiveSelf());
    windows[1]->Deactivate();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(windows[1]->body->ActiveSelf());
}

TEST(Visibility, UIBehaviourAndViewBaseShowAndHideTheirContent) {
    Engine engine;
    SceneNode* panel = SceneNode::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* behaviour = panel->AddComponent<UIBehaviour>();
    // This hides through the canvas group: alpha drops to 0 and raycasts are let through, so the
    // unseen panel can't block clicks.
    behaviour->SetActive(false);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
    behaviour->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->blocksRaycasts);

    SceneNode* content = SceneNode::Create("Content");
    auto* view = SceneNode::Create("View")->AddComponent<ViewBase>();
    auto root = std::make_unique<TransformRoot>();
    root->_root = content;
    view->Root = std::move(root);
    // The view works through its root instead, and the node switched off is the content, not the
    // view's own. The root has no effects, so the change is immediate.
    view->Disable();
    EXPECT_FALSE(content->ActiveSelf());
    view->Enable();
    EXPECT_TRUE(content->ActiveSelf());
}
