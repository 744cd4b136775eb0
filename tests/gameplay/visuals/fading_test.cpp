// Renderers that fade while they stand between the camera and a followed target.
#include <gtest/gtest.h>

#include "gameplay/visuals/FadeableController.h"
#include "gameplay/visuals/FadeableRenderer.h"
#include "gameplay/visuals/LevelFadeableProvider.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// Fifty of these steps make one second, about the length of the fade the tests wait for.
constexpr float kDt = 0.02f;

// The camera node is never moved from the origin and everything else sits on the z axis, so the
// size of a wall's z is its distance from the camera.
class Fading : public ::testing::Test {
protected:
    Fading() {
        SceneNode* eye = SceneNode::Create("Camera");
        camera = eye->AddComponent<platform::Camera>();
        target = SceneNode::Create("Target");
        target->SetPosition({0, 0, 10});
        SceneNode* level = SceneNode::Create("Level");
        provider = level->AddComponent<LevelFadeableProvider>();
        controller = level->AddComponent<FadeableController>();
        controller->_camera = camera;
        controller->_fadeablesProvider = provider;
    }
    // Builds a wall under the provider's node. The body must exist before the fadeable's Reset,
    // which picks up its renderer, and the fadeable before the provider's Reset, which gathers the
    // walls again; so each call leaves the provider knowing every wall made so far.
    FadeableRenderer* Wall(const char* name, Vec3 at) {
        SceneNode* node = SceneNode::Create(name, &provider->Node());
        node->SetPosition(at);
        SceneNode* body = SceneNode::Create("Body", node);
        body->AddComponent<platform::MeshRenderer>();
        auto* fadeable = node->AddComponent<FadeableRenderer>();
        fadeable->Reset();  // the renderer below it
        provider->Reset();
        return fadeable;
    }
    float Alpha(FadeableRenderer* f) { return f->_renderer->GetAlpha(); }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.52 s gives 26 steps, 1.1 s
    // gives 55.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    // Constructed before the constructor body runs, so it already exists when the first nodes are
    // created.
    platform::Engine engine;
    platform::Camera* camera;
    SceneNode* target;
    LevelFadeableProvider* provider;
    FadeableController* controller;
};

TEST_F(Fading, AWallNearerThanTheTargetFadesToItsAlphaInItsDurationAndOneAtTheSameDistanceStaysOpaque) {
    FadeableRenderer* nearer = Wall("Nearer", {0, 0, 5});
    FadeableRenderer* level = Wall("Level", {0, 0, -10});  // behind the camera, as far as the target
    FadeableRenderer* farther = Wall("Farther", {0, 0, 12});
    ASSERT_EQ(provider->Components().size(), 3u);
    controller->Enable(target);
    Seconds(0.5f);
    EXPECT_GT(Alpha(nearer), 0.25f) << "half way";
    EXPECT_LT(Alpha(nearer), 0.95f);
    // 25 + 26 frames make 1.02 s, just past the end of the fade.
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(Alpha(nearer), 0.2f);
    EXPECT_TRUE(nearer->IsHided());
    // Distances 10 and 12 against the target's 10: only a strictly smaller distance hides a wall,
    // whichever side of the camera it is on.
    for (FadeableRenderer* shown : {level, farther}) {
        EXPECT_FALSE(shown->IsHided());
        EXPECT_FLOAT_EQ(Alpha(shown), 1);
    }
}

TEST_F(Fading, AWallFadesBackInOnceTheTargetPassesItAndEndsExactlyOpaqueInItsColour) {
    FadeableRenderer* wall = Wall("Wall", {0, 0, 5});
    wall->_renderer->SetColor({0.3f, 0.6f, 0.9f, 1});
    controller->Enable(target);
    Seconds(1.1f);
    ASSERT_TRUE(wall->IsHided());
    // The target is now at 3 and the wall at 5, so the wall no longer counts as nearer.
    target->SetPosition({0, 0, 3});  // now nearer than the wall
    Seconds(0.5f);
    EXPECT_FALSE(wall->IsHided());
    EXPECT_GT(Alpha(wall), 0.25f);
    EXPECT_LT(Alpha(wall), 1);
    Seconds(0.6f);
    // Compares all four channels, so the fade may have touched nothing but alpha.
    EXPECT_EQ(wall->_renderer->GetColor(), platform::Color(0.3f, 0.6f, 0.9f, 1));
    EXPECT_FALSE(engine.RequireSystem<platform::TweenSystem>().IsTweening(wall->_renderer.Get()));
}

TEST_F(Fading, ARepeatedFadeStartsNoSecondTweenAndAReversalStartsFromTheAlphaReached) {
    FadeableRenderer* wall = Wall("Wall", {0, 0, 5});
    wall->FadeIn();  // shown already: nothing
    EXPECT_FALSE(engine.RequireSystem<platform::TweenSystem>().IsTweening(wall->_renderer.Get()));
    wall->FadeOut();
    Seconds(0.5f);
    wall->FadeOut();  // a restart would still be half way at 1 s
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(Alpha(wall), 0.2f);

    wall->FadeIn();
    Seconds(0.5f);
    const float midway = Alpha(wall);
    wall->FadeOut();
    // A single frame: 0.8 of alpha over some 50 frames is about 0.016 a step, well inside the 0.05
    // allowed, while a fade restarted from opaque would jump out of it.
    engine.Step(kDt);
    EXPECT_NEAR(Alpha(wall), midway, 0.05f) << "no jump at the reversal";
    EXPECT_LT(Alpha(wall), midway);
}

TEST_F(Fading, DisableShowsEveryRendererAgainAndStopsFollowing) {
    FadeableRenderer* nearer = Wall("Nearer", {0, 0, 5});
    FadeableRenderer* farther = Wall("Farther", {0, 0, 12});
    controller->Enable(target);
    Seconds(1.1f);
    ASSERT_TRUE(nearer->IsHided());
    controller->Disable();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(nearer), 1);
    EXPECT_FLOAT_EQ(Alpha(farther), 1);
    EXPECT_FALSE(nearer->IsHided());
    // Hides even the wall at 12, which the distance check would show again if the controller still
    // followed the target.
    controller->HideAll();
    Seconds(1.1f);
    EXPECT_TRUE(farther->IsHided()) << "no target: nothing fades them back in";
    EXPECT_FLOAT_EQ(Alpha(farther), 0.2f);
}

}  // namespace
