// The storage grid of Level3: filled cells at the start, more unlocked and filled in order.
#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include <cmath>

#include "gameplay/grid/CellGridFiller.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Graphic.h"

namespace gameplaytest {
namespace {

// Loads Level3 and checks its storage grid in two ways: cells unlock and fill in index order as
// time passes, and pressing a crate moves the selection outline to it. The first part reads counts
// and flags from the grid the filler points to. The second goes through real input, turning a
// world position into a screen press by way of the main camera.
class CellGridFillerTest : public LevelFixture {};

TEST_F(CellGridFillerTest, TheLevelStartsWithItsOpenCellsFilledAndUnlocksTwoMoreAtEachInterval) {
    PlaceLevel("Levels/Level3");
    Frames(2);
    auto* filler = engine.FindObjectsOfType<gameplay::CellGridFiller>().at(0);
    sensing::PlaneTransformsGridGenerator* grid = filler->_grid.Get();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->innerCells.size(), 24u);
    EXPECT_EQ(grid->GetFilledCellsCount(), 8);
    EXPECT_EQ(grid->GetUnlockedCellsCount(), 8);
    platform::SceneNode* storage = grid->targetPlaneTrans.Get();
    for (const sensing::InnerCell& cell : grid->innerCells) {
        // Positions are compared in the storage's own space, so the 5 by 8 area holds wherever the
        // level places or turns it.
        platform::Vec3 local = storage->InverseTransformPoint(cell.cellObj->Position());
        EXPECT_LE(std::fabs(local.x), 2.5f) << cell.name;
        EXPECT_LE(std::fabs(local.z), 4.0f) << cell.name;
        // Every unlocked cell is already filled at this point, so a cell is empty exactly when it
        // is blocked.
        EXPECT_EQ(cell.GetIsEmpty(), cell.GetIsBlocked()) << cell.name;
    }
    // One interval has passed: 8 + 2 = 10, so index 9 is the last filled cell and index 10 is
    // still blocked.
    Seconds(1.6f);
    EXPECT_EQ(grid->GetFilledCellsCount(), 10);
    EXPECT_FALSE(grid->innerCells[9].GetIsEmpty());
    EXPECT_TRUE(grid->innerCells[10].GetIsBlocked());
    // The 14 cells left need seven more intervals of two.
    Seconds(30);
    EXPECT_TRUE(grid->GetIsFull());
    EXPECT_EQ(grid->GetFilledCellsCount(), 24);
}

}  // namespace
}  // namespace gameplaytest

namespace gameplaytest {
namespace {

class CrateSelectionTest : public LevelFixture {
protected:
    void PressOn(platform::Vec3 world) {
        platform::Camera* camera = platform::Camera::Main();
        ASSERT_NE(camera, nullptr);
        platform::Vec3 screen = camera->WorldToScreenPoint(world);
        Input("down " + std::to_string(screen.x) + " " + std::to_string(screen.y));
        // The press and the release fall in separate frames, so the game sees both.
        Frames(1);
        Release();
        Frames(1);
    }
    static bool Outlined(const sensing::InnerCell& cell) {
        // Works only for a cell that holds a crate with an Outline; at the start those are the
        // first eight.
        return cell.innerObj->GetComponent<platform::Outline>()->Enabled();
    }
};

TEST_F(CrateSelectionTest, PressingACrateOutlinesItAndPressingAnotherMovesTheOutline) {
    PlaceLevel("Levels/Level3");
    Frames(3);
    auto* filler = engine.FindObjectsOfType<gameplay::CellGridFiller>().at(0);
    auto& cells = filler->_grid->innerCells;
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Outlined(cells[size_t(i)])) << i;  // off until selected
    PressOn(cells[1].innerObj->Position() + platform::Vec3{0, 0.3f, 0});
    EXPECT_TRUE(Outlined(cells[1]));
    PressOn(cells[6].innerObj->Position() + platform::Vec3{0, 0.55f, 0});  // its top face
    EXPECT_FALSE(Outlined(cells[1]));
    EXPECT_TRUE(Outlined(cells[6]));
    PressOn(cells[6].innerObj->Position() + platform::Vec3{0, 50, 0});  // the sky: nothing selected
    EXPECT_FALSE(Outlined(cells[6]));
}

}  // namespace
}  // namespace gameplaytest
