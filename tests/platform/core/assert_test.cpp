// Misuse of the engine API trips SQUAD_ASSERT: a throwing handler turns it into an exception,
// a recording one lets the call take its fallback, and the default one ends the process.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TreeHooks.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using namespace platform;
using tree_test::Hook;

namespace {

// The handler is a plain function without captured state, so it leaves its messages in this
// global; a test clears it before counting.
std::vector<std::string> g_failures;
tree_test::Counts g_counts;  // of the hooks the misuses add; outlives every engine
void RecordingHandler(const AssertFailure& f) { g_failures.push_back(f.message); }

// Each run gets a fresh engine holding node P with its child C, so the messages can quote the
// paths 'P' and 'P/C'.
struct Misuse {
    const char* name;
    std::function<void(Engine&, SceneNode& parent, SceneNode& child)> run;
    const char* message;  // a part of the failure's message
};

const std::vector<Misuse> kMisuses = {
    {"parenting a node under its own child", [](Engine&, SceneNode& p, SceneNode& c) { p.SetParent(&c); },
     "cannot parent 'P' under itself or its descendant 'P/C'"},
    {"parenting a node under itself", [](Engine&, SceneNode& p, SceneNode&) { p.SetParent(&p); },
     "cannot parent 'P' under itself"},
    {"adding a component to a destroyed node",
     [](Engine&, SceneNode&, SceneNode& c) {
         // No Step follows, so the node is still in memory and the call can reach it and be
         // refused.
         c.Destroy();
         c.AddComponent<Hook>(g_counts);
     },
     "node 'P/C' is being destroyed"},
    {"dereferencing a handle to a destroyed node",
     [](Engine&, SceneNode&, SceneNode& c) {
         Ref<SceneNode> ref = &c;
         c.Destroy();
         (void)ref->Name();
     },
     "dereferenced a handle whose object is destroyed"},
    {"dereferencing a handle to a freed node",
     [](Engine& e, SceneNode&, SceneNode& c) {
         Ref<SceneNode> ref = &c;
         c.Destroy();
         // The step frees the node, so here the handle has to notice on its own, without reading
         // the object.
         e.Step(0.02f);
         (void)(*ref).Name();
     },
     "dereferenced a handle whose object is destroyed"},
    {"dereferencing an empty handle", [](Engine&, SceneNode&, SceneNode&) { (void)Ref<SceneNode>()->Name(); },
     "dereferenced a handle"},
    {"destroying a scene from a callback",
     [](Engine& e, SceneNode& p, SceneNode& c) {
         Scene& other = e.CreateScene("Other");
         c.AddComponent<Hook>(g_counts)->onDisable = [&](Hook&) { e.DestroyScene(other); };
         // Deactivating P disables the hook on C, so onDisable runs in the middle of the engine's
         // walk over the tree. That is what makes DestroyScene a misuse here.
         p.SetActive(false);
     },
     "scene 'Other' destroyed while the engine walks the tree"},
    {"stepping the engine from a callback",
     [](Engine& e, SceneNode& p, SceneNode& c) {
         c.AddComponent<Hook>(g_counts)->onDisable = [&](Hook&) { e.Step(0.02f); };
         p.SetActive(false);
     },
     "Engine::Step: called from a callback"},
};

}  // namespace

TEST(EngineAsserts, EachMisuseTripsTheInstalledHandler) {
    ScopedAssertHandler throwing(&ThrowingAssertHandler);
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        // A new engine for each case keeps destroyed nodes and extra scenes of one misuse away
        // from the next.
        Engine engine;
        SceneNode* p = SceneNode::Create("P");
        SceneNode* c = SceneNode::Create("C", p);
        try {
            m.run(engine, *p, *c);
            ADD_FAILURE() << "no assertion";
        } catch (const AssertionFailed& e) {
            EXPECT_NE(std::string(e.what()).find(m.message), std::string::npos) << e.what();
        }
    }
}

TEST(EngineAsserts, WhenTheHandlerReturnsTheMisusedCallTakesItsFallback) {
    ScopedAssertHandler recording(&RecordingHandler);
    g_failures.clear();
    // Declared before the engine so that it is destroyed after it: hooks hold references to these
    // counts and may still get callbacks while the engine is torn down.
    tree_test::Hooks hooks;
    Engine engine;
    SceneNode* p = SceneNode::Create("P");
    SceneNode* c = SceneNode::Create("C", p);

    p->SetParent(c);  // ignored
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), p);

    EXPECT_EQ(Ref<SceneNode>().operator->(), nullptr);  // a dead handle yields nullptr

    // Destroying a scene inside a walk: its nodes go the deferred way, the scene next frame.
    Scene& other = engine.CreateScene("Other");
    hooks.Add(*SceneNode::CreateIn(other, "Doomed"), "doomed");
    hooks.Add(*c, "c")->onDisable = [&](Hook&) { engine.DestroyScene(other); };
    engine.Step(0.02f);
    p->SetActive(false);
    // Handles report the node as gone as soon as its scene's destruction is requested, before any
    // step has freed it.
    EXPECT_FALSE(hooks.Get("doomed"));
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(engine.Scenes().size(), 1u);
    EXPECT_EQ(hooks["doomed"].destroys, 1);

    // A component added to a destroyed node is born destroyed and never wakes up.
    c->Destroy();
    Hook* late = hooks.Add(*c, "late");
    EXPECT_TRUE(late->IsDestroyRequested());
    engine.Step(0.02f);
    EXPECT_TRUE(hooks.Freed("late"));
    EXPECT_EQ(hooks["late"].awakes, 0);

    // One failure each for the parenting cycle, the empty handle, the scene destroyed during a
    // walk and the component added to a destroyed node. A larger count would mean that a fallback
    // tripped a further assertion.
    EXPECT_EQ(g_failures.size(), 4u);
}

// EXPECT_DEATH runs the statement in a child process and matches the text against its error
// output, so the test run itself survives.
TEST(EngineAssertsDeathTest, TheDefaultHandlerLogsTheMisuseAndEndsTheProcess) {
    EXPECT_DEATH((void)Ref<SceneNode>()->Name(), "assertion failed: Ref: dereferenced a handle whose object is destroyed");
}
