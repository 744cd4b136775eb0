// The level with the physics toys (Level8): the launcher's preview and throws, the jelly they
// hit, the ragdoll figure the squad knocks over on its way, and the camera shake of a death.
#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include "gameplay/camera/CameraShaker.h"
#include "gameplay/jelly/JellyObject.h"
#include "gameplay/ragdoll/RagdollKnockdown.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/squad/Health.h"
#include "gameplay/trajectory/ProjectileLauncher.h"
#include "gameplay/trajectory/TrajectoryDisplay.h"
#include "platform/core/SceneNode.h"

namespace gameplaytest {
namespace {

class PhysicsToysLevel : public LevelFixture {
protected:
    template <class T> T* Find(const char* path) {
        platform::SceneNode* node = squad_test::Require(Current()->Node().Find(path), path);
        return squad_test::Require(node->GetComponent<T>(), path);
    }
};

TEST_F(PhysicsToysLevel, TheSquadWalksPastTheThrownBallsAndTheJellyAndKnocksTheFigureOver) {
    PlaceLevel("Levels/Level8");
    // The traps are the bot's business (its script wins the level headless); here the squad
    // walks straight through.
    Current()->Node().Find("Hazards")->SetActive(false);
    auto* launcher = Find<gameplay::ProjectileLauncher>("Launcher");
    auto* preview = Find<gameplay::TrajectoryDisplay>("Launcher");
    auto* jelly = Find<gameplay::JellyObject>("Jelly");
    auto* figure = Find<gameplay::RagdollKnockdown>("Figure");
    Frames(2);
    int shown = 0;
    for (const auto& ball : preview->Balls()) shown += ball->ActiveSelf() ? 1 : 0;
    EXPECT_GT(shown, 5) << "the preview shows where the launcher throws";

    Press();
    float deepest = 0;
    for (int frame = 0; frame < 1300 && popups.empty(); ++frame) {
        Frames(1);
        for (const auto& v : jelly->Vertices()) deepest = std::max(deepest, v.GetCurrentDisplacement().Magnitude());
    }
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, gameplay::LevelPopup::Win);
    EXPECT_GE(launcher->Thrown(), 4);
    EXPECT_GT(deepest, 0.02f) << "the thrown balls make the jelly wobble";
    EXPECT_TRUE(figure->IsKnockedDown()) << "the squad ran into the figure";
    EXPECT_LT(figure->Node().Find("Pelvis")->Position().y, 0.6f) << "and it fell";
}

TEST_F(PhysicsToysLevel, AUnitsDeathShakesTheCameraThroughItsShaker) {
    PlaceLevel("Levels/Level8");
    Frames(2);
    platform::VirtualCamera* camera = Current()->MainCamera()->_virtualCamera.Get();
    ASSERT_NE(camera->GetComponent<gameplay::CameraShaker>(), nullptr);
    LivingUnits()[0]->Health()->DealDamage(3);
    Frames(2);
    EXPECT_GT(camera->Noise().AmplitudeGain, 0.5f);
    Frames(40);
    EXPECT_EQ(camera->Noise().AmplitudeGain, 0.0f) << "the curve ends at zero";
}

}  // namespace
}  // namespace gameplaytest
