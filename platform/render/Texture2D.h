#pragma once
// Small textures built from pixels in code (gradients, swatches): a grid of colours with a wrap
// mode, sampled bilinearly between texel centres. Pixel (0, 0) is the bottom-left texel, x to the
// right, y up. Apply() publishes the pixels set since the last call: painters draw the applied
// state, so a texture half way through its edits never shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    // A width x height texture, every pixel white. Sizes below 1 count as 1.
    Texture2D(int width, int height, bool mipMaps = false);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool MipMaps() const { return mipMaps_; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Pixels outside the texture are ignored on set and read as the wrap mode says.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Publishes the pixels (and counts the version up).
    void Apply();
    uint64_t Version() const { return version_; }
    // The applied colour at texture coordinates (u, v) in [0, 1] (0, 0 = bottom-left corner),
    // bilinear between texel centres, outside them as the wrap mode says.
    Color Sample(float u, float v) const;

private:
    Color Applied(int x, int y) const;
    int width_, height_;
    bool mipMaps_;
    std::vector<Color> pixels_, applied_;
    uint64_t version_ = 0;
};

// A picture cut from a texture: a rectangle in texels and the pivot (0..1 of the rectangle).
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // texels: x, y from the bottom-left, width, height
    Vec2 pivot{0.5f, 0.5f};
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot);
};

}  // namespace platform
