// Scene selection by pointer presses, the two selectors, the responses and the selection contexts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/physics/PhysicsFixture.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/input/EventInputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"
#include "sensing/selection/RayProviders.h"
#include "sensing/selection/Responses.h"
#include "sensing/selection/SelectionContexts.h"
#include "sensing/selection/SelectionManager.h"
#include "sensing/selection/Selectors.h"
#include "ui/providers/TransformRoot.h"

namespace {

using namespace physics_test;
using namespace sensing;

// A selector that selects whatever the test says, and a response that records its calls.
class ScriptedSelector : public Component, public ISelector {
public:
    // The ray is ignored; the count shows whether the manager consulted the selector at all.
    void Check(const Ray&) override { ++checks; }
    SceneNode* GetSelection() override { return next; }
    // Set by the test before a press; null plays the part of empty space.
    SceneNode* next = nullptr;
    int checks = 0;
};

class RecordingResponse : public Component, public ISelectionResponse {
public:
    void OnSelect(SceneNode& n) override { calls.push_back("select " + n.Name()); }
    void OnDeselect(SceneNode& n) override { calls.push_back("deselect " + n.Name()); }
    // Both kinds of call go into one list, so the order of deselecting and selecting can be
    // checked too.
    std::vector<std::string> calls;
};

class SelectionTest : public PhysicsFixture {
protected:
    SelectionTest() {
        // The raw pointer is taken before the move, since source is null afterwards. It lets the
        // test inject events into an input source that now belongs to the input system.
        auto source = std::make_unique<EventInputSource>();
        input = source.get();
        engine.AddSystem<InputSystem>(std::move(source));
    }
    // One press and release of the primary pointer at window pixels (x, y).
    void Press(float x = 540, float y = 960) {
        // A frame runs after the press and another after the release, so the two are processed
        // apart and the manager has reacted by the time Press() returns. The default position is
        // the middle of the window.
        input->PointerDown(x, y);
        Frames(1);
        input->PointerUp(x, y);
        Frames(1);
    }
    // Builds a manager node with a ray provider, a scripted selector and a recording response, and
    // hands the last two back through the reference parameters. Both manager events are written to
    // the fixture's list.
    SelectionManager* Manager(ScriptedSelector*& selector, RecordingResponse*& response) {
        SceneNode* n = SceneNode::Create("Selection");
        // The node stays inactive while it is assembled, so the manager becomes active only when
        // its sibling components and the listeners are in place.
        n->SetActive(false);
        n->AddComponent<MouseScreenRayProvider>();
        selector = n->AddComponent<ScriptedSelector>();
        response = n->AddComponent<RecordingResponse>();
        auto* manager = n->AddComponent<SelectionManager>();
        manager->_events._onSelected.AddListener([this] { events.push_back("selected"); });
        manager->_events._onSelectionEmpty.AddListener([this] { events.push_back("empty"); });
        n->SetActive(true);
        return manager;
    }
    EventInputSource* input = nullptr;
    std::vector<std::string> events;
};

TEST_F(SelectionTest, PressesSwitchTheSelectionAndRaiseTheMatchingEvent) {
    ScriptedSelector* selector;
    RecordingResponse* response;
    SelectionManager* manager = Manager(selector, response);
    SceneNode* a = SceneNode::Create("A");
    SceneNode* b = SceneNode::Create("B");

    Frames(3);  // no press: nothing is checked
    EXPECT_EQ(selector->checks, 0);
    Press();
    // An empty press raises the empty event each time, even with nothing selected, but the
    // response stays silent because there is no object to deselect.
    Press();  // empty space twice with nothing selected
    EXPECT_EQ(events, (std::vector<std::string>{"empty", "empty"}));
    EXPECT_TRUE(response->calls.empty());

    selector->next = a;
    Press();
    Press();  // the same object again: nothing
    EXPECT_EQ(response->calls, (std::vector<std::string>{"select A"}));
    // Two empty events and one selected event: the repeated press on A added none.
    EXPECT_EQ(events.size(), 3u);

    selector->next = b;
    Press();
    // The old object is deselected before the new one is selected, so a response never sees two
    // selected at once.
    EXPECT_EQ(response->calls, (std::vector<std::string>{"select A", "deselect A", "select B"}));
    EXPECT_EQ(events.back(), "selected");
    EXPECT_EQ(manager->CurrentSelection(), b);

    selector->next = nullptr;
    // Hitting nothing drops the current selection: B is deselected and the manager reports null.
    Press();
    EXPECT_EQ(response->calls.back(), "deselect B");
    EXPECT_EQ(events.back(), "empty");
    EXPECT_EQ(manager->CurrentSelection(), nullptr);
}

TEST_F(SelectionTest, TagSelectorTakesTaggedHitsAndTheBodyNodeOfCompoundColliders) {
    SceneNode::Create("Cam")->AddComponent<Camera>();
    SceneNode* tagged = Box("Tagged", {0, 0, 10}, {1, 1, 1});
    tagged->SetTag("Selectable");
    RayCastBasedTagSelector selector;
    EXPECT_EQ(selector._selectableTag, "Selectable");
    Ray ahead = Ray::Make({0, 0, 0}, {0, 0, 1});
    selector.Check(ahead);
    // A plain component outside a node: only Check/GetSelection are used.
    EXPECT_EQ(selector.GetSelection(), tagged);

    // The box is still hit by the same ray, but without the tag the check replaces the earlier
    // selection with null rather than keeping it.
    tagged->SetTag("Untagged");
    selector.Check(ahead);
    EXPECT_EQ(selector.GetSelection(), nullptr);

    SceneNode* body = SceneNode::Create("Body");
    body->SetPosition({3, 0, 0});
    body->SetTag("Selectable");
    // A kinematic body is not moved by gravity, so it stays in line with the ray during the frame
    // that runs below.
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneNode* part = Box("Part", {3, 0, 6}, {1, 1, 1});
    // The collider sits on Part and the tag on Body. Reparenting keeps the world position, so the
    // ray along x = 3 still meets the part at z = 6, and the selection is the body's node, not the
    // part.
    part->SetParent(body);
    Frames(1);
    selector.Check(Ray::Make({3, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(selector.GetSelection(), body);
    selector.Check(Ray::Make({0, 0, 0}, {0, 1, 0}));  // nothing there
    EXPECT_EQ(selector.GetSelection(), nullptr);
}

TEST_F(SelectionTest, TagSelectorThroughTheCameraDeselectsWhenTheHitIsUntagged) {
    SceneNode::Create("Cam")->AddComponent<Camera>();
    SceneNode* tagged = Box("Crate", {0, 0, 10}, {2, 2, 2});
    tagged->SetTag("Selectable");
    SceneNode* wall = Box("Wall", {5, 0, 10}, {2, 2, 2});
    SceneNode* n = SceneNode::Create("Selection");
    // Kept inactive until all four components are present, as the manager works with the others on
    // its node.
    n->SetActive(false);
    n->AddComponent<MouseScreenRayProvider>()->Reset();
    n->AddComponent<RayCastBasedTagSelector>();
    n->AddComponent<DebugSelectionResponse>();
    n->AddComponent<SelectionManager>();
    n->SetActive(true);
    LogCapture log;
    Press();  // the screen centre: the crate
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Crate selected"));
    Camera* cam = Camera::Main();
    Vec3 onWall = cam->WorldToScreenPoint(wall->Position());
    // Screen points count y from the bottom while pointer events count it from the top, hence the
    // flip.
    Press(onWall.x, static_cast<float>(cam->PixelHeight()) - onWall.y);
    // A hit on an untagged object is treated like empty space: the crate is let go and the wall is
    // not selected.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Crate deselected"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Wall selected"));
}

TEST_F(SelectionTest, ResponsiveSelectorPicksTheMostDirectAboveTheThreshold) {
    auto at = [&](const char* name, float dot) {
        // A point at unit distance whose direction has the given dot product with +z.
        SceneNode* n = SceneNode::Create(name);
        // x follows from the unit length: for a dot product of 0.98 it is sqrt(1 - 0.9604), about
        // 0.199.
        n->SetPosition({std::sqrt(1 - dot * dot), 0, dot});
        return n->AddComponent<Selectable>();
    };
    ResponsiveSelector selector;
    EXPECT_FLOAT_EQ(selector._threshold, 0.97f);
    Selectable* first = at("First", 0.98f);
    Selectable* second = at("Second", 0.99f);
    Selectable* behindOrigin = at("Behind", -1);
    // The order of this list matters, since it settles ties.
    selector._selectables = {first, second, behindOrigin};
    Ray ray{{0, 0, 0}, {0, 0, 3}};  // not unit length: normalised first
    selector.Check(ray);
    // Both 0.98 and 0.99 pass the threshold of 0.97; the higher value wins although it comes later
    // in the list.
    EXPECT_EQ(selector.GetSelection(), &second->Node());
    // The look value is written to the candidates that lose as well, here -1 for the one directly
    // opposite the ray.
    EXPECT_NEAR(behindOrigin->LookPercentage, -1, 1e-5f);

    // Both move to a dot product of 0.96, mirrored left and right. That is under 0.97, so nothing
    // is selected, yet the look values are still refreshed.
    first->Node().SetPosition({std::sqrt(1 - 0.96f * 0.96f), 0, 0.96f});
    second->Node().SetPosition({-std::sqrt(1 - 0.96f * 0.96f), 0, 0.96f});
    selector.Check(ray);
    EXPECT_EQ(selector.GetSelection(), nullptr);
    EXPECT_NEAR(first->LookPercentage, 0.96f, 1e-5f);
    EXPECT_NEAR(second->LookPercentage, 0.96f, 1e-5f);

    selector._threshold = 0.9f;  // equal values: the earlier one wins
    selector.Check(ray);
    EXPECT_EQ(selector.GetSelection(), &first->Node());
}

TEST_F(SelectionTest, OutlinesStartOffAndFollowTheSelection) {
    SceneNode* crate = SceneNode::Create("Crate");
    // The outline sits on a child, so the saver on the crate has to look below its own node to
    // find it.
    SceneNode* look = SceneNode::Create("Look", crate);
    auto* outline = look->AddComponent<Outline>();
    crate->SetActive(false);
    auto* saver = crate->AddComponent<OutlineSaver>();
    saver->Reset();
    crate->SetActive(true);
    ASSERT_EQ(saver->Outline(), outline);
    // Once the crate is active and a frame has run, the outline must be off without any response
    // having been called.
    Frames(1);
    EXPECT_FALSE(outline->Enabled());
    // The response keeps no outline of its own; it reaches the right one through the saver on the
    // node it is given, so one response can serve many objects.
    OutlineSelectionResponse response;
    response.OnSelect(*crate);
    EXPECT_TRUE(outline->Enabled());
    response.OnDeselect(*crate);
    EXPECT_FALSE(outline->Enabled());
    SceneNode* plain = SceneNode::Create("Plain");
    response.OnSelect(*plain);  // no saver: ignored
}

TEST_F(SelectionTest, UIContextDeselectsThePreviousItemAndReselectingRaisesBoth) {
    SceneNode* panel = SceneNode::Create("Panel");
    // The context is two levels above the items, which have to find it through their ancestors.
    panel->AddComponent<UIBehaviorSelectionContext>();
    SceneNode* row = SceneNode::Create("Row", panel);
    auto* a = SceneNode::Create("A", row)->AddComponent<SelectableUIBehavior>();
    auto* b = SceneNode::Create("B", row)->AddComponent<SelectableUIBehavior>();
    std::vector<std::string> calls;
    for (auto* item : {a, b}) {
        // The name is copied into the listeners, because this local string is gone after the loop
        // pass while the listeners live on.
        std::string name = item->Node().Name();
        item->Selected.AddListener([&calls, name] { calls.push_back("+" + name); });
        item->Deselected.AddListener([&calls, name] { calls.push_back("-" + name); });
    }
    ASSERT_NE(a->Context(), nullptr);
    a->Select();
    b->Select();
    b->Select();
    // Selecting B first deselects A. Selecting B again is not skipped: B is the previous item by
    // then, so it is deselected and selected once more.
    EXPECT_EQ(calls, (std::vector<std::string>{"+A", "-A", "+B", "-B", "+B"}));
    b->Deselect();
    EXPECT_EQ(calls.back(), "-B");
    EXPECT_EQ(a->Context()->PreviousSelected(), b);  // Deselect does not clear it
}

TEST_F(SelectionTest, UIItemWithoutAContextWarnsOnceAndIgnoresCalls) {
    LogCapture log;
    // No ancestor carries a context, so the item stays detached and its later calls raise nothing.
    auto* lonely = SceneNode::Create("Lonely")->AddComponent<SelectableUIBehavior>();
    int raised = 0;
    lonely->Selected.AddListener([&] { ++raised; });
    lonely->Select();
    lonely->Deselect();
    EXPECT_EQ(raised, 0);
    // The whole list of warnings is compared, so a further one from Select() or Deselect() would
    // fail the test.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"[SelectableUIBehavior] context not found!"}));
}

TEST_F(SelectionTest, RootContextKeepsOneRootBehaviourShown) {
    auto root = [](const char* name) {
        SceneNode* n = SceneNode::Create(name);
        auto* behavior = n->AddComponent<ui::RootBehavior>();
        // Both roots start hidden, so a root found active later was shown by the context.
        behavior->HideInstantly();
        return behavior;
    };
    ui::RootBehavior* first = root("First");
    ui::RootBehavior* second = root("Second");
    RootSelectionContext context;
    context.Select(first);
    EXPECT_TRUE(first->IsActive());
    // The context remembers the first root and hides it when the second is chosen, which keeps one
    // visible at a time.
    context.Select(second);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(context.PreviousSelected(), second);
    // Null is accepted and leaves the shown root alone.
    context.Deselect(nullptr);  // nothing
    EXPECT_TRUE(second->IsActive());
}

TEST_F(SelectionTest, SelectableComponentAndLockerRaiseTheirEvents) {
    SelectableComponent selectable;
    // This call leaves no trace: listeners added later are not told about it, so the list below
    // holds a single "selected".
    selectable.Select();  // no handlers: nothing to raise
    std::vector<std::string> calls;
    selectable.Selected.AddListener([&] { calls.push_back("selected"); });
    selectable.Deselected.AddListener([&] { calls.push_back("deselected"); });
    selectable.Select();
    selectable.Deselect();
    Locker locker;
    locker._onLock.AddListener([&] { calls.push_back("lock"); });
    locker._onUnlock.AddListener([&] { calls.push_back("unlock"); });
    locker.Lock();
    locker.Unlock();
    // Both objects write to the same list, which also proves that each event is raised during its
    // call and in call order.
    EXPECT_EQ(calls, (std::vector<std::string>{"selected", "deselected", "lock", "unlock"}));
}

}  // namespace
