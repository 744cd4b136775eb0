// The trigger actions authored in the shipped tutorial: the squad crossing the switch volume
// turns the late saw on after a delay, once.
#include <gtest/gtest.h>

#include "framework/triggers/CompositeActions.h"
#include "framework/triggers/Triggers.h"
#include "helpers/TestEngine.h"
#include "platform/content/Template.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Resources.h"

namespace {

TEST(TutorialTriggers, TheSquadCrossingTheSwitchTurnsTheLateSawOnAfterItsDelayOnce) {
    squad_test::TestEngine engine;
    auto level = platform::Resources::Load<platform::Template>("Levels/Tutorial2");
    ASSERT_TRUE(level);
    platform::SceneNode* root = platform::Instantiate(*level);
    platform::SceneNode* saw = root->Find("Hazards/LateSaw");
    platform::SceneNode* sawSwitch = root->Find("Hazards/SawSwitch");
    ASSERT_TRUE(saw && sawSwitch);
    auto* trigger = sawSwitch->GetComponent<framework::ColliderTriggerEnterTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(sawSwitch->GetComponent<platform::Collider>()->IsTrigger());

    platform::Collider* unit = root->Find("Units/Unit0")->GetComponentInChildren<platform::Collider>();
    platform::Collider* floor = root->Find("Floor")->GetComponent<platform::Collider>();
    ASSERT_TRUE(unit && floor);
    trigger->Process(*floor);  // not a squad unit: nothing
    trigger->Process(*unit);
    trigger->Process(*unit);   // the whole squad crosses: one timer is started
    EXPECT_EQ(sawSwitch->GetComponent<framework::DelayedAction>()->PendingCount(), 1u);
    engine.Get().StepFrames(70, 0.02f);
    EXPECT_FALSE(saw->ActiveSelf());
    engine.Get().StepFrames(10, 0.02f);  // 1.6 s
    EXPECT_TRUE(saw->ActiveSelf());
}

}  // namespace
