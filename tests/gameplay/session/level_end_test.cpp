// Ending a level: the delayed win and lose popups, the finish volume, the camera follow.
#include "../LevelFixture.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/session/PrefabsCreator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/ParticleEffect.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/WinPopup.h"
#include "ui/screens/BaseScreen.h"

namespace gameplaytest {
namespace {

using gameplay::LevelPopup;
using platform::Vec3;

// A level with a finish at z = 5 and a camera; `extra` adds child nodes.
std::string FinishLevel(const std::string& extra = "") {
    // The text stops inside the children array and the last line closes it, so whatever is passed
    // as extra must begin with a comma, as Mover() does.
    return R"({ "name": "L", "components": [ { "type": "Level", "MainCamera": "Cam:MainCamera" } ],
      "children": [
        { "name": "Cam", "components": [ { "type": "MainCamera", "_virtualCamera": "Cam/V:VirtualCamera" } ],
          "children": [ { "name": "V", "components": [ { "type": "VirtualCamera" } ] } ] },
        { "name": "Finish", "template": "Prefabs/Finish", "position": [0, 0, 5] })" +
           extra + "] }";
}

// Returns one child node for FinishLevel(), with its leading comma, so that several can be strung
// together. The body is kinematic and without gravity: it stays where the test puts it and reaches
// the finish only through SetPosition.
std::string Mover(const std::string& name, const std::string& tag) {
    return R"(, { "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 0, 0], "components": [
        { "type": "SphereCollider", "radius": 0.3, "center": [0, 0.5, 0] },
        { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] })";
}

class LevelEnd : public LevelFixture {};

TEST_F(LevelEnd, ALaterWinNeverChangesTheDelayOfAWinAlreadyStarted) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    Frames(1);
    const double start = platform::Time::GameTime();
    level->WinLevel(2);
    // Would open the popup almost at once if it replaced the first request, so the time measured
    // below shows which delay counted.
    level->WinLevel(0);
    Seconds(3);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);
    // Popups open on a frame, so the time may be late by up to one frame.
    EXPECT_NEAR(popups[0].time - start, 2.0, kDt + 1e-4);
}

TEST_F(LevelEnd, AWinWithoutDelayOpensItsPopupInTheNextFrameNotWithinTheCall) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    Frames(1);
    level->WinLevel(0);
    // The request is only noted during the call, even with a delay of 0; the popup comes with the
    // next frame.
    EXPECT_TRUE(popups.empty());
    Frames(1);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(LevelEnd, AWinAndALossOnOneLevelOpenBothPopupsInOrder) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    level->WinLevel(0.5f);
    level->LoseLevel(1.0f);
    // A second loss with no delay must be ignored. If it counted, the lose popup would open before
    // the win popup due at 0.5 s, and the order below would be reversed.
    level->LoseLevel(0);
    Seconds(2);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);
    EXPECT_EQ(popups[1].popup, LevelPopup::Lose);
}

TEST_F(LevelEnd, ALevelDestroyedBeforeTheDelayOpensNothing) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    level->LoseLevel(1);
    Frames(2);
    // Only two frames into the one-second delay, so the loss is still pending when its level goes.
    level->Node().Destroy();
    Seconds(2);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(gameplay::Game::Instance()->World()->CurrentLevel(), nullptr);
}

TEST_F(LevelEnd, OnlyTaggedUnitsWinAtTheFinishAndTenOfThemOpenOnePopup) {
    // Same collider and body as the units, and only the tag differs, so the tag alone decides that
    // it does not win.
    std::string movers = Mover("Stranger", "Untagged");
    for (int i = 0; i < 10; ++i) movers += Mover("U" + std::to_string(i), "PlayerUnit");
    gameplay::Level* level = PlaceLevelJson(FinishLevel(movers));
    Frames(2);
    level->Node().Find("Stranger")->SetPosition({0, 0, 5});
    Seconds(1);
    EXPECT_FALSE(level->IsWin());
    for (int i = 0; i < 10; ++i) {
        // Spreads the units along the finish from x = -2.5 to x = 2 in steps of 0.5. The three
        // frames after each move let its arrival be noticed separately, giving ten chances to win.
        level->Node().Find("U" + std::to_string(i))->SetPosition({i * 0.5f - 2.5f, 0, 5});
        Frames(3);
    }
    EXPECT_TRUE(level->IsWin());
    // Long enough for further popups to appear if later units had started wins of their own.
    Seconds(3);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, LevelPopup::Win);
}

TEST_F(LevelEnd, TheFirstUnitAtTheFinishSetsOffTheConfettiOnce) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel(Mover("U0", "PlayerUnit") + Mover("U1", "PlayerUnit")));
    auto* left = level->Node().Find("Finish/ConfettiLeft")->GetComponent<platform::ParticleEffect>();
    auto* right = level->Node().Find("Finish/ConfettiRight")->GetComponent<platform::ParticleEffect>();
    Frames(2);
    EXPECT_FALSE(left->IsPlaying()) << "waits for the win";
    level->Node().Find("U0")->SetPosition({0, 0, 5});
    Frames(3);
    ASSERT_TRUE(left->IsPlaying());
    EXPECT_TRUE(right->IsPlaying());
    // Taken while the first burst is still in the air. The later comparison holds only because no
    // particle expires or is added in the frames between.
    size_t burst = left->Particles().size();
    EXPECT_GT(burst, 20u);
    Frames(30);
    level->Node().Find("U1")->SetPosition({1, 0, 5});
    Frames(3);
    EXPECT_EQ(left->Particles().size(), burst) << "a second unit adds no second burst";
}

TEST_F(LevelEnd, WithoutAnObserverThePopupsOpenOnTheScreen) {
    // An empty sink removes the observer, so the requests go to the screen created next and the
    // popups list is of no use here.
    gameplay::PopupRequests::SetSink({});
    platform::SceneNode::Create("Screen")->AddComponent<ui::BaseScreen>();
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    level->WinLevel(0);
    level->LoseLevel(0.5f);
    Frames(2);
    EXPECT_NE(engine.FindObjectOfType<ui::WinPopup>(), nullptr);
    // The loss waits half a second, and only two frames have passed.
    EXPECT_EQ(engine.FindObjectOfType<ui::LosePopup>(), nullptr);
    Seconds(1);
    EXPECT_NE(engine.FindObjectOfType<ui::LosePopup>(), nullptr);
}

TEST_F(LevelEnd, TheCameraFollowsOnlyWhileFollowingIsEnabled) {
    gameplay::Level* level = PlaceLevelJson(FinishLevel());
    gameplay::MainCamera* camera = level->MainCamera();
    ASSERT_NE(camera, nullptr);
    platform::SceneNode* a = platform::SceneNode::Create("A");
    platform::SceneNode* b = platform::SceneNode::Create("B");
    camera->SetFollowTarget(a);
    EXPECT_EQ(camera->_virtualCamera->Follow.Get(), a);
    camera->_isFollowEnabled = false;
    camera->SetFollowTarget(b);
    // Switching following off keeps the earlier target; the new one is ignored and the old one is
    // not cleared.
    EXPECT_EQ(camera->_virtualCamera->Follow.Get(), a);
}

TEST_F(LevelEnd, OnePerSceneInstancesClearWhenTheirSceneGoes) {
    ASSERT_NE(gameplay::Game::Instance(), nullptr);
    ASSERT_NE(gameplay::PrefabsCreator::Instance(), nullptr);
    // Both instances must depend on this one node, since removing it has to clear the two of them.
    engine.Scenes().front()->Find("Game")->Destroy();
    Frames(1);
    EXPECT_EQ(gameplay::Game::Instance(), nullptr);
    EXPECT_EQ(gameplay::PrefabsCreator::Instance(), nullptr);
}

}  // namespace
}  // namespace gameplaytest
