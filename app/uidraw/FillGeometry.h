#pragma once
// The visible part of a filled image as a polygon in unit rectangle coordinates: (0, 0) is the
// top-left corner, (1, 1) the bottom-right (y down, like window pixels). Origins follow the
// widget's fill origin numbering:
//   Horizontal  0 left, 1 right             Vertical   0 bottom, 1 top
//   Radial90    0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about)
//   Radial180   0 bottom, 1 left, 2 top, 3 right (the edge whose middle it turns about)
//   Radial360   0 bottom, 1 right, 2 top, 3 left (where the sweep starts, turning about the centre)
#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"

namespace app::uidraw {

// Horizontal and vertical fills: the visible sub-rectangle (x, y, width, height) of the unit rect.
platform::Vec4 LinearFillRect(platform::FillMethod method, int origin, float amount);

// Radial fills: a fan around the first point (the pivot); consecutive pairs of the following
// points close the triangles. Empty when nothing shows.
std::vector<platform::Vec2> RadialFillFan(platform::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace app::uidraw
