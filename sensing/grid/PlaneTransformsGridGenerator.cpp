/*
 * Builds the cell list in one pass over floors, rows and columns, then answers questions about it
 * by scanning that list. The list order carries meaning: blocking starts after a given number of
 * created cells, unlocking continues from the first blocked one, and searches from the top run
 * backwards. Lookups return pointers into `innerCells`, so they hold only until the grid is
 * generated again or the component is destroyed. Until generation has run, the lookups find
 * nothing.
 */
#include "sensing/grid/PlaneTransformsGridGenerator.h"

#include <string>

#include "platform/physics/Physics.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

using platform::SceneNode;
using platform::Vec3;

void PlaneTransformsGridGenerator::Awake() {
    if (auto* renderer = targetPlaneMeshRenderer.Get()) targetPlaneMaterial = renderer->material;
}

void PlaneTransformsGridGenerator::OnDestroy() { innerCells.clear(); }

void PlaneTransformsGridGenerator::GenerateGrid() {
    innerCells.clear();
    SceneNode* plane = targetPlaneTrans.Get();
    // Without a target plane, the generator's own node serves as the plane.
    if (!plane) plane = &Node();
    platform::MeshBounds bounds = targetPlaneMeshFilter ? targetPlaneMeshFilter->Bounds() : platform::MeshBounds{};
    const float ex = bounds.extents.x, ez = bounds.extents.z;
    const Vec3 planePosition = plane->Position();
    const Vec3 up = plane->Up();
    const int densityX = cellsDensityX, densityZ = cellsDensityZ;
    int created = 0;
    for (int floor = 0; floor < floorsCount; ++floor) {
        for (int row = 0; row < densityZ; ++row) {
            for (int col = 0; col < densityX; ++col) {
                // Columns and rows step from the negative edge of the mesh bounds. With an extent
                // of 5 and a density of 10 the step is 1, so column 0 lies at -5 and column 9 at
                // 4, in the plane's local space.
                Vec3 local{2 * ex / static_cast<float>(densityX) * static_cast<float>(col) - ex, planePosition.y,
                           2 * ez / static_cast<float>(densityZ) * static_cast<float>(row) - ez};
                Vec3 v = plane->TransformPoint(local);
                // Spawn offsets grow with the index: an x offset of 0.1 moves column 3 by 0.3.
                // Height is rebuilt from the plane's position instead of the transformed point;
                // floor 2 with `floorsOffset` 0.4 and a y offset of 0.1 sits 1.0 higher.
                Vec3 c{v.x + cellSpawnOffset.x * static_cast<float>(col),
                       planePosition.y + floorsOffset * static_cast<float>(floor) +
                           cellSpawnOffset.y * static_cast<float>(floor),
                       v.z + cellSpawnOffset.z * static_cast<float>(row)};
                if (isNeedCheckInnerColliders) {
                    auto hit = platform::Physics::Raycast(c + up * 2.0f, up * -2.0f, 3.0f, collidersLayerMask);
                    SceneNode* holder = collidersHolderTrans.Get();
                    // A cell survives only if the ray hits a direct child of the holder; without a
                    // holder every cell is dropped. Skipped cells leave no record and do not count
                    // towards `created`, so the list can be shorter than floors times rows times
                    // columns.
                    if (!hit || !hit->node || !holder || hit->node->Parent() != holder) continue;
                }
                std::string name = "InnerCell_floor_" + std::to_string(floor) + "_col_" + std::to_string(col) +
                                   "_row_" + std::to_string(row);
                SceneNode* node = SceneNode::Create(name);
                node->SetPosition(c + Node().Position());
                node->SetParent(targetCellsTransformsHolder.Get(), true);
                node->SetRotation(plane->Rotation());

                InnerCell cell;
                cell.Generator = this;
                cell.name = name;
                cell.row = row;
                cell.col = col;
                cell.floorNum = floor;
                cell.parentTrans = targetCellsTransformsHolder.Get();
                cell.cellObj = node;
                ++created;
                // `created` already includes this cell: with `initAvailableCellsCount` at 50, the
                // 50th stays open and the 51st is blocked. Blocked cells therefore form the tail
                // of the list, which UnlockCellsInCount depends on.
                if (isHaveBlockedCells && created > initAvailableCellsCount) cell.isBlocked = true;
                innerCells.push_back(std::move(cell));
            }
        }
    }
    // Set even when the collider check rejected every cell, so it does not promise a non-empty
    // list.
    isGenerated = true;
}

std::vector<InnerCell*> PlaneTransformsGridGenerator::GetCellsFromTopInCount(int _count, bool _onlyEmpty) {
    std::vector<InnerCell*> result;
    // Walking backwards yields the highest floor first, and within it the last row and column.
    // Passing false for `_onlyEmpty` selects filled cells only, not both kinds. Blocked cells are
    // left out either way, and the result may hold fewer than `_count`.
    for (size_t i = innerCells.size(); i-- > 0;) {
        InnerCell& cell = innerCells[i];
        if (!cell.GetIsBlocked() && cell.GetIsEmpty() == _onlyEmpty) result.push_back(&cell);
        if (static_cast<int>(result.size()) >= _count) break;
    }
    return result;
}

// Collects the row across all floors, lowest floor first.
std::vector<InnerCell*> PlaneTransformsGridGenerator::GetCellsWithRow(int _row) {
    std::vector<InnerCell*> result;
    for (InnerCell& cell : innerCells)
        if (cell.row == _row) result.push_back(&cell);
    return result;
}

InnerCell* PlaneTransformsGridGenerator::GetCellWithColInRow(int _row, int _col) {
    // Floors share row and column numbers, so the match comes from the lowest floor that has this
    // cell.
    for (InnerCell& cell : innerCells)
        if (cell.row == _row && cell.col == _col) return &cell;
    return nullptr;
}

InnerCell* PlaneTransformsGridGenerator::GetCellsWithFloor(int _floor) {
    for (InnerCell& cell : innerCells)
        if (cell.floorNum == _floor) return &cell;
    return nullptr;
}

int PlaneTransformsGridGenerator::GetFilledCellsCount() const {
    int count = 0;
    // An object in a blocked cell is not counted.
    for (const InnerCell& cell : innerCells)
        if (!cell.GetIsBlocked() && !cell.GetIsEmpty()) ++count;
    return count;
}

int PlaneTransformsGridGenerator::GetUnlockedCellsCount() const {
    int count = 0;
    for (const InnerCell& cell : innerCells)
        if (!cell.GetIsBlocked()) ++count;
    return count;
}

void PlaneTransformsGridGenerator::UnlockCellsInCount(int _count) {
    if (_count <= 0) return;
    // The number of unlocked cells doubles as the index of the first blocked one: with 50 open, a
    // request for 10 opens indices 50 to 59. This holds only while all open cells precede the
    // blocked ones, so blocking a cell in the middle through SetIsBlocked breaks the rule.
    // Requests beyond the end of the list stop there.
    size_t i = static_cast<size_t>(GetUnlockedCellsCount());
    while (_count > 0 && i < innerCells.size()) {
        innerCells[i].isBlocked = false;
        --_count;
        ++i;
    }
}

// Blocked cells offer no room, so a grid with no cells, or with only blocked ones, also counts as
// full.
bool PlaneTransformsGridGenerator::GetIsFull() const {
    for (const InnerCell& cell : innerCells)
        if (!cell.GetIsBlocked() && cell.GetIsEmpty()) return false;
    return true;
}

platform::Routine PlaneTransformsGridGenerator::StartGridGeneration() {
    co_await platform::Wait::EndOfFrame();
    co_await platform::Wait::EndOfFrame();
    GenerateGrid();
}

void PlaneTransformsGridGenerator::VisitFields(platform::FieldVisitor& v) {
    // Only the settings are visited; the material, `isGenerated` and the cells are run-time state
    // filled in by Awake and GenerateGrid.
    v.Field("targetPlaneTrans", targetPlaneTrans);
    v.Field("targetCellsTransformsHolder", targetCellsTransformsHolder);
    v.Field("targetPlaneMeshFilter", targetPlaneMeshFilter);
    v.Field("targetPlaneMeshRenderer", targetPlaneMeshRenderer);
    v.Field("isNeedCheckInnerColliders", isNeedCheckInnerColliders);
    v.Field("collidersHolderTrans", collidersHolderTrans);
    v.Field("collidersLayerMask", collidersLayerMask);
    v.Field("cellSpawnOffset", cellSpawnOffset);
    v.Field("cellsDensityX", cellsDensityX);
    v.Field("cellsDensityZ", cellsDensityZ);
    v.Field("floorsCount", floorsCount);
    v.Field("floorsOffset", floorsOffset);
    v.Field("isHaveBlockedCells", isHaveBlockedCells);
    v.Field("initAvailableCellsCount", initAvailableCellsCount);
}

SQUAD_REGISTER_COMPONENT(PlaneTransformsGridGenerator);

}  // namespace sensing
