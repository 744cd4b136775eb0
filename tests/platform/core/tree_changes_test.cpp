// Callbacks that change the tree while the engine walks it (the rule is written down in
// platform/core/Lifecycle.h): activation in both directions, destruction of a node and of a whole
// scene, and the per-frame passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TreeHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using namespace platform;
using tree_test::Counts;
using tree_test::ExpectConsistent;
using tree_test::Hook;

namespace {

// Root
//   P        A, B, C below it, each with a hook of its own name
//   Q        active, with hook q
//   R        inactive
// Outside    a root of a second scene, with hook o
struct Tree {
    // With pActive false, P is switched off before A, B and C get their hooks, so those hooks wake
    // up only when a test activates P.
    explicit Tree(bool pActive = true) {
        scene = &engine.CreateScene("Main");
        other = &engine.CreateScene("Other");
        root = SceneNode::CreateIn(*scene, "Root");
        p = SceneNode::Create("P", root);
        p->SetActive(pActive);
        a = SceneNode::Create("A", p);
        b = SceneNode::Create("B", p);
        c = SceneNode::Create("C", p);
        q = SceneNode::Create("Q", root);
        r = SceneNode::Create("R", root);
        r->SetActive(false);
        outside = SceneNode::CreateIn(*other, "Outside");
        hooks.Add(*a, "a");
        hooks.Add(*b, "b");
        hooks.Add(*c, "c");
        hooks.Add(*q, "q");
        hooks.Add(*outside, "o");
        // Gets the first frame over with, so that a test's counts and callbacks start from a tree
        // that has settled.
        engine.Step(0.02f);
    }
    // Gives the component itself, so it must still exist. The counts come from hooks[name] instead
    // and can be read after the component was destroyed.
    Hook& operator[](const std::string& name) { return *hooks.Get(name); }
    void ExpectSound() {
        ExpectConsistent(engine);
        hooks.ExpectBalanced();
    }

    tree_test::Hooks hooks;  // outlives the engine: teardown callbacks count themselves
    Engine engine;
    Scene* scene = nullptr;
    Scene* other = nullptr;
    SceneNode *root, *p, *a, *b, *c, *q, *r, *outside;
    // A Ref and not a plain pointer, because the tests ask about this node after its destruction:
    // IsAlive turns false once it is marked destroyed, and GetEvenIfDestroyed gives null once it
    // is gone.
    Ref<SceneNode> created;
};

struct TreeChange {
    const char* name;
    // Takes the tree as an argument because the lists are built before any tree exists; the same
    // change then runs on a fresh tree in each test.
    std::function<void(Tree&)> run;
};

// Changes a callback of A makes while the activation of P (A's parent) changes.
const std::vector<TreeChange> kActivationChanges = {
    {"moves its own node to an active node", [](Tree& t) { t.a->SetParent(t.q); }},
    {"moves its own node under an inactive node", [](Tree& t) { t.a->SetParent(t.r); }},
    {"moves a later sibling to an active node", [](Tree& t) { t.b->SetParent(t.q); }},
    {"moves a later sibling under an inactive node", [](Tree& t) { t.b->SetParent(t.r); }},
    {"makes a later sibling a root", [](Tree& t) { t.b->SetParent(nullptr); }},
    {"moves an active node in", [](Tree& t) { t.q->SetParent(t.p); }},
    {"moves a node of another scene in", [](Tree& t) { t.outside->SetParent(t.p); }},
    {"reverses the sibling order", [](Tree& t) { t.c->SetSiblingIndex(0); t.b->SetSiblingIndex(1); }},
    {"creates a child with a component", [](Tree& t) { t.hooks.Add(*SceneNode::Create("N", t.p), "n"); }},
    {"adds a component to a later sibling", [](Tree& t) { t.hooks.Add(*t.b, "b2"); }},
    {"destroys a later sibling", [](Tree& t) { t.b->Destroy(); }},
    {"destroys its own node", [](Tree& t) { t.a->Destroy(); }},
    {"destroys the changing node", [](Tree& t) { t.p->Destroy(); }},
    {"disables a later component", [](Tree& t) { t["b"].SetEnabled(false); }},
    {"deactivates a later sibling", [](Tree& t) { t.b->SetActive(false); }},
    {"undoes the change", [](Tree& t) { t.p->SetActive(!t.p->ActiveSelf()); }},
    {"moves the changing node under an inactive node", [](Tree& t) { t.p->SetParent(t.r); }},
    {"moves the changing node to another scene", [](Tree& t) { t.p->MoveToScene(*t.other); }},
};

}  // namespace

TEST(TreeChanges, ANodeMovedAwayByItsOwnOnDisableDoesNotHideItsSiblingsFromTheDeactivation) {
    Tree t;
    // A leaves P's child list while that list is being walked. A walk by position would go on at
    // index 1, which by then is C, and would miss B.
    t["a"].onDisable = [&](Hook&) { t.a->SetParent(t.q); };
    t.p->SetActive(false);
    EXPECT_FALSE(t.b->ActiveInHierarchy());
    EXPECT_FALSE(t.c->ActiveInHierarchy());
    EXPECT_EQ(t.hooks["b"].disables, 1);
    EXPECT_EQ(t.hooks["c"].disables, 1);
    EXPECT_EQ(t.a->Parent(), t.q);
    EXPECT_TRUE(t["a"].IsActiveAndEnabled());  // moved under an active node: enabled again
    t.ExpectSound();
}

TEST(TreeChanges, ACallbackChangingTheTreeDuringDeactivationLeavesItConsistent) {
    for (const TreeChange& change : kActivationChanges) {
        SCOPED_TRACE(change.name);
        // A new tree for each change, so no change sees what an earlier one left behind.
        Tree t;
        t["a"].onDisable = [&](Hook&) { change.run(t); };
        t.p->SetActive(false);
        t.ExpectSound();
        // Exactly one, also for the changes that enable A again or reactivate P from inside the
        // callback.
        EXPECT_EQ(t.hooks["a"].disables, 1);
        // Destroyed nodes go at the end of the frame, so the tree is checked both while they are
        // still pending and after they are gone.
        t.engine.Step(0.02f);
        t.ExpectSound();
    }
}

TEST(TreeChanges, ACallbackChangingTheTreeDuringActivationLeavesItConsistent) {
    for (const TreeChange& change : kActivationChanges) {
        SCOPED_TRACE(change.name);
        Tree t(false);
        t["a"].onEnable = [&](Hook&) { change.run(t); };
        t.p->SetActive(true);
        t.ExpectSound();
        // The first activation is also what wakes A, and a change that switches P off again in the
        // middle must not make it wake twice.
        EXPECT_EQ(t.hooks["a"].awakes, 1);
        t.engine.Step(0.02f);
        t.ExpectSound();
    }
}

TEST(TreeChanges, SiblingsKeepTheOrderOfTheWalkThatReachedThem) {
    Tree t;
    std::vector<std::string> order;
    // The name is copied into each lambda because the loop variable ends with its iteration; the
    // text it points to is a literal and stays.
    for (const char* name : {"a", "b", "c"}) t[name].onDisable = [&order, name](Hook&) { order.push_back(name); };
    t["a"].onDisable = [&](Hook&) {
        order.push_back("a");
        // Puts C first while the walk is under way. The walk still visits a, b, c, the order it
        // had when it began.
        t.c->SetSiblingIndex(0);
    };
    t.p->SetActive(false);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    order.clear();
    t.p->SetActive(true);
    for (const char* name : {"a", "b", "c"}) t[name].onEnable = [&order, name](Hook&) { order.push_back(name); };
    t.p->SetActive(false);
    t.p->SetActive(true);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));  // the next walk sees the new order
}

namespace {

// Changes an OnDestroy below a destroyed P makes.
struct DestroyChange {
    const char* name;
    // May hold expectations of its own, for what can only be seen while the destruction is
    // running.
    std::function<void(Tree&)> run;
    std::function<void(Tree&)> check;  // after the end of the frame
};

const std::vector<DestroyChange> kDestroyChanges = {
    {"creates a child under the destroyed node",
     [](Tree& t) {
         t.created = SceneNode::Create("N", t.p);
         EXPECT_FALSE(t.created.IsAlive());  // born destroyed, goes with its parent
     },
     [](Tree& t) { EXPECT_EQ(t.created.GetEvenIfDestroyed(), nullptr); }},
    {"moves a live node in",
     [](Tree& t) { t.outside->SetParent(t.p); },
     [](Tree& t) { EXPECT_TRUE(t.hooks.Freed("o")); }},
    {"moves a destroyed sibling out to a live node",
     [](Tree& t) { t.b->SetParent(t.outside); },
     [](Tree& t) {
         // B was already destroyed when it moved, so the live parent does not save it; it must
         // also vanish from that parent's children.
         EXPECT_TRUE(t.hooks.Freed("b"));
         // An assertion that stops the check, because the next line uses the component and would
         // reach into freed memory if it were gone.
         ASSERT_FALSE(t.hooks.Freed("o"));
         EXPECT_EQ(t["o"].Node().ChildCount(), 0u);
     }},
    {"destroys a live node",
     [](Tree& t) { t.outside->Destroy(); },
     [](Tree& t) { EXPECT_TRUE(t.hooks.Freed("o")); }},
    {"deactivates a live node",
     [](Tree& t) { t.outside->SetActive(false); },
     [](Tree& t) { EXPECT_EQ(t.hooks["o"].disables, 1); }},
    {"deactivates the destroyed node", [](Tree& t) { t.p->SetActive(false); }, [](Tree&) {}},
    {"creates a root in the other scene",
     [](Tree& t) { t.created = SceneNode::CreateIn(*t.other, "Fresh"); },
     [](Tree& t) { EXPECT_TRUE(t.created.IsAlive()); }},
};

}  // namespace

TEST(TreeChanges, ACallbackChangingTheTreeDuringDeferredDestructionLeavesNothingHalfDestroyed) {
    for (const DestroyChange& change : kDestroyChanges) {
        SCOPED_TRACE(change.name);
        Tree t;
        t["a"].onDestroy = [&](Hook&) { change.run(t); };
        // The nodes are not freed here but in the step below, at the end of the frame, and A's
        // callback makes its change in the middle of that.
        t.p->Destroy();
        t.engine.Step(0.02f);
        for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(t.hooks.Freed(name)) << name;
        change.check(t);
        t.ExpectSound();
        t.engine.Step(0.02f);  // nothing destroyed late or twice
        t.ExpectSound();
    }
}

TEST(TreeChanges, ACallbackChangingTheTreeWhileItsSceneIsDestroyedLeavesNothingHalfDestroyed) {
    for (const DestroyChange& change : kDestroyChanges) {
        SCOPED_TRACE(change.name);
        Tree t;
        t["a"].onDestroy = [&](Hook&) { change.run(t); };
        t.engine.DestroyScene(*t.scene);
        // Checked before any step: destroying a scene frees its nodes at once. B is left out
        // because one of the changes moves it to the other scene, where it lives until the frame
        // ends.
        for (const char* name : {"a", "c", "q"}) EXPECT_TRUE(t.hooks.Freed(name)) << name;
        t.engine.Step(0.02f);  // a destroyed node moved out of the scene goes at the end of the frame
        EXPECT_TRUE(t.hooks.Freed("b"));
        change.check(t);
        t.ExpectSound();
    }
}

TEST(TreeChanges, ANodeCreatedInASceneBeingDestroyedGoesWithIt) {
    Tree t;
    t["a"].onDestroy = [&](Hook&) { t.created = SceneNode::CreateIn(*t.scene, "Late"); };
    t.engine.DestroyScene(*t.scene);
    // No step comes in between, so the late node must be gone by the time DestroyScene returns.
    EXPECT_EQ(t.created.GetEvenIfDestroyed(), nullptr);
    EXPECT_EQ(t.engine.Scenes(), (std::vector<Scene*>{t.other}));
}

namespace {

// One per-frame pass: the callback of A that acts and the count of B's callback of that pass.
struct Pass {
    const char* name;
    // Pointers to members let one test body serve all the passes: for "Update" the change is
    // installed in A's onUpdate and read back from B's updates.
    Hook::Action Hook::*callback;
    int Counts::*count;
};
const Pass kPasses[] = {
    {"FixedUpdate", &Hook::onFixedUpdate, &Counts::fixedUpdates},
    {"Update", &Hook::onUpdate, &Counts::updates},
    {"LateUpdate", &Hook::onLateUpdate, &Counts::lateUpdates},
};

// X: A (hook a), Y: B (hook b); Z inactive. A was started first, so each pass reaches it first.
struct PassTree {
    // A and B sit under different parents, so a change to B's parent leaves A, whose callback is
    // running, untouched.
    PassTree() {
        SceneNode* x = SceneNode::Create("X");
        y = SceneNode::Create("Y");
        z = SceneNode::Create("Z");
        z->SetActive(false);
        hooks.Add(*SceneNode::Create("A", x), "a");
        b = SceneNode::Create("B", y);
        hooks.Add(*b, "b");
        engine.Step(0.02f);  // both started; one physics step per 0.02 s frame
    }
    tree_test::Hooks hooks;
    Engine engine;
    SceneNode *y, *z, *b;
};

struct PassChange {
    const char* name;
    std::function<void(PassTree&)> run;
    int calls;  // B's callbacks of the pass in that frame
};

// The changes that take B out of play before its turn expect 0 calls. Moving B to an active place
// expects exactly 1: it must be neither lost nor called twice by the pass under way.
const std::vector<PassChange> kPassChanges = {
    {"destroys B", [](PassTree& t) { t.hooks.Get("b")->Destroy(); }, 0},
    {"destroys B's node", [](PassTree& t) { t.b->Destroy(); }, 0},
    {"destroys B's parent", [](PassTree& t) { t.y->Destroy(); }, 0},
    {"disables B", [](PassTree& t) { t.hooks.Get("b")->SetEnabled(false); }, 0},
    {"deactivates B's node", [](PassTree& t) { t.b->SetActive(false); }, 0},
    {"deactivates B's parent", [](PassTree& t) { t.y->SetActive(false); }, 0},
    {"moves B under an inactive node", [](PassTree& t) { t.b->SetParent(t.z); }, 0},
    {"moves B to an active node", [](PassTree& t) { t.b->SetParent(nullptr); }, 1},
};

}  // namespace

TEST(TreeChanges, APassSkipsAComponentDestroyedDisabledOrDeactivatedEarlierInTheSamePass) {
    for (const Pass& pass : kPasses) {
        for (const PassChange& change : kPassChanges) {
            SCOPED_TRACE(std::string(pass.name) + ": A " + change.name);
            // Three passes times eight changes, each on its own tree.
            PassTree t;
            // The step in the constructor has already called B, so the test compares with this
            // starting count. The dot in pass.count binds tighter than the member-pointer
            // operator, so no parentheses are needed.
            int before = t.hooks["b"].*pass.count;
            t.hooks.Get("a")->*pass.callback = [&](Hook&) { change.run(t); };
            t.engine.Step(0.02f);
            EXPECT_EQ(t.hooks["b"].*pass.count - before, change.calls);
            // Another whole frame, so that what the change left pending is done before the tree is
            // checked.
            t.engine.Step(0.02f);
            ExpectConsistent(t.engine);
            t.hooks.ExpectBalanced();
        }
    }
}

TEST(TreeChanges, AStartPassSkipsAComponentDestroyedDisabledOrDeactivatedEarlierInIt) {
    const std::vector<TreeChange> changes = {
        {"destroys B", [](Tree& t) { t["b"].Destroy(); }},
        {"destroys B's node", [](Tree& t) { t.b->Destroy(); }},
        {"disables B", [](Tree& t) { t["b"].SetEnabled(false); }},
        {"deactivates B's node", [](Tree& t) { t.b->SetActive(false); }},
        {"moves B under an inactive node", [](Tree& t) { t.b->SetParent(t.r); }},
    };
    for (const TreeChange& change : changes) {
        SCOPED_TRACE(change.name);
        Tree t(false);  // A, B and C wake up and start only once P is activated
        // A starts before B, so its callback takes B out while B is still waiting for its own
        // start.
        t["a"].onStart = [&](Hook&) { change.run(t); };
        t.p->SetActive(true);
        t.engine.Step(0.02f);
        EXPECT_EQ(t.hooks["a"].starts, 1);
        EXPECT_EQ(t.hooks["b"].starts, 0);
        // C comes after B and must still start: dropping B must not cut the pass short.
        EXPECT_EQ(t.hooks["c"].starts, 1);
        t.ExpectSound();
    }
}

TEST(TreeChanges, APassCallsAComponentEnabledEarlierInTheSamePass) {
    for (const Pass& pass : kPasses) {
        SCOPED_TRACE(pass.name);
        PassTree t;
        t.hooks.Get("b")->SetEnabled(false);
        int before = t.hooks["b"].*pass.count;
        // B's turn comes after A's, so it is still reached in this pass. It was started long ago;
        // a component that starts in the middle of a pass is treated differently, as the next test
        // shows.
        t.hooks.Get("a")->*pass.callback = [&](Hook&) { t.hooks.Get("b")->SetEnabled(true); };
        t.engine.Step(0.02f);
        EXPECT_EQ(t.hooks["b"].*pass.count - before, 1);
    }
}

TEST(TreeChanges, AComponentStartedDuringAPassWaitsForTheNextPass) {
    PassTree t;
    SceneNode* late = SceneNode::Create("Late");
    t.hooks.Get("a")->onUpdate = [&](Hook&) {
        // The node exists already, but its component is added in the middle of Update, with this
        // frame's own physics step behind it.
        t.hooks.Add(*late, "late");
        t.engine.StepPhysics(0.02f);  // manual physics: runs a start pass in the middle of Update
    };
    t.engine.Step(0.02f);
    // The manual physics step starts the new component and gives it its one FixedUpdate. The
    // Update pass already running leaves it out, LateUpdate comes later in the frame and calls it,
    // and its first Update follows in the next frame.
    EXPECT_EQ(t.hooks["late"].fixedUpdates, 1);
    EXPECT_EQ(t.hooks["late"].updates, 0);
    EXPECT_EQ(t.hooks["late"].lateUpdates, 1);
    t.engine.Step(0.02f);
    EXPECT_EQ(t.hooks["late"].updates, 1);
}
