#pragma once
// Filled convex shapes for the interface, cut into a strip of triangles across the shape instead
// of the fan from its first point that the draw list makes: the same pixels, covered once each
// either way, but a fan's triangles all meet at one corner and run as long slivers through the
// shape, and a software rasteriser sets up and shades every block of pixels each triangle touches
// (a popup's rounded panel cost several times its area that way).
#include <imgui.h>

namespace app::uidraw {

// Fills `list`'s current path as its PathFillConvex does (the path must be convex and clockwise
// for the smoothed edge), and clears the path.
void FillConvexPath(ImDrawList& list, ImU32 col);
// The rectangle with corners rounded by `rounding`, as AddRectFilled draws it.
void FillRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 col, float rounding);

}  // namespace app::uidraw
