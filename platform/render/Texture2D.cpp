/*
 * Keeps two copies of a texture's pixels: SetPixel and GetPixel work on the editable one, Apply
 * copies it over the published one, and Sample reads only the published one.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

Texture2D::Texture2D(int width, int height, bool mipMaps)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipMaps_(mipMaps),
      pixels_(size_t(width_) * size_t(height_), Color::White()), applied_(pixels_) {}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = color;
}

namespace {
// Maps any index into 0 .. size - 1. The remainder of a negative number is negative in C++, so for
// Repeat with size 4, -1 gives -1 and then 3.
int Wrap(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    int m = i % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Color Texture2D::GetPixel(int x, int y) const {
    return pixels_[size_t(Wrap(y, height_, wrapMode)) * size_t(width_) + size_t(Wrap(x, width_, wrapMode))];
}

Color Texture2D::Applied(int x, int y) const {
    return applied_[size_t(Wrap(y, height_, wrapMode)) * size_t(width_) + size_t(Wrap(x, width_, wrapMode))];
}

void Texture2D::Apply() {
    applied_ = pixels_;
    ++version_;
}

Color Texture2D::Sample(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size.
    float fx = u * float(width_) - 0.5f, fy = v * float(height_) - 0.5f;
    // Floor, not truncation, keeps the blend weights in 0..1 left of the first centre. With width
    // 4, u = 0.5 gives 1.5, an even mix of texels 1 and 2; u = 0 gives -0.5, mixing texels -1 and
    // 0, where Repeat reads -1 as 3.
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int ix = int(x0), iy = int(y0);
    Color bottom = Color::Lerp(Applied(ix, iy), Applied(ix + 1, iy), tx);
    Color top = Color::Lerp(Applied(ix, iy + 1), Applied(ix + 1, iy + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace platform
