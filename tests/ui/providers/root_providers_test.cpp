/*
 * Checks the objects that show and hide a piece of UI, together with the effects and routers that
 * time their transitions. A root starts a transition only if its content is in the opposite state,
 * and calls back when the effect or router reports the end. The tests mostly build a root as a
 * plain object over one scene node, then step the engine in small fixed frames and look at the
 * node halfway and after the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "framework/config/Errors.h"
#include "ui/providers/AnimatedActionRouter.h"
#include "ui/providers/AnimatorRoot.h"
#include "ui/providers/CanvasGroupRoot.h"
#include "ui/providers/DelayedActionRouter.h"
#include "ui/providers/RootBehavior.h"
#include "ui/providers/TransformRoot.h"
#include "ui/providers/TransformSwitchEffect.h"

using namespace platform;
using namespace ui;

namespace {

// The engine is declared first because members are initialized in that order, and it must exist
// before the content node is created.
struct RootFixture : ::testing::Test {
    Engine engine;
    SceneNode* content = SceneNode::Create("Content");

    // Steps whole frames. The slack stops rounding from adding one: 0.1 seconds at 0.02 gives five
    // steps, since the sum is then about 0.1 and no longer below 0.0999.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
};

}  // namespace

TEST_F(RootFixture, TransformRootWithoutEffectsShowsAndHidesWithinTheCall) {
    // With no effect set, the callback runs before TryShow or TryHide returns, so the engine is
    // never stepped here.
    TransformRoot root;
    root._root = content;
    content->SetActive(false);
    int shown = 0, hidden = 0;
    root.TryShow([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(content->ActiveSelf());
    root.TryHide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(content->ActiveSelf());
}

// A refused request drops its callback instead of running it at once, so a caller can't wait on it
// without knowing the current state. The content starts active, which makes the first TryShow the
// refused one.
TEST_F(RootFixture, TryShowOnAnActiveRootAndTryHideOnAHiddenOneCallNothingBack) {
    TransformRoot root;
    root._root = content;
    int calls = 0;
    root.TryShow([&] { ++calls; });
    content->SetActive(false);
    root.TryHide([&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(RootFixture, HalfFadedCanvasGroupIsHiddenAndFadesInFromZero) {
    auto* group = content->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    CanvasGroupRoot root;
    root._canvasGroup = group;
    EXPECT_FALSE(root.IsActive());

    // One counter covers all three requests: the refused hide adds nothing, the show brings it to
    // 1 and the later hide to 2.
    int calls = 0;
    root.TryHide([&] { ++calls; });
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // not shown: nothing to hide

    root.TryShow([&] { ++calls; });
    // The fade starts from the minimum and doesn't carry on from the 0.5 that was there.
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    Run(0.1f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    EXPECT_FALSE(root.IsActive());  // mid-fade counts as hidden
    Run(0.12f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(root.IsActive());

    root.TryHide([&] { ++calls; });
    // The node stays active while it fades out and is switched off only at the end, otherwise the
    // fade would not be seen.
    EXPECT_TRUE(content->ActiveSelf());
    Run(0.22f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(RootFixture, CanvasGroupInstantShowIsFullAlphaAndInstantHideLeavesTheMinimum) {
    auto* group = content->AddComponent<CanvasGroup>();
    CanvasGroupRoot root;
    // These limits replace 0 and 1 as the hidden and shown alpha, so the checks below expect 0.2
    // and 0.9.
    root._minMaxValues = {0.2f, 0.9f};
    // The group is not assigned by hand: Reset is given the node and picks up the component from
    // it.
    root.Reset(content);
    ASSERT_TRUE(root.IsValid());
    root.HideInstantly();
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    root.ShowInstantly();
    EXPECT_TRUE(root.IsActive());
    EXPECT_FLOAT_EQ(group->alpha, 0.9f);
}

TEST_F(RootFixture, ScaleEffectPopsFromInitialValueToDeltaWhateverTheScaleWas) {
    content->SetLocalScale({5, 5, 5});
    DoScaleTransformEffect effect;
    int done = 0;
    effect.Apply(*content, [&] { ++done; });
    // Apply writes the starting scale at once, before any engine step, so the old scale of 5 is
    // not seen during the effect.
    EXPECT_EQ(content->LocalScale(), Vec3(0, 0, 0));
    Run(0.1f);
    EXPECT_NEAR(content->LocalScale().x, 0.5f, 0.06f);  // linear by default
    Run(0.12f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(content->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(RootFixture, SecondMoveStartsWhereTheFirstGotToAndTheFirstNeverCompletes) {
    DoLocalMoveTransformEffect effect;
    int first = 0, second = 0;
    effect.Apply(*content, [&] { ++first; });
    Run(0.1f);
    float reached = content->LocalPosition().y;
    // After 0.1 seconds the default move has covered 0.25, half of its 0.5 offset.
    EXPECT_NEAR(reached, 0.25f, 0.03f);
    // The second move replaces the first and adds its offset to the position reached: from about
    // 0.25 it ends near 0.75, not at 0.5.
    effect.Apply(*content, [&] { ++second; });
    Run(0.3f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(content->LocalPosition().y, reached + 0.5f, 1e-4f);
}

TEST_F(RootFixture, TransformRootPlaysItsEffectsAndDeactivatesAfterTheHideEffect) {
    TransformRoot root;
    root._root = content;
    root._activationEffect = std::make_unique<DoScaleTransformEffect>();
    auto hide = std::make_unique<DoScaleTransformEffect>();
    // The effect ends at the initial value plus the delta, so 1 and -1 shrink the content to 0.
    // The default effect goes from 0 to 1 and could not serve as a hide.
    hide->InitialValue = {1, 1, 1};
    hide->_delta = {-1, -1, -1};
    root._deactivationEffect = std::move(hide);
    content->SetActive(false);

    int shown = 0, hidden = 0;
    root.TryShow([&] { ++shown; });
    EXPECT_TRUE(root.IsActive());  // active from the start of the transition
    EXPECT_EQ(shown, 0);
    Run(0.22f);
    EXPECT_EQ(shown, 1);
    root.TryHide([&] { ++hidden; });
    Run(0.1f);
    // Halfway through the hide effect the node must still be active; it is deactivated together
    // with the callback at the end.
    EXPECT_TRUE(content->ActiveSelf());
    Run(0.12f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(content->LocalScale(), Vec3(0, 0, 0));
}

TEST_F(RootFixture, AnimatedRouterKeepsOnlyTheSecondPairOfCallbacks) {
    auto* router = content->AddComponent<AnimatedActionRouter>();
    // With this off, Init doesn't run the start callback itself, and OnStarted has to report the
    // start.
    router->_callOnStarted = false;
    int firstStarted = 0, firstDone = 0, secondStarted = 0, secondDone = 0;
    router->Init([&] { ++firstStarted; }, [&] { ++firstDone; });
    router->Init([&] { ++secondStarted; }, [&] { ++secondDone; });
    router->OnStarted();
    router->OnCompleted();
    router->OnCompleted();  // at most once per Init
    EXPECT_EQ(firstStarted + firstDone, 0);
    EXPECT_EQ(secondStarted, 1);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(RootFixture, AnimatorRootFiresItsTriggersAndEndsWhenTheAnimationReportsIt) {
    auto* animator = content->AddComponent<Animator>();
    animator->AddParameter("Show", AnimatorParameterType::Trigger);
    animator->AddParameter("Hide", AnimatorParameterType::Trigger);
    // The animator and the router must both be on the node before Reset, which receives nothing
    // but the node to find them.
    auto* router = content->AddComponent<AnimatedActionRouter>();
    AnimatorRoot root;
    root.Reset(content);
    ASSERT_TRUE(root.IsValid());
    root._showTriggerHash = Animator::StringToHash("Show");
    root._hideTriggerHash = Animator::StringToHash("Hide");
    content->SetActive(false);

    int shown = 0, hidden = 0;
    root.TryShow([&] { ++shown; });
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_TRUE(animator->IsTriggerSet("Show"));
    EXPECT_EQ(shown, 0);
    // The test calls this where the animation would report its end. Setting the trigger alone
    // never completes the transition.
    router->OnCompleted();
    EXPECT_EQ(shown, 1);

    root.TryHide([&] { ++hidden; });
    EXPECT_TRUE(animator->IsTriggerSet("Hide"));
    EXPECT_TRUE(content->ActiveSelf());
    router->OnCompleted();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(content->ActiveSelf());
}

// The start callback runs inside Init. The end is not due after 0.18 seconds but has come by 0.22.
TEST_F(RootFixture, DelayedRouterEndsAfterItsDelayUnlessDestroyed) {
    auto* router = content->AddComponent<DelayedActionRouter>();
    int started = 0, done = 0;
    router->Init([&] { ++started; }, [&] { ++done; });
    EXPECT_EQ(started, 1);
    Run(0.18f);
    EXPECT_EQ(done, 0);
    Run(0.04f);
    EXPECT_EQ(done, 1);

    // A null start callback is accepted. The router is destroyed while this delay is pending, so
    // the count has to stay at 1.
    router->Init(nullptr, [&] { ++done; });
    router->Destroy();
    Run(0.4f);
    EXPECT_EQ(done, 1);
}

TEST_F(RootFixture, RootBehaviorShowsItsOwnNodeWhenEnabledAndRefusesANullProvider) {
    // The node is inactive while the component is added, so the behavior is enabled only by the
    // later SetActive, after the test has fetched the default provider.
    content->SetActive(false);
    auto* behavior = content->AddComponent<RootBehavior>();
    auto* root = dynamic_cast<TransformRoot*>(behavior->Provider());
    ASSERT_NE(root, nullptr);
    content->SetActive(true);
    EXPECT_TRUE(root->_root == content);  // filled in from its own node
    EXPECT_TRUE(behavior->IsActive());

    try {
        behavior->ChangeType(nullptr);
        FAIL() << "expected an error";
    } catch (const framework::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Root is null!");
    }
    // A refused change leaves the earlier provider in place.
    EXPECT_EQ(behavior->Provider(), root);
}

TEST_F(RootFixture, TransitionOfADestroyedProviderNeverCallsBack) {
    auto root = std::make_unique<TransformRoot>();
    root->_root = content;
    root->_activationEffect = std::make_unique<DoScaleTransformEffect>();
    content->SetActive(false);
    int shown = 0;
    root->TryShow([&] { ++shown; });
    // Destroyed before the first step, with the effect just begun. The engine then runs past the
    // effect's full length to show that the callback was dropped with its root.
    root.reset();
    Run(0.3f);
    EXPECT_EQ(shown, 0);
}
