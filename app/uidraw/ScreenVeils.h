#pragma once
// A black see-through rectangle over the whole window (an open popup's dimmed background) only
// scales everything drawn before it by one factor, 1 - its alpha. Blending it means reading and
// mixing every pixel of the window, which a software driver does on the CPU: the largest single
// cost of a frame with a popup open. Such a veil is not drawn; the interface's colours drawn
// before it are scaled instead, and the scene renderer is told to scale the colours it shades.
// Blending is linear in the colours for both of the blend modes used (see-through and additive),
// so the picture is the same up to rounding.
#include <vector>

#include <imgui.h>

namespace app::uidraw {

class ScreenVeils {
public:
    // Forgets the last frame's veils.
    void Clear() { veils_.clear(); }
    // Takes in place of drawing it a plain rectangle from `min` to `max` in `colour`, about to be
    // drawn into `list`, when it is black, see-through and covers the whole `display` as its
    // clip rectangle lets it show; false (draw it) otherwise.
    bool Take(const ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, ImVec2 display);
    // Scales the colours of the vertices each veil would have covered, and gives the factor by
    // which the scene's colours are scaled (1 without veils).
    float Apply(ImDrawList& list) const;

private:
    struct Veil {
        int verticesBefore = 0;  // the vertices of `list` drawn before the veil
        int keep = 255;          // the share of the colour under it that shows, out of 255
    };
    std::vector<Veil> veils_;
};

}  // namespace app::uidraw
