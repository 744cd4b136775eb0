/*
 * Keeps the selected variant as a position in the config's list and turns it back into an asset on
 * every read. Selecting looks the asset up, saves its position and only then raises
 * OnChangeVisual, so handlers run after the save. Stepping to the next variant goes through the
 * same setter.
 */
#include "meta/visual/VisualManager.h"

#include <stdexcept>

#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta {

namespace {

// Returns a reference to the static pointer, so Config fills the cache by assigning to it.
VisualConfig*& CachedConfig() {
    static VisualConfig* config = nullptr;
    return config;
}

// Compares pointers, not names, and skips empty entries, so a null visual is never found and gives
// -1.
int PositionOf(const std::vector<std::shared_ptr<VisualData>>& all, const std::shared_ptr<VisualData>& visual) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i] == visual) return static_cast<int>(i);
    return -1;
}

}  // namespace

framework::Signal<const std::shared_ptr<VisualData>&> VisualManager::OnChangeVisual;

std::vector<std::shared_ptr<VisualData>> VisualConfig::AllVisualVatiantsInGame() const {
    std::vector<std::shared_ptr<VisualData>> out;
    out.reserve(_allVisualVatiantsInGame.size());
    for (const auto& ref : _allVisualVatiantsInGame) out.push_back(ref.Get());
    return out;
}

void VisualConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("_allVisualVatiantsInGame", _allVisualVatiantsInGame);
    v.Field("_selectedFromStart", _selectedFromStart);
}

VisualConfig* VisualManager::Config() {
    VisualConfig*& config = CachedConfig();
    if (!config) config = VisualConfig::Instance();
    return config;
}

std::shared_ptr<VisualData> VisualManager::SelectedVisual() {
    // -1 doubles as the default for a missing entry; other values outside the list, such as 5 with
    // three variants, lead to the warning below.
    int index = persistence::SaveManager::Load<int32_t>(SaveKey, -1);
    if (index == -1) return Config()->SelectedFromStart();
    auto all = Config()->AllVisualVatiantsInGame();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        platform::Log::Warning("[VisualManager] stored variant " + std::to_string(index) + " is not in VisualConfig (" +
                               std::to_string(all.size()) + " variants): the start variant is used");
        return Config()->SelectedFromStart();
    }
    return all[index];
}

void VisualManager::SelectedVisual(const std::shared_ptr<VisualData>& visual) {
    int position = PositionOf(Config()->AllVisualVatiantsInGame(), visual);
    if (position < 0)
        throw std::invalid_argument("Виузал " + (visual ? visual->Name() : std::string()) +
                                    " не задан в конфигах как используемый в игре!");
    persistence::SaveManager::Save<int32_t>(SaveKey, position);
    OnChangeVisual.Invoke(visual);
}

void VisualManager::NextVisual() {
    auto all = Config()->AllVisualVatiantsInGame();
    if (all.empty()) return;
    int position = PositionOf(all, SelectedVisual());
    // With three variants, position 2 wraps to 0; an unlisted current variant counts as 0, so the
    // step selects position 1.
    if (position < 0) position = 0;
    position = (position + 1) % static_cast<int>(all.size());
    SelectedVisual(all[position]);
}

}  // namespace meta

SQUAD_CONFIG(meta::VisualConfig);
