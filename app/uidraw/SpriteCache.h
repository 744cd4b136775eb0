#pragma once
// Pictures named by UI images ("Sprites/Coin.png" or "Sprites/Coin", below the content root) as GL textures,
// decoded with stb_image on first use and kept for the cache's life. A path whose file is missing
// or unreadable is remembered as missing (logged once), and the widget draws its plain shape.
#include <string>
#include <unordered_map>

namespace app::uidraw {

struct SpriteTexture {
    unsigned texture = 0;  // GL texture name; 0 when the picture is missing
    int width = 0, height = 0;
};

class SpriteCache {
public:
    SpriteCache() = default;
    ~SpriteCache();  // needs the GL context that created the textures
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture for a path below the content root; an empty path gives a missing picture.
    const SpriteTexture& Get(const std::string& path);

private:
    std::unordered_map<std::string, SpriteTexture> textures_;
};

}  // namespace app::uidraw
