/*
 * Holds one process-wide table of 32 layer names, searched by name or indexed by number. The table
 * has no lock, so set names before other threads read them.
 */
#include "platform/content/Layers.h"

#include <array>
#include <stdexcept>

namespace platform {

namespace {
std::array<std::string, 32>& Names() {
    // Filled on first use, so even code that runs during static initialisation sees the built-in
    // names.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default"; n[1] = "TransparentFX"; n[2] = "Ignore Raycast"; n[4] = "Water"; n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots are skipped, so an empty name gives -1; of equal names the lowest layer wins.
    for (size_t i = 0; i < Names().size(); ++i)
        if (!Names()[i].empty() && Names()[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) throw std::out_of_range("Layers::SetName: layer must be 0..31");
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace platform
