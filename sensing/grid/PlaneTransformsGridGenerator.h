#pragma once
// Lays a grid of cells over a flat plane, optionally in stacked floors: one empty node per cell at
// its centre under `targetCellsTransformsHolder`, kept as InnerCell records in generation order
// (floor, then row, then column). Cells hold one object each, can start blocked beyond the first
// `initAvailableCellsCount`, and are unlocked later in list order.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "sensing/grid/InnerCell.h"

namespace sensing {

class PlaneTransformsGridGenerator : public platform::Component {
public:
    void GenerateGrid();
    std::vector<InnerCell*> GetCellsFromTopInCount(int _count, bool _onlyEmpty);
    std::vector<InnerCell*> GetCellsWithRow(int _row);
    InnerCell* GetCellWithColInRow(int _row, int _col);
    // The first cell on the floor (a single cell, as scene logic expects), or none.
    InnerCell* GetCellsWithFloor(int _floor);
    int GetFilledCellsCount() const;
    int GetUnlockedCellsCount() const;
    void UnlockCellsInCount(int _count);
    bool GetIsFull() const;
    // Waits for the end of two frames, then generates.
    platform::Routine StartGridGeneration();

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // ---- settings ----
    platform::Ref<platform::SceneNode> targetPlaneTrans;
    platform::Ref<platform::SceneNode> targetCellsTransformsHolder;
    platform::Ref<platform::MeshFilter> targetPlaneMeshFilter;
    platform::Ref<platform::MeshRenderer> targetPlaneMeshRenderer;
    bool isNeedCheckInnerColliders = false;
    platform::Ref<platform::SceneNode> collidersHolderTrans;
    uint32_t collidersLayerMask = 0;
    platform::Vec3 cellSpawnOffset{0, 0, 0};
    int cellsDensityX = 10;
    int cellsDensityZ = 10;
    int floorsCount = 1;
    float floorsOffset = 0.4f;
    bool isHaveBlockedCells = false;
    int initAvailableCellsCount = 50;

    // ---- state ----
    platform::Material targetPlaneMaterial;  // the plane renderer's material, taken when created
    bool isGenerated = false;
    std::vector<InnerCell> innerCells;
};

}  // namespace sensing
