// Hazards: damage volumes, the timed laser, the spiked cube's rests, the spinners and the trail.
#include <vector>

#include "../LevelFixture.h"
#include "gameplay/hazards/LaserVisual.h"
#include "gameplay/hazards/SmellFXSpawner.h"
#include "gameplay/hazards/SpikyCube.h"
#include "gameplay/hazards/Spinners.h"
#include "gameplay/squad/Health.h"
#include "platform/physics/Rigidbody.h"

namespace gameplaytest {
namespace {

using platform::SceneNode;
using platform::Vec3;

// A bare unit: tagged, on the layer "Units", a collider, optionally a body and a PlayerUnit.
std::string Unit(const std::string& name, Vec3 p, bool withUnit = true, bool body = true) {
    // The fragment opens with a comma because it is always appended after another child in the
    // JSON array.
    std::string s = R"(, { "name": ")" + name + R"(", "tag": "PlayerUnit", "layer": "Units", "position": [)" +
                    std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                    R"(], "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] })";
    // Kinematic and without gravity, so the unit stays where a test puts it.
    if (body) s += R"(, { "type": "Rigidbody", "isKinematic": true, "useGravity": false })";
    // The reference names the Health on this same node, so each unit in a level needs a name of
    // its own. Without this part only the tag, the layer and the collider mark the node as a unit.
    if (withUnit) s += R"(, { "type": "Health" }, { "type": "PlayerUnit", "_health": ")" + name + R"(:Health" })";
    return s + "] }";
}

// Children must be empty or start with a comma, since the Origin node is always written first.
std::string LevelWith(const std::string& children) {
    return R"({ "name": "L", "components": [ { "type": "Level" } ], "children": [ { "name": "Origin" })" + children +
           "] }";
}

// The unit's hit points, or -1 once it is gone.
int HealthOf(gameplay::Level* level, const std::string& name) {
    SceneNode* node = level->Node().Find(name);
    // A result of -1 means that the node itself is gone; a node that is there but has no Health is
    // handed to Require instead.
    return node ? squad_test::Require(node->GetComponent<gameplay::Health>(), "Health on " + name)->currentHealth : -1;
}

class Hazards : public LevelFixture {};

TEST_F(Hazards, EnteringTwoOverlappingDamageVolumesInOneStepCostsTwoHitPoints) {
    gameplay::Level* level = PlaceLevelJson(LevelWith(
        R"(, { "name": "V1", "template": "Prefabs/DamageVolume", "position": [0, 0, 5] },
             { "name": "V2", "template": "Prefabs/DamageVolume", "position": [0, 0, 5.1] })" +
        Unit("A", {0, 0, 0})));
    Frames(2);
    level->Node().Find("A")->SetPosition({0, 0, 5});
    Frames(2);
    // A unit starts with three points and each volume takes one on entry: 3 - 2 = 1.
    EXPECT_EQ(HealthOf(level, "A"), 1);
    Seconds(1);  // staying inside costs nothing more
    EXPECT_EQ(HealthOf(level, "A"), 1);
    // The unit has to be outside for a moment, so that the volumes see it leave and its return
    // counts as a new entry.
    level->Node().Find("A")->SetPosition({0, 0, 0});
    Frames(2);
    level->Node().Find("A")->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_EQ(HealthOf(level, "A"), -1);  // entering again costs again: the last point, so the unit is gone
}

TEST_F(Hazards, AUnitKilledByOneOfSeveralVolumesInAStepIsNotReportedMissingByTheOthers) {
    std::string volumes;
    // Four volumes against three hit points: the unit is dead after the third, and one volume
    // still has its entry to handle. They lie 0.05 apart, from z = 5 to 5.15, so a single move
    // enters them all.
    for (int i = 0; i < 4; ++i)
        volumes += R"(, { "name": "V)" + std::to_string(i) + R"(", "template": "Prefabs/DamageVolume", "position": [0, 0, )" +
                   std::to_string(5 + 0.05f * i) + "] }";
    gameplay::Level* level = PlaceLevelJson(LevelWith(volumes + Unit("A", {0, 0, 0})));
    Frames(2);
    level->Node().Find("A")->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_EQ(HealthOf(level, "A"), -1);
    // This is the warning meant for a tagged collider without a unit; one that has just died must
    // not be mistaken for that.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "PlayerUnit missed!"));
}

TEST_F(Hazards, ATaggedColliderWithoutAUnitIsLoggedAndTakesNoDamage) {
    // The stray has the tag, layer, collider and body of a unit but neither PlayerUnit nor Health,
    // so the volume recognises the tag and then finds no unit behind it.
    gameplay::Level* level = PlaceLevelJson(
        LevelWith(R"(, { "name": "V", "template": "Prefabs/DamageVolume", "position": [0, 0, 5] })" +
                  Unit("Stray", {0, 0, 0}, false)));
    Frames(2);
    level->Node().Find("Stray")->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "PlayerUnit missed!"));
}

// A laser along +x from (0, 0.9, 0) to (4, 0.9, 0), on for 2 s and off for 1 s.
std::string Laser() {
    return R"(, { "name": "Laser", "template": "Prefabs/Laser",
                  "overrides": { ".:LaserVisual": { "_activeTime": 2, "_notActiveTime": 1 } } })";
}

TEST_F(Hazards, TheLaserRepeatsItsOnAndOffPhasesStartingOn) {
    gameplay::Level* level = PlaceLevelJson(LevelWith(Laser()));
    auto* laser = level->Node().Find("Laser")->GetComponent<gameplay::LaserVisual>();
    // Checked before any step: the on-phase begins as soon as the level is placed.
    EXPECT_TRUE(laser->IsLaserEnabled());
    EXPECT_EQ(laser->_laser->GetPosition(0), Vec3(0, 0.9f, 0));
    EXPECT_EQ(laser->_laser->GetPosition(1), Vec3(4, 0.9f, 0));
    std::vector<std::pair<double, bool>> switches;
    bool was = true;
    for (int f = 0; f < 8 * 4; ++f) {
        // A quarter second is exact in binary and divides both phases, so the switches fall on
        // frame ends without rounding drift.
        engine.Step(0.25f);
        if (laser->IsLaserEnabled() != was) {
            was = laser->IsLaserEnabled();
            switches.emplace_back(platform::Time::GameTime(), was);
            // The beam test must switch in the same frame as the drawn beam, or an invisible beam
            // could hurt.
            EXPECT_EQ(laser->_laserScript->IsOn(), was);
        }
    }
    const std::vector<std::pair<double, bool>> expected = {{2, false}, {3, true}, {5, false}, {6, true}};
    // A cycle lasts 2 + 1 = 3 s, which gives the four switches listed. The eight seconds run also
    // end on the next switch off, so more entries than these are allowed.
    ASSERT_GE(switches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(switches[i].first, expected[i].first, 1e-3) << i;
        EXPECT_EQ(switches[i].second, expected[i].second) << i;
    }
}

// Every laser of a shipped level draws its beam from one emitter to the other, in every on-phase
// (the first and the ones after each off-phase), and its beam test runs along the same line.
class ShippedLasers : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

// Adds a node's own laser before those of its children, depth first. The list is appended to, not
// cleared.
void CollectLasers(SceneNode& node, std::vector<gameplay::LaserVisual*>& out) {
    if (auto* laser = node.GetComponent<gameplay::LaserVisual>()) out.push_back(laser);
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectLasers(*node.GetChild(i), out);
}

TEST_P(ShippedLasers, TheBeamRunsFromOneEmitterToTheOtherInEveryOnPhase) {
    gameplay::Level* level = PlaceLevel(std::string("Levels/") + GetParam());
    std::vector<gameplay::LaserVisual*> lasers;
    CollectLasers(level->Node(), lasers);
    ASSERT_FALSE(lasers.empty());
    std::vector<int> onPhases(lasers.size(), 0);
    // Starting from false makes a laser that is on at frame 0 count as being in its first
    // on-phase.
    std::vector<bool> was(lasers.size(), false);
    // The run must be long enough for every laser to come on twice, which the check after the loop
    // demands. Each pass looks before it steps, so the state right after loading is covered too.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        for (size_t i = 0; i < lasers.size(); ++i) {
            gameplay::LaserVisual* laser = lasers[i];
            // The three pointers are dereferenced below, so a missing one ends the test here with
            // the laser's name.
            ASSERT_TRUE(laser->_startPoint && laser->_endPoint && laser->_laser) << laser->Node().Name();
            if (laser->IsLaserEnabled() && !was[i]) ++onPhases[i];
            was[i] = laser->IsLaserEnabled();
            // The end points are compared only during on-phases; the first frame of each one is
            // included, where points left from earlier would show.
            if (!laser->IsLaserEnabled()) continue;
            EXPECT_EQ(laser->_laser->GetPosition(0), laser->_startPoint->Position())
                << laser->Node().Name() << " frame " << frame << " on-phase " << onPhases[i];
            EXPECT_EQ(laser->_laser->GetPosition(1), laser->_endPoint->Position())
                << laser->Node().Name() << " frame " << frame << " on-phase " << onPhases[i];
        }
        // One wrong frame is enough; going on would repeat the same message for hundreds of
        // frames.
        if (HasFailure()) return;
        Frames(1);
    }
    for (size_t i = 0; i < lasers.size(); ++i) EXPECT_GE(onPhases[i], 2) << lasers[i]->Node().Name();
}

// A level listed here must contain at least one laser, since an empty list fails the test.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLasers, ::testing::Values("Level1", "Level2", "Level3", "Level4", "TestLevel"));

TEST_F(Hazards, TheBeamHurtsOnlyTheFirstUnitOnItsLineOncePerFrame) {
    // Both units stand on the beam's line, at x = 1 and x = 3, with their capsules centred at its
    // height of 0.9. The four steps below last one second, well inside the 2 s on-phase.
    gameplay::Level* level = PlaceLevelJson(LevelWith(Laser() + Unit("Near", {1, 0, 0}, true, false) +
                                                      Unit("Far", {3, 0, 0}, true, false)));
    engine.Step(0.25f);
    // The cost is one point per frame, not per second: 3 becomes 2 after a single step.
    EXPECT_EQ(HealthOf(level, "Near"), 2);
    EXPECT_EQ(HealthOf(level, "Far"), 3);
    engine.Step(0.25f);
    EXPECT_EQ(HealthOf(level, "Near"), 1);
    engine.Step(0.25f);  // the third frame kills the near unit
    EXPECT_EQ(level->Node().Find("Near"), nullptr);
    // The beam ended at the near unit in the frame that killed it, so the far one is hit only from
    // the next frame on.
    EXPECT_EQ(HealthOf(level, "Far"), 3);
    engine.Step(0.25f);  // nothing shields the far one any more
    EXPECT_EQ(HealthOf(level, "Far"), 2);
}

TEST_F(Hazards, AUnitEnteringTheBeamInItsLastOnFrameStillLosesAPoint) {
    gameplay::Level* level = PlaceLevelJson(LevelWith(Laser() + Unit("U", {2, 0, 5}, true, false)));
    auto* laser = level->Node().Find("Laser")->GetComponent<gameplay::LaserVisual>();
    engine.StepFrames(7, 0.25f);  // 1.75 s of the 2 s on-phase
    EXPECT_TRUE(laser->IsLaserEnabled());
    level->Node().Find("U")->SetPosition({2, 0, 0});
    // The eighth step reaches 2 s and switches the laser off, but the beam must still be tested
    // for that step before it goes out.
    engine.Step(0.25f);
    EXPECT_FALSE(laser->IsLaserEnabled());
    EXPECT_EQ(HealthOf(level, "U"), 2);
    // These steps end at 2.75 s, before the laser comes back on at 3 s.
    engine.StepFrames(3, 0.25f);  // off: no damage
    EXPECT_EQ(HealthOf(level, "U"), 2);
}

TEST_F(Hazards, TheSpikedCubeRestsAtEveryWaypoint) {
    gameplay::Level* level =
        PlaceLevelJson(LevelWith(R"(, { "name": "Cube", "template": "Prefabs/SpikyCube", "position": [0, 0, 0] })"));
    // The outer node carries the script and the inner one of the same name is what travels, so
    // positions are read from the inner one.
    SceneNode* cube = level->Node().Find("Cube/Cube");
    auto* spiky = level->Node().Find("Cube")->GetComponent<gameplay::SpikyCube>();
    Frames(2);
    EXPECT_TRUE(spiky->MovementPaused());  // the first waypoint is where it starts
    // Still within the two-second rest at the first waypoint.
    Seconds(1.5f);
    EXPECT_NEAR(cube->Position().z, 0, 1e-3f);
    // About 3 s in all: two of rest and one of travel, so the cube should be near z = 1.2,
    // comfortably past 0.5.
    Seconds(1.5f);  // rest over: on its way to the second waypoint at 1.2 units per second
    EXPECT_FALSE(spiky->MovementPaused());
    EXPECT_GT(cube->Position().z, 0.5f);
    // The cap keeps a cube that never arrives from looping for ever; the position check below then
    // reports it.
    int frames = 0;
    while (!spiky->MovementPaused() && frames++ < 600) Frames(1);  // 4 units away, reached within 0.2
    const float restZ = cube->Position().z;
    // Arrival counts from 0.2 short of the waypoint at 4, so the cube may stop near 3.8; the rest
    // is slack.
    EXPECT_GT(restZ, 3.7f);
    Seconds(1.9f);
    EXPECT_TRUE(spiky->MovementPaused());
    EXPECT_NEAR(cube->Position().z, restZ, 1e-3f);
    // 1.9 + 0.3 = 2.2 s after arriving, 0.2 s of which is travel: about 0.24 units back, more than
    // the 0.1 asked for.
    Seconds(0.3f);  // two seconds after arriving it heads back for the first waypoint
    EXPECT_FALSE(spiky->MovementPaused());
    EXPECT_LT(cube->Position().z, restZ - 0.1f);
}

TEST_F(Hazards, ASpikedCubeWithoutRestResumesInTheFirstFrameAfterReachingAWaypoint) {
    gameplay::Level* level = PlaceLevelJson(LevelWith(
        R"(, { "name": "Cube", "template": "Prefabs/SpikyCube", "overrides": { ".:SpikyCube": { "_pointWaitTime": 0 } } })"));
    auto* spiky = level->Node().Find("Cube")->GetComponent<gameplay::SpikyCube>();
    engine.Step(0.02f);  // one physics step reaches the first waypoint; the update resumes
    EXPECT_FALSE(spiky->MovementPaused());
    // The path must already hold a waypoint to head for, or the cube would be unpaused with
    // nowhere to go.
    EXPECT_NE(spiky->_moveByTransformsPath->CurrentPoint(), nullptr);
}

TEST_F(Hazards, SpinnersTurnAboutTheirOwnVerticalAxisWhileActive) {
    gameplay::Level* level = PlaceLevelJson(LevelWith(
        R"(, { "name": "Saw", "template": "Prefabs/Buzzsaw" }, { "name": "Gate", "template": "Prefabs/SpinningGate" })"));
    Seconds(1);
    // The blade makes 25 degrees in this second. Angles wrap at 360, so the disc's 540 degrees are
    // read as 180.
    EXPECT_NEAR(level->Node().Find("Saw/Blade")->LocalEulerAngles().y, 25, 0.5f);
    // Its toothed disc turns on the blade a lot faster: 25 + 515 = 540 degrees a second in all.
    EXPECT_NEAR(level->Node().Find("Saw/Blade/Disc")->EulerAngles().y, 180, 0.5f);
    EXPECT_NEAR(level->Node().Find("Gate/Elements")->LocalEulerAngles().y, 100, 0.5f);
    // Switching off must hold the blade where it is: after another second it still reads 25,
    // neither 50 nor 0.
    level->Node().Find("Saw")->GetComponent<gameplay::Buzzsaw>()->_isActive = false;
    Seconds(1);
    EXPECT_NEAR(level->Node().Find("Saw/Blade")->LocalEulerAngles().y, 25, 0.5f);
}

TEST_F(Hazards, TheTrailAlongAStraightPathOfTenDropsAboutThirteenEffectsAndThenStops) {
    // The player's movement supplies the path from A to B, and the spawner starts at its far end,
    // z = 10. It travels back toward the start, which is why its final z is expected near 0.
    gameplay::Level* level = PlaceLevelJson(R"({ "name": "L", "components": [ { "type": "Level", "_player": "Player:Player" } ],
      "children": [
        { "name": "Path", "children": [ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [0, 0, 10] } ] },
        { "name": "Player", "components": [
          { "type": "Player", "Movement": "Player:PlayerMovement", "Units": "Player:PlayerUnits",
            "SmellFxSpawner": "Trail:SmellFXSpawner" },
          { "type": "PlayerMovement", "_player": "Player:Player", "_availableMovePaths": ["Path"] },
          { "type": "PlayerUnits", "_player": "Player:Player", "_unitsTrans": "Units" } ] },
        { "name": "Units" },
        { "name": "Trail", "template": "Prefabs/TrailSpawner", "position": [0, 0, 10] } ] })");
    auto* spawner = level->Node().Find("Trail")->GetComponent<gameplay::SmellFXSpawner>();
    // The trip takes 10 / 1.2, about 8.3 s, so the spawner has arrived and come to rest by now.
    Seconds(10);  // 10 units at 1.2 units per second
    EXPECT_FALSE(spawner->NeedMove());
    EXPECT_FALSE(spawner->_moveByTransformsPath->Enabled());
    const int drops = CountChildrenNamed(level->Node(), "SmellFX");
    // Twelve or thirteen drops over ten units is one about every 0.8 units; the range leaves room
    // for a drop at the very end.
    EXPECT_GE(drops, 12);
    EXPECT_LE(drops, 13);
    EXPECT_LT(level->Node().Find("Trail")->Position().z, 0.25f);
    // A spawner that went on dropping on the spot after arriving would raise the count here.
    Seconds(3);
    EXPECT_EQ(CountChildrenNamed(level->Node(), "SmellFX"), drops);
}

}  // namespace
}  // namespace gameplaytest
