// The storage grid of Level3: filled cells at the start, more unlocked and filled in order.
#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include <cmath>

#include "gameplay/grid/CellGridFiller.h"

namespace gameplaytest {
namespace {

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
        platform::Vec3 local = storage->InverseTransformPoint(cell.cellObj->Position());
        EXPECT_LE(std::fabs(local.x), 2.5f) << cell.name;
        EXPECT_LE(std::fabs(local.z), 4.0f) << cell.name;
        EXPECT_EQ(cell.GetIsEmpty(), cell.GetIsBlocked()) << cell.name;
    }
    Seconds(1.6f);
    EXPECT_EQ(grid->GetFilledCellsCount(), 10);
    EXPECT_FALSE(grid->innerCells[9].GetIsEmpty());
    EXPECT_TRUE(grid->innerCells[10].GetIsBlocked());
    Seconds(30);
    EXPECT_TRUE(grid->GetIsFull());
    EXPECT_EQ(grid->GetFilledCellsCount(), 24);
}

}  // namespace
}  // namespace gameplaytest
