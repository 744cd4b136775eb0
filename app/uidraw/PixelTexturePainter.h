#pragma once
// Draws a texture made in code (platform::Texture2D) without a GL upload: the window rectangle is
// cut into cells between texel centres, each drawn as a few rectangles of four corner colours, so
// the picture shows the texture's bilinear sampling (a 2 x 2 texture becomes a four-corner
// gradient). Meant for the small textures code builds; cost grows with the texel count.
#include <imgui.h>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {
class Texture2D;
}

namespace app::uidraw {

// `uv`: x, y, width, height of the part shown, in texture coordinates (y up from the bottom).
// `min`, `max`: window pixels (y down). Every colour is multiplied by `tint` and `alpha`.
void DrawPixelTexture(ImDrawList& list, const platform::Texture2D& texture, platform::Vec4 uv, ImVec2 min, ImVec2 max,
                      platform::Color tint, float alpha);

}  // namespace app::uidraw
