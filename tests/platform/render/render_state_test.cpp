/*
 * Advances an engine by fixed time steps and checks the state that laser beams and particle
 * effects reach, without comparing any pixels. A particle effect bursts as soon as it is added to
 * an active node, so a test either follows that first burst or stops it, changes the settings and
 * plays again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/LaserBeamEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"

using namespace platform;

TEST(LaserBeamEffect, GrowsWhenOnAndHidesItsLinesAfterTheOffDelay) {
    Engine engine;
    SceneNode* node = SceneNode::Create("Laser");
    auto* line = node->AddComponent<LineRenderer>();
    auto* beam = node->AddComponent<LaserBeamEffect>();
    beam->lines.push_back(line);
    beam->SwitchOn();
    engine.Step(0.1f);
    EXPECT_TRUE(line->Enabled());
    EXPECT_NEAR(beam->WidthFactor(), 0.4f, 1e-4f);
    beam->SwitchOff(0.5f);
    // The width drops to zero at once, while the lines stay enabled until the delay has passed.
    EXPECT_EQ(beam->WidthFactor(), 0.0f);
    // Four steps reach 0.4 s, before the delay of 0.5 s, and two more reach 0.6 s. Neither check
    // falls on the limit itself, where rounding could decide.
    engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(line->Enabled());
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(line->Enabled());
    beam->SwitchOff(0);
    EXPECT_FALSE(beam->LinesVisible());
}

TEST(ParticleEffect, BurstLivesOutItsLifetimeThenStops) {
    Engine engine;
    auto* fx = SceneNode::Create("Fx")->AddComponent<ParticleEffect>();
    EXPECT_TRUE(fx->IsPlaying());  // plays on awake
    EXPECT_EQ(fx->Particles().size(), 20u);
    engine.StepFrames(100, 0.05f);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST(ParticleEffect, ParticlesStartInTheBoxFlyAlongTheDirectionAndTakeThePaletteColours) {
    Engine engine;
    SceneNode* node = SceneNode::Create("Fx");
    node->SetPosition({1, 2, 3});
    auto* fx = node->AddComponent<ParticleEffect>();
    // Ends the burst made on adding, whose particles were made with the default settings.
    fx->Stop(true);
    fx->emitBox = {2, 0, 2};
    fx->direction = {1, 0, 0};
    fx->spread = 0.2f;
    fx->palette = {Color::Red(), Color::Green()};
    fx->burstCount = 200;
    fx->Play();
    int red = 0, green = 0;
    // No step has run since Play, so these are still the starting positions.
    for (const Particle& p : fx->Particles()) {
        // The box is centred on the node: x lies between 0 and 2, and a height of 0 leaves y at
        // exactly 2.
        EXPECT_LE(std::fabs(p.position.x - 1), 1.0f);
        EXPECT_FLOAT_EQ(p.position.y, 2);
        EXPECT_LE(std::fabs(p.position.z - 3), 1.0f);
        EXPECT_GT(p.velocity.Normalized().x, 0.75f) << "within a narrow cone around +x";
        red += p.color == Color::Red();
        green += p.color == Color::Green();
    }
    EXPECT_EQ(red + green, 200);
    // An even draw gives about 100 of each colour; 60 leaves room for chance.
    EXPECT_GT(red, 60);
    EXPECT_GT(green, 60);
}

TEST(ParticleEffect, AOneShotThatDestroysItselfWhenDoneGoesAfterItsLastParticle) {
    Engine engine;
    SceneNode* node = SceneNode::Create("Fx");
    auto* fx = node->AddComponent<ParticleEffect>();
    fx->destroyWhenDone = true;
    // The handle turns false once the node is destroyed, whereas the raw pointers must not be used
    // after that.
    Ref<SceneNode> handle = node;
    engine.StepFrames(10, 0.05f);
    EXPECT_TRUE(handle) << "particles still alive";
    engine.StepFrames(40, 0.05f);
    EXPECT_FALSE(handle) << "gone once the burst has faded";
}

TEST(ParticleEffect, ABurstMadeBeforeTheCopyWasPlacedStartsWhereTheCopyWasPut) {
    Engine engine;
    SceneNode* node = SceneNode::Create("Fx");
    auto* fx = node->AddComponent<ParticleEffect>();  // bursts at once, at the origin
    node->SetPosition({5, 1, 7});  // then moved to its spot, as a template copy is
    engine.Step(1.0f / 60);
    // An empty list would let the loop below pass without checking anything. A particle left at
    // the origin would be about 8.7 away, while one frame of flight covers at most 4.5 / 60 =
    // 0.075.
    ASSERT_FALSE(fx->Particles().empty());
    // One frame of flight at up to 1.5 times the start speed of 3.
    for (const Particle& p : fx->Particles()) EXPECT_LT(Vec3::Distance(p.position, {5, 1, 7}), 0.1f);
}
