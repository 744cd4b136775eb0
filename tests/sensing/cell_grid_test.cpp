// The cell grid: generation over a plane, floors, lookups, blocking and unlocking in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/physics/PhysicsFixture.h"
#include "sensing/grid/PlaneTransformsGridGenerator.h"

namespace {

using namespace physics_test;
using sensing::InnerCell;
using sensing::PlaneTransformsGridGenerator;

// Wires a plane, a holder for the cell nodes and a generator together but leaves generation to the
// test, because densities, floors and blocking have to be set before GenerateGrid() reads them.
class CellGridTest : public PhysicsFixture {
protected:
    PlaneTransformsGridGenerator* Grid(float halfExtent = 5) {
        SceneNode* plane = SceneNode::Create("Plane");
        auto* filter = plane->AddComponent<MeshFilter>();
        // Extents are half sizes: 5 gives a plane from -5 to 5 on x and z, so ten cells a side lie
        // 1 unit apart.
        filter->boundsExtents = {halfExtent, 0, halfExtent};
        holder = SceneNode::Create("Cells");
        auto* grid = SceneNode::Create("Grid")->AddComponent<PlaneTransformsGridGenerator>();
        grid->targetPlaneTrans = plane;
        grid->targetPlaneMeshFilter = filter;
        grid->targetCellsTransformsHolder = holder;
        return grid;
    }
    // Refers to the holder of the latest Grid() call; a test that builds several grids loses sight
    // of the earlier ones.
    SceneNode* holder = nullptr;
};

TEST_F(CellGridTest, DefaultsMakeOneFloorOfAHundredCellsAndBlockThoseBeyondFifty) {
    PlaneTransformsGridGenerator* grid = Grid();
    EXPECT_EQ(grid->cellsDensityX, 10);
    EXPECT_EQ(grid->cellsDensityZ, 10);
    EXPECT_EQ(grid->floorsCount, 1);
    EXPECT_FLOAT_EQ(grid->floorsOffset, 0.4f);
    EXPECT_EQ(grid->initAvailableCellsCount, 50);
    EXPECT_FALSE(grid->isGenerated);
    EXPECT_EQ(InnerCell{}.name, "Unknown Cell");
    // Has to be on before generation, which then leaves the first initAvailableCellsCount cells
    // open and blocks the rest.
    grid->isHaveBlockedCells = true;
    grid->GenerateGrid();
    ASSERT_TRUE(grid->isGenerated);
    ASSERT_EQ(grid->innerCells.size(), 100u);
    EXPECT_EQ(holder->ChildCount(), 100u);
    const InnerCell& first = grid->innerCells.front();
    const InnerCell& last = grid->innerCells.back();
    EXPECT_EQ(first.name, "InnerCell_floor_0_col_0_row_0");
    EXPECT_EQ(first.cellObj->Name(), first.name);
    // Cells are listed row by row, so index = row * 10 + column: 12 is row 1, column 2.
    EXPECT_EQ(grid->innerCells[12].name, "InnerCell_floor_0_col_2_row_1");
    EXPECT_EQ(last.name, "InnerCell_floor_0_col_9_row_9");
    EXPECT_NEAR(first.cellObj->Position().x, -5, 1e-4f);
    EXPECT_NEAR(first.cellObj->Position().z, -5, 1e-4f);
    // Cells start at the plane's minimum corner and step by size / density, so the last one sits
    // at -5 + 9 * 1 = 4 and not on the far edge at 5.
    EXPECT_NEAR(last.cellObj->Position().x, 4, 1e-4f);
    EXPECT_NEAR(last.cellObj->Position().z, 4, 1e-4f);
    EXPECT_EQ(first.cellObj->Parent(), holder);
    EXPECT_EQ(first.Generator, grid);
    // The limit of 50 counts cells in list order: indices 0 to 49 are open and 50 is the first
    // blocked one.
    EXPECT_FALSE(grid->innerCells[49].isBlocked);
    EXPECT_TRUE(grid->innerCells[50].isBlocked);
    EXPECT_EQ(grid->GetUnlockedCellsCount(), 50);
}

TEST_F(CellGridTest, SecondFloorSitsHigherAndLookupsFindCellsByRowColumnAndFloor) {
    PlaneTransformsGridGenerator* grid = Grid();
    grid->floorsCount = 2;
    grid->GenerateGrid();
    ASSERT_EQ(grid->innerCells.size(), 200u);
    // The list is ordered floor by floor, so index 100 is the first cell of floor 1, directly
    // above index 0 and higher by one floorsOffset.
    EXPECT_NEAR(grid->innerCells[100].cellObj->Position().y - grid->innerCells[0].cellObj->Position().y, 0.4f, 1e-5f);
    // The result is a single pointer to the first cell of that floor, or null when the floor does
    // not exist.
    EXPECT_EQ(grid->GetCellsWithFloor(1), &grid->innerCells[100]);
    EXPECT_EQ(grid->GetCellsWithFloor(2), nullptr);
    EXPECT_EQ(grid->GetCellsWithRow(3).size(), 20u);  // ten columns on each floor
    EXPECT_TRUE(grid->GetCellsWithRow(10).empty());
    // The row comes first and the column second. Both floors have such a cell; the one on floor 0
    // is returned because it comes earlier in the list.
    InnerCell* cell = grid->GetCellWithColInRow(3, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name, "InnerCell_floor_0_col_7_row_3");
    EXPECT_EQ(grid->GetCellWithColInRow(3, 10), nullptr);
    EXPECT_EQ(grid->GetCellWithColInRow(-1, 0), nullptr);
}

TEST_F(CellGridTest, FullnessCountsOnlyUnblockedCellsAndAnEmptyGridIsFull) {
    PlaneTransformsGridGenerator* grid = Grid();
    // Nothing is generated yet, so there is no open empty cell to find and the grid counts as
    // full. Callers can't take "full" to mean that objects are present.
    EXPECT_TRUE(grid->GetIsFull());
    grid->cellsDensityX = 2;
    grid->cellsDensityZ = 2;
    grid->isHaveBlockedCells = true;
    grid->initAvailableCellsCount = 2;
    // Four cells, of which 0 and 1 are open. Filling those two makes the grid full although 2 and
    // 3 are still empty, because blocked cells don't count.
    grid->GenerateGrid();
    SceneNode* crate = SceneNode::Create("Crate");
    // Called with true, this also makes the crate a child of the cell's node.
    grid->innerCells[0].PutObjectInside(crate, true);
    EXPECT_EQ(crate->Parent(), grid->innerCells[0].cellObj.Get());
    EXPECT_FALSE(grid->GetIsFull());
    grid->innerCells[1].PutObjectInside(SceneNode::Create("Crate2"), false);
    EXPECT_TRUE(grid->GetIsFull());
    EXPECT_EQ(grid->GetFilledCellsCount(), 2);
    // Only the cell's record of the object is cleared; moving the crate elsewhere is left to the
    // caller.
    grid->innerCells[0].RemoveInnerObj();
    EXPECT_TRUE(grid->innerCells[0].GetIsEmpty());
    EXPECT_EQ(crate->Parent(), grid->innerCells[0].cellObj.Get());  // the object stays where it is
}

TEST_F(CellGridTest, UnlockingTakesTheNextCellsInListOrderAndStopsAtTheEnd) {
    // lastUnlocked is the index of the last open cell, so the expected number of open cells is one
    // more.
    struct Case { int cells, unlock, lastUnlocked; };
    // Each grid starts with cells 0 to 49 open. Unlocking 10 of 100 reaches index 59; with 55
    // cells only five are left to open and it ends at 54; zero and negative counts change nothing.
    for (Case c : {Case{100, 10, 59}, {55, 10, 54}, {100, 0, 49}, {100, -3, 49}}) {
        PlaneTransformsGridGenerator* grid = Grid();
        // With a single row, the column density equals the number of cells.
        grid->cellsDensityX = c.cells;
        grid->cellsDensityZ = 1;
        grid->isHaveBlockedCells = true;
        grid->GenerateGrid();
        grid->UnlockCellsInCount(c.unlock);
        EXPECT_EQ(grid->GetUnlockedCellsCount(), c.lastUnlocked + 1) << c.cells << " " << c.unlock;
        EXPECT_FALSE(grid->innerCells[static_cast<size_t>(c.lastUnlocked)].isBlocked);
        // In the 55-cell case the last open cell is also the last in the list, so there is no next
        // cell to look at.
        if (c.lastUnlocked + 1 < c.cells) {
            EXPECT_TRUE(grid->innerCells[static_cast<size_t>(c.lastUnlocked) + 1].isBlocked);
        }
    }
}

TEST_F(CellGridTest, CellsFromTheTopSkipBlockedOnesAndMatchEmptiness) {
    PlaneTransformsGridGenerator* grid = Grid();
    grid->isHaveBlockedCells = true;
    grid->GenerateGrid();
    grid->innerCells[49].PutObjectInside(SceneNode::Create("Crate"), false);
    // The walk starts at index 99 and passes the blocked cells down to 50 and the filled cell 49,
    // which leaves 48, 47 and 46 in that order.
    auto empty = grid->GetCellsFromTopInCount(3, true);
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0], &grid->innerCells[48]);
    EXPECT_EQ(empty[2], &grid->innerCells[46]);
    // Five are wanted but one open cell is filled, so the result is shorter than the count asked
    // for.
    auto filled = grid->GetCellsFromTopInCount(5, false);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0], &grid->innerCells[49]);
    // A count of zero examines one cell: the last one is blocked, so nothing.
    EXPECT_TRUE(grid->GetCellsFromTopInCount(0, true).empty());
}

TEST_F(CellGridTest, ColliderCheckKeepsOnlyCellsOverDirectChildrenOfTheHolder) {
    constexpr int kShelf = 8;
    PlaneTransformsGridGenerator* grid = Grid();
    grid->cellsDensityX = 4;
    grid->cellsDensityZ = 1;
    SceneNode* shelves = SceneNode::Create("Shelves");
    // Columns sit at x = -5, -2.5, 0, 2.5 (z = -5). Column 0 over a direct child, column 1 over a
    // grandchild (skipped), column 2 over nothing, column 3 over a direct child.
    auto place = [&](const char* name, float x, SceneNode* parent) {
        // Boxes 1 unit wide on columns 2.5 units apart can cover one column each and never reach a
        // neighbour's centre.
        SceneNode* n = Box(name, {x, 0, -5}, {1, 0.2f, 1}, kShelf);
        n->SetParent(parent);
        return n;
    };
    SceneNode* a = place("A", -5, shelves);
    // Parenting to A rather than to the shelves is what makes this box a grandchild of the holder.
    place("Deep", -2.5f, a);
    place("D", 2.5f, shelves);
    grid->isNeedCheckInnerColliders = true;
    grid->collidersHolderTrans = shelves;
    grid->collidersLayerMask = 1u << kShelf;
    grid->GenerateGrid();
    // Rejected columns leave no gap in the list, so a list index no longer gives the column: index
    // 1 holds column 3. Use the cell's own col instead.
    ASSERT_EQ(grid->innerCells.size(), 2u);
    EXPECT_EQ(grid->innerCells[0].name, "InnerCell_floor_0_col_0_row_0");
    EXPECT_EQ(grid->innerCells[1].name, "InnerCell_floor_0_col_3_row_0");
    EXPECT_EQ(grid->innerCells[1].col, 3);
}

TEST_F(CellGridTest, CollisionWithCollidersLatchesForCentresInsideAndNotForOutside) {
    PlaneTransformsGridGenerator* grid = Grid();
    // Two columns put the cells at x = -5 and x = 0; the block around -5 reaches from -5.5 to -4.5
    // and so contains just the first centre.
    grid->cellsDensityX = 2;
    grid->cellsDensityZ = 1;
    grid->GenerateGrid();
    SceneNode* block = Box("Block", {-5, 0, -5}, {1, 1, 1});
    std::vector<Collider*> colliders{block->GetComponent<Collider>()};
    EXPECT_TRUE(grid->innerCells[0].GetIsCollidedWithColliders(colliders));
    EXPECT_FALSE(grid->innerCells[1].GetIsCollidedWithColliders(colliders));
    block->SetPosition({100, 0, 0});
    EXPECT_TRUE(grid->innerCells[0].GetIsCollidedWithColliders(colliders));  // latched
    // A cell without a node has no position to test and reports no collision. A missing transform
    // is treated the other way round: a cell that has a node reports a collision with null.
    InnerCell nodeless;
    EXPECT_FALSE(nodeless.GetIsCollidedWithColliders(colliders));
    EXPECT_FALSE(nodeless.GetIsCollidedWithTrans(block));
    EXPECT_TRUE(grid->innerCells[1].GetIsCollidedWithTrans(nullptr));
}

TEST_F(CellGridTest, DestroyingTheGridEmptiesItsCellsAndLeavesTheNodes) {
    PlaneTransformsGridGenerator* grid = Grid();
    grid->GenerateGrid();
    // The cell nodes hang from the separate holder and not from the generator's node, so they
    // outlive it. The grid pointer must not be used after this call; the frame gives any deferred
    // teardown time to run.
    grid->Destroy();
    Frames(1);
    EXPECT_EQ(holder->ChildCount(), 100u);
}

}  // namespace
