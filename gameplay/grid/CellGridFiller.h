#pragma once
// Fills a cell grid of the level: generates it when the level starts, puts a copy of `_item` into
// every unlocked cell, and every `_unlockInterval` seconds unlocks the next `_unlockStep` blocked
// cells (in list order) and fills them too, until the grid is full.
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "sensing/grid/PlaneTransformsGridGenerator.h"

namespace gameplay {

class CellGridFiller : public platform::Component {
public:
    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<sensing::PlaneTransformsGridGenerator> _grid;
    platform::AssetRef<platform::Template> _item;
    float _unlockInterval = 1.0f;  // seconds
    int _unlockStep = 2;

private:
    void FillEmptyCells();
    float _sinceUnlock = 0;
};

}  // namespace gameplay
