/*
 * Generates the grid and fills its open cells at start, then repeats a cycle of waiting, unlocking
 * and filling until the unlocked count reaches the number of cells.
 */
#include "gameplay/grid/CellGridFiller.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void CellGridFiller::Start() {
    sensing::PlaneTransformsGridGenerator* grid = _grid.Get();
    if (!grid) {
        platform::Log::Warning("CellGridFiller: grid missed!", this);
        return;
    }
    grid->GenerateGrid();
    FillEmptyCells();
}

void CellGridFiller::Update() {
    sensing::PlaneTransformsGridGenerator* grid = _grid.Get();
    if (!grid || !grid->isGenerated || grid->GetUnlockedCellsCount() >= static_cast<int>(grid->innerCells.size()))
        return;
    _sinceUnlock += platform::Time::DeltaTime();
    if (_sinceUnlock < _unlockInterval) return;
    // The surplus is dropped, not carried over: with interval 1 and frames of 0.4 s the unlock
    // comes at 1.2 and counting restarts at 0.
    _sinceUnlock = 0;
    grid->UnlockCellsInCount(_unlockStep);
    FillEmptyCells();
}

void CellGridFiller::FillEmptyCells() {
    std::shared_ptr<platform::Template> item = _item.Get();
    // Without an item the cells still unlock but stay empty.
    if (!item) return;
    // Both callers have checked the grid, so it is used here without a test.
    for (sensing::InnerCell& cell : _grid->innerCells) {
        // The empty test keeps later passes from putting a second copy into an occupied cell.
        if (cell.GetIsBlocked() || !cell.GetIsEmpty() || !cell.cellObj) continue;
        platform::SceneNode* copy = platform::Instantiate(*item, cell.cellObj.Get());
        cell.PutObjectInside(copy, false);
    }
}

void CellGridFiller::VisitFields(platform::FieldVisitor& v) {
    v.Field("_grid", _grid);
    v.Field("_item", _item);
    v.Field("_unlockInterval", _unlockInterval);
    v.Field("_unlockStep", _unlockStep);
}

SQUAD_REGISTER_COMPONENT(CellGridFiller);

}  // namespace gameplay
