/*
 * Recognises full-window black veils as they are about to be drawn and later darkens the vertices
 * that came before them.
 */
#include "app/uidraw/ScreenVeils.h"

namespace app::uidraw {

bool ScreenVeils::Take(const ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, ImVec2 display) {
    const int alpha = int(colour >> IM_COL32_A_SHIFT & 0xFF);
    if ((colour & ~IM_COL32_A_MASK) != 0 || alpha == 0 || alpha == 255) return false;
    const ImVec2 clipMin = list.GetClipRectMin(), clipMax = list.GetClipRectMax();
    auto covers = [&](ImVec2 from, ImVec2 to) { return from.x <= 0 && from.y <= 0 && to.x >= display.x && to.y >= display.y; };
    if (!covers(min, max) || !covers(clipMin, clipMax)) return false;
    // The vertex count marks what lies under the veil; vertices added later keep their colours.
    veils_.push_back({list.VtxBuffer.Size, 255 - alpha});
    return true;
}

// Changes the list in place, so a second call would darken it again. Adding 127 rounds to nearest:
// colour 200 under keep 127 becomes 100.
float ScreenVeils::Apply(ImDrawList& list) const {
    float scene = 1.0f;
    for (const Veil& veil : veils_) {
        scene *= float(veil.keep) / 255.0f;
        for (int i = 0; i < veil.verticesBefore; ++i) {
            ImU32& col = list.VtxBuffer[i].col;
            auto scaled = [&](int shift) { return ImU32((int(col >> shift & 0xFF) * veil.keep + 127) / 255) << shift; };
            col = (col & IM_COL32_A_MASK) | scaled(IM_COL32_R_SHIFT) | scaled(IM_COL32_G_SHIFT) | scaled(IM_COL32_B_SHIFT);
        }
    }
    return scene;
}

}  // namespace app::uidraw
