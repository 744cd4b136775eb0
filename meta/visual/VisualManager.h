#pragma once
// The selected visual variant. The selection is stored through the save facade as the variant's
// position in VisualConfig::AllVisualVatiantsInGame under "SELECTED_VISUAL_VARIANT"; -1 (or
// nothing stored) means VisualConfig::SelectedFromStart. OnChangeVisual is raised after a new
// selection is stored. The configuration is fetched from the configuration locator on first use
// and kept for the run.
//
// Selecting a variant that is not in the list throws std::invalid_argument
//   "Виузал " + name + " не задан в конфигах как используемый в игре!"
// and stores nothing. A stored position outside the list reads as SelectedFromStart, with a
// warning. Main thread only.
#include <memory>

#include "framework/events/Signal.h"
#include "meta/visual/VisualConfig.h"
#include "meta/visual/VisualData.h"

namespace meta {

class VisualManager {
public:
    static constexpr const char* SaveKey = "SELECTED_VISUAL_VARIANT";

    static framework::Signal<const std::shared_ptr<VisualData>&> OnChangeVisual;

    static VisualConfig* Config();
    static std::shared_ptr<VisualData> SelectedVisual();
    static void SelectedVisual(const std::shared_ptr<VisualData>& visual);
    // Selects the variant after the current one, wrapping to the first; a current variant
    // outside the list counts as position 0.
    static void NextVisual();
};

}  // namespace meta
