#pragma once
// The 32 named layers of the project and layer masks. Layer names are project settings: one table
// per engine, with the built-in names below preset and every other slot free to name (without a
// current engine the presets are read).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    // Preset layer indices.
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kUnits = 8;
    static constexpr int kFloor = 9;

    // Every layer.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // What ray casts and sweeps hit when no mask is given: every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // The index of the layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when the slot is unnamed or out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names (or renames) a layer slot of the current engine; "" frees it. Throws std::out_of_range
    // for a bad index.
    static void SetLayerName(int layer, std::string name);
    // Restores the current engine's preset names.
    static void ResetNames();

    static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace platform
