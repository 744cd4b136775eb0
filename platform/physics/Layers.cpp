/*
 * Maps layer names to indices and masks through a table held as a service of the current engine.
 * Reads fall back to a shared preset table when there is no engine, and ResetNames() then does
 * nothing, but SetLayerName() needs a current engine.
 */
#include "platform/physics/Layers.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

namespace {

std::array<std::string, Layers::kCount> PresetNames() {
    std::array<std::string, Layers::kCount> names{};
    names[Layers::kDefault] = "Default";
    names[Layers::kTransparentFX] = "TransparentFX";
    names[Layers::kIgnoreRaycast] = "Ignore Raycast";
    names[Layers::kWater] = "Water";
    names[Layers::kUI] = "UI";
    names[Layers::kUnits] = "Units";
    names[Layers::kFloor] = "Floor";
    return names;
}

// The layer table of one engine.
struct LayerNames final : EngineService {
    explicit LayerNames(Engine&) {}
    std::array<std::string, Layers::kCount> names = PresetNames();
};

const std::array<std::string, Layers::kCount>& Names() {
    static const std::array<std::string, Layers::kCount> presets = PresetNames();
    return Engine::HasCurrent() ? Engine::Current().Service<LayerNames>().names : presets;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // free slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    // Names are not kept unique; when two slots share one, the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[size_t(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which MaskOf() turns into 0. With the preset names, "Default" and
    // "Water" give 1 | 16 = 17.
    for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
    return mask;
}

void Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount)
        throw std::out_of_range("Layers::SetLayerName: layer " + std::to_string(layer) + " is not in 0..31");
    Engine::Current().Service<LayerNames>().names[size_t(layer)] = std::move(name);
}

void Layers::ResetNames() {
    if (Engine::HasCurrent()) Engine::Current().Service<LayerNames>().names = PresetNames();
}

}  // namespace platform
