#include <gtest/gtest.h>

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
    EXPECT_EQ(beam->WidthFactor(), 0.0f);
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
