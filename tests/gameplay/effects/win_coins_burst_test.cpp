// The coins burst of a won level flies to the interface's coin counter.
#include <gtest/gtest.h>

#include "gameplay/effects/TargetParticles.h"
#include "gameplay/effects/WinCoinsBurst.h"
#include "gameplay/session/Level.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::SceneNode;
using platform::Vec3;

// Wins a level and checks that its coin burst is aimed at the coin counter of the interface. The
// scene holds a camera, a canvas with the counter nested under it, and a level whose burst joins a
// particle effect, a pull and the component that reacts to the win. The counter lives in screen
// space and the particles in the world, so the test projects the pull's target through the camera
// and compares it with the counter's centre, then follows the particles to the end of their lives.
TEST(WinCoinsBurst, OnAWinTheCoinsEndTheirLivesWhereTheCounterIsOnScreen) {
    platform::LogCapture log;
    platform::Engine engine;
    SceneNode* cameraNode = SceneNode::Create("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({0, 5, -10});
    auto* camera = cameraNode->AddComponent<platform::Camera>();
    SceneNode* canvas = SceneNode::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>();
    SceneNode* screen = SceneNode::Create("Screen", canvas);
    screen->AddComponent<platform::RectTransform>();
    SceneNode* hud = SceneNode::Create("Hud", screen);
    hud->AddComponent<platform::RectTransform>();
    // The burst is given no reference to this node and has to find it in the scene by itself.
    SceneNode* counter = SceneNode::Create("Coins", hud);
    counter->AddComponent<platform::RectTransform>();

    SceneNode* root = SceneNode::Create("Level");
    auto* level = root->AddComponent<gameplay::Level>();
    SceneNode* burst = SceneNode::Create("CoinsBurst", root);
    // Kept inactive until the effect and the pull are assigned, so the components wake with their
    // references set.
    burst->SetActive(false);
    auto* effect = burst->AddComponent<platform::ParticleEffect>();
    effect->playOnAwake = false;
    effect->startLifetime = 1;
    auto* pull = burst->AddComponent<gameplay::TargetParticles>();
    pull->_effect = effect;
    auto* coins = burst->AddComponent<gameplay::WinCoinsBurst>();
    coins->_effect = effect;
    coins->_pull = pull;
    burst->SetActive(true);

    engine.StepFrames(10, 0.02f);
    EXPECT_FALSE(effect->IsPlaying());  // not won yet
    level->WinLevel(2);
    // The win is given one frame to reach the burst.
    engine.Step(0.02f);
    ASSERT_TRUE(effect->IsPlaying());
    ASSERT_TRUE(pull->_target);
    const platform::Vec2 centre = counter->GetComponent<platform::RectTransform>()->ScreenRect().Center();
    const Vec3 onScreen = camera->WorldToScreenPoint(pull->_target->Position());
    EXPECT_NEAR(onScreen.x, centre.x, 0.5f);
    EXPECT_NEAR(onScreen.y, centre.y, 0.5f);
    // The z of a screen point is the distance in front of the camera, which pins the target to one
    // point on the line through the counter.
    EXPECT_NEAR(onScreen.z, coins->_depth, 1e-3f);
    float nearest = 1e9f;
    while (effect->IsPlaying()) {
        engine.Step(0.02f);
        // As the lifetime runs out, within the last two frames, at least one coin must be close to
        // the target.
        for (const platform::Particle& p : effect->Particles())
            if (p.lifetime - p.age < 0.04f) nearest = std::min(nearest, Vec3::Distance(p.position, pull->_target->Position()));
    }
    EXPECT_LT(nearest, 0.3f);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "WinCoinsBurst: no effect or coin counter"));
}

}  // namespace
