// The game's popup graph (content/Graphs/PopupsGraph.json) over the game's own popup templates.
#include <gtest/gtest.h>

#include "../popups/StandardPopupsFixture.h"
#include "framework/routines/RuntimeDispatcher.h"
#include "platform/content/Template.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "ui/graph/PopupStates.h"
#include "ui/graph/States.h"
#include "ui/graph/UIGraphExecutor.h"
#include "ui/popups/LicensePopup.h"

namespace {

using namespace ui;
using PopupsGraphContentTest = popups_test::StandardPopupsFixture<BaseScreen>;

// Gives null both when no popup is open and when the last one in the list is of another type, so
// callers assert the result before using it.
LicensePopup* TopLicense(BaseScreen& screen) {
    return screen.CurrentPopupsP().empty() ? nullptr : dynamic_cast<LicensePopup*>(screen.CurrentPopupsP().back().Get());
}

TEST_F(PopupsGraphContentTest, TheTermsPopupShowsUntilAcceptedThenTheGraphSkipsIt) {
    std::shared_ptr<PopupsGraph> graph = platform::Resources::Load<PopupsGraph>("Graphs/PopupsGraph");
    ASSERT_NE(graph, nullptr);
    // Initialize comes before each RunFromStart and Dispose ends the run; the same graph object
    // goes through this cycle twice.
    graph->Initialize();
    graph->RunFromStart();
    LicensePopup* terms = TopLicense(*screen);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(screen->CurrentPopupsP().size(), 1u);  // nothing else until accepted
    EXPECT_EQ(graph->CurrentState, graph->FindNode("terms"));
    engine.Step(0.02f);
    terms->Accept();
    EXPECT_EQ(StoredInt("LicenseAccept"), 1);
    EXPECT_EQ(graph->CurrentState, graph->FindNode("idle"));  // moved on through "OnClose"
    graph->Dispose();

    // Gives the accepted popup time to finish closing, so that the count taken next no longer
    // changes by itself.
    RunRealtime(1.0f);
    size_t open = screen->CurrentPopupsP().size();
    graph->Initialize();  // the next start
    graph->RunFromStart();
    // With the acceptance stored, the second run goes straight to "idle" and opens no popup.
    EXPECT_EQ(screen->CurrentPopupsP().size(), open);
    EXPECT_EQ(graph->CurrentState, graph->FindNode("idle"));
    graph->Dispose();
}

TEST_F(PopupsGraphContentTest, ASecondExecutorOnTheSameGraphIsRefused) {
    platform::LogCapture log;
    auto flow = platform::Template::FromJson(
        R"({ "name": "Flow", "components": [ { "type": "UIGraphExecutor", "UIGraph": "Graphs/PopupsGraph" } ] })",
        "Flow.json");
    platform::SceneNode* a = platform::Instantiate(*flow);
    platform::SceneNode* b = platform::Instantiate(*flow);
    auto* first = a->GetComponent<UIGraphExecutor>();
    auto* second = b->GetComponent<UIGraphExecutor>();
    ASSERT_NE(first->Graph(), nullptr);
    // The refused executor stays alive with a null graph, so code that uses an executor has to
    // allow for that.
    EXPECT_EQ(second->Graph(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    // Stops the test before the index below would read from an empty list.
    ASSERT_FALSE(log.Texts(platform::LogLevel::Error).empty());
    EXPECT_NE(log.Texts(platform::LogLevel::Error)[0].find("one executor at a time"), std::string::npos);
    engine.Step(0.02f);  // the first one starts its graph: the terms popup opens once
    EXPECT_EQ(screen->CurrentPopupsP().size(), 1u);
    a->Destroy();
    engine.Step(0.02f);
    // Released on destruction: a new executor may take the graph.
    platform::SceneNode* c = platform::Instantiate(*flow);
    EXPECT_NE(c->GetComponent<UIGraphExecutor>()->Graph(), nullptr);
    c->Destroy();
    b->Destroy();
    engine.Step(0.02f);
}

TEST_F(PopupsGraphContentTest, ANamedExitFollowsItsExitButtonsPortAndAnUnknownOneIsAnArgumentError) {
    PopupsGraph g;
    g.Add<StartupSceneNode>("start");
    auto node = std::make_unique<UIPopupNode>();
    node->id = "popup";
    node->Prefab.SetPath("Popups/LicensePopup");
    // The list is sized before AddNode because the ports are made from it; the connections to
    // "ExitButtons 0" and "ExitButtons 1" below depend on them.
    node->ExitButtons.resize(2);
    node->ExitButtons[0].Target = "Shop";
    node->ExitButtons[1].Target = "Close";
    g.AddNode(std::move(node));  // ports follow the fields: "ExitButtons 0", "ExitButtons 1"
    g.Add<CustomEventInvokerState>("shop").EventKey = "to shop";
    g.Add<CustomEventInvokerState>("closed").EventKey = "to close";
    ASSERT_TRUE(g.Connect("start", "Output", "popup", "Show").IsOk());
    ASSERT_TRUE(g.Connect("popup", "ExitButtons 0", "shop", "Input").IsOk());
    ASSERT_TRUE(g.Connect("popup", "ExitButtons 1", "closed", "Input").IsOk());
    platform::LogCapture log;  // the template names no exits: each call logs, and still reports
    g.Initialize();
    g.RunFromStart();
    LicensePopup* popup = TopLicense(*screen);
    ASSERT_NE(popup, nullptr);
    // The name is looked up among the Targets: "Close" is at index 1, so control leaves through
    // "ExitButtons 1" and reaches "closed", not "shop".
    popup->CloseWithTransition("Close");
    EXPECT_EQ(g.CurrentState, g.FindNode("closed"));
    EXPECT_FALSE(popup->IsClosed());  // the graph moves on; the popup stays

    // Entering the node again opens a second popup while the first is still there, which is why
    // the pointers must differ below. The cast is needed because SetState takes a State.
    g.SetState(static_cast<State*>(g.FindNode("popup")));
    LicensePopup* again = TopLicense(*screen);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, popup);
    try {
        again->CloseWithTransition("Nowhere");
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The message is just the unknown exit name. The machine stays on the popup node, as the
        // check after the catch confirms.
        EXPECT_STREQ(e.what(), "Nowhere");
    }
    EXPECT_EQ(g.CurrentState, g.FindNode("popup"));
    g.Dispose();
}

TEST_F(PopupsGraphContentTest, AListenerTakesOverAPendingWaitWhoseLaterTimeoutIsUnheard) {
    framework::RuntimeDispatcher::CreateAtStartup();
    PopupsGraph g;
    g.Add<StartupSceneNode>("start");
    g.Add<WaitTime>("wait").Second = 2;
    // Nothing connects into this listener. The win event itself hands it control, whichever state
    // is current.
    auto& onWin = g.Add<GameStatesListenerState>("on win");
    onWin.GameState = flow::GameStatesEM::OnWin;
    auto& idle = g.Add<CustomEventInvokerState>("won");
    idle.EventKey = "won";
    auto& after = g.Add<CustomEventInvokerState>("after wait");
    after.EventKey = "after wait";
    ASSERT_TRUE(g.Connect("start", "Output", "wait", "StartTimer").IsOk());
    ASSERT_TRUE(g.Connect("wait", "OnTimeout", "after wait", "Input").IsOk());
    ASSERT_TRUE(g.Connect("on win", "Output", "won", "Input").IsOk());
    // The handler raises the fixture's counter through this reference, so later checks see each
    // "after wait" event without another lookup.
    int& afterWait = counters["after wait"];
    framework::EventManager::Add("after wait", framework::Action<>([&afterWait] { ++afterWait; })).AddTo(disposal);

    // Game time stopped: the wait runs on real time.
    platform::Time::SetTimeScale(0);
    g.Initialize();
    g.RunFromStart();
    // The wait lasts 2 s: nothing has happened at 1.9 s, and the next 0.3 s carry it past the
    // limit.
    RunRealtime(1.9f);
    EXPECT_EQ(afterWait, 0);
    RunRealtime(0.3f);
    EXPECT_EQ(afterWait, 1);
    EXPECT_EQ(g.CurrentState, g.FindNode("after wait"));

    // Again, but a win takes control first: the wait's timeout no longer moves the machine.
    g.SetState(static_cast<State*>(g.FindNode("wait")));
    framework::EventManager::Invoke(flow::GameStatesEM::OnWin);
    EXPECT_EQ(g.CurrentState, g.FindNode("won"));
    // 2.5 s is longer than the whole wait, so its timeout has passed by now. The state and the
    // count of 1 show that it had no effect.
    RunRealtime(2.5f);
    EXPECT_EQ(g.CurrentState, g.FindNode("won"));
    EXPECT_EQ(afterWait, 1);
    g.Dispose();
    // The time scale is global, so it is put back for the tests that run later in the same
    // process.
    platform::Time::SetTimeScale(1);
}

}  // namespace
