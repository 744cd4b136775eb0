#pragma once
// The visual variants of the game ("Configs/VisualConfig.json"):
//   {"_allVisualVatiantsInGame": ["Meta/Visuals/Day", "Meta/Visuals/Night"],
//    "_selectedFromStart": "Meta/Visuals/Day"}
// The selection is stored by position in the list, so the list may only grow at its end.
#include <memory>
#include <vector>

#include "framework/config/ObjectConfig.h"
#include "meta/visual/VisualData.h"
#include "platform/reflect/AssetRef.h"

namespace meta {

class VisualConfig final : public framework::ObjectConfig<VisualConfig> {
public:
    std::vector<platform::AssetRef<VisualData>> _allVisualVatiantsInGame;
    platform::AssetRef<VisualData> _selectedFromStart;  // used while nothing is stored

    // The variants in their fixed order (an entry naming no asset is nullptr).
    std::vector<std::shared_ptr<VisualData>> AllVisualVatiantsInGame() const;
    std::shared_ptr<VisualData> SelectedFromStart() const { return _selectedFromStart.Get(); }

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
