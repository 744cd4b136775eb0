#pragma once
// Layer names (32 layers). Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names its own (e.g. 8 "Units") before loading content that uses them.
#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetName(int layer, std::string name);
};

}  // namespace platform
