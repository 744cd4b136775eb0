// The spiked cube's vision sensor: off in the shared template, on where a level asks for it.
#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include "gameplay/hazards/Enemy.h"
#include "platform/core/Engine.h"
#include "sensing/fov/FieldOfView.h"

namespace gameplaytest {
namespace {

class EnemySensorTest : public LevelFixture {};

TEST_F(EnemySensorTest, OnlyTheLevelThatEnablesTheSensorShowsAFanOnTheGround) {
    for (auto [path, expectFan] : {std::pair{"Levels/Level2", true}, {"Levels/Level3", false}}) {
        platform::SceneManager::LoadScene("LevelTest");
        PlaceLevel(path);
        Frames(3);
        auto ais = engine.FindObjectsOfType<gameplay::EnemyAI>();
        ASSERT_FALSE(ais.empty()) << path;
        for (gameplay::EnemyAI* ai : ais) {
            sensing::FieldOfView* fov = ai->_fov.Get();
            ASSERT_NE(fov, nullptr) << path;
            EXPECT_EQ(fov->Enabled(), expectFan) << path;
            auto* filter = fov->GetComponent<platform::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            size_t triangles = filter->mesh ? filter->mesh->TriangleCount() : 0;
            if (expectFan) {
                EXPECT_EQ(triangles, 70u) << path;  // 70 degrees at one ray per degree, open ground
                EXPECT_NEAR(fov->Node().Position().y, 0.03f, 0.05f);
            } else {
                EXPECT_EQ(triangles, 0u) << path;
            }
        }
    }
}

}  // namespace
}  // namespace gameplaytest
