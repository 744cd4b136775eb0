#include "app/uidraw/PixelTexturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture2D.h"

namespace app::uidraw {

namespace {

ImU32 ToU32(platform::Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Cut points of [from, from + size] in texture coordinates: the ends and every texel centre inside.
std::vector<float> Cuts(float from, float size, int texels) {
    std::vector<float> cuts{from};
    for (int i = 0; i < texels; ++i) {
        float centre = (float(i) + 0.5f) / float(texels);
        if (centre > from && centre < from + size) cuts.push_back(centre);
    }
    cuts.push_back(from + size);
    return cuts;
}

}  // namespace

void DrawPixelTexture(ImDrawList& list, const platform::Texture2D& texture, platform::Vec4 uv, ImVec2 min, ImVec2 max,
                      platform::Color tint, float alpha) {
    if (uv.z <= 0 || uv.w <= 0) return;
    const std::vector<float> us = Cuts(uv.x, uv.z, texture.Width()), vs = Cuts(uv.y, uv.w, texture.Height());
    auto colour = [&](float u, float v) {
        platform::Color c = texture.Sample(u, v);
        return ToU32({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha});
    };
    auto windowX = [&](float u) { return min.x + (u - uv.x) / uv.z * (max.x - min.x); };
    auto windowY = [&](float v) { return max.y - (v - uv.y) / uv.w * (max.y - min.y); };  // v up, window y down
    // A four-colour rectangle is two triangles, each interpolating linearly: a cell's middle would
    // take the mean of one diagonal only. Cut into a few steps, the picture follows the bilinear
    // surface closely.
    constexpr int kSteps = 6;
    for (size_t i = 0; i + 1 < us.size(); ++i) {
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            if (us[i + 1] <= us[i] || vs[j + 1] <= vs[j]) continue;
            for (int a = 0; a < kSteps; ++a) {
                for (int b = 0; b < kSteps; ++b) {
                    const float u0 = us[i] + (us[i + 1] - us[i]) * float(a) / kSteps;
                    const float u1 = us[i] + (us[i + 1] - us[i]) * float(a + 1) / kSteps;
                    const float v0 = vs[j] + (vs[j + 1] - vs[j]) * float(b) / kSteps;
                    const float v1 = vs[j] + (vs[j + 1] - vs[j]) * float(b + 1) / kSteps;
                    // Upper-left, upper-right, bottom-right, bottom-left in window order.
                    list.AddRectFilledMultiColor({windowX(u0), windowY(v1)}, {windowX(u1), windowY(v0)}, colour(u0, v1),
                                                 colour(u1, v1), colour(u1, v0), colour(u0, v0));
                }
            }
        }
    }
}

}  // namespace app::uidraw
