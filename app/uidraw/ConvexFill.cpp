#include "app/uidraw/ConvexFill.h"

namespace app::uidraw {

void FillConvexPath(ImDrawList& list, ImU32 col) {
    const int points = list._Path.Size;
    const int before = list.IdxBuffer.Size;
    list.PathFillConvex(col);
    // The fill's indices come first: (points - 2) triangles fanned from the first point's vertex.
    // With the smoothed edge every point has an inner and an outer vertex and the fill uses the
    // inner ones, every other vertex.
    if (points < 4 || list.IdxBuffer.Size - before < (points - 2) * 3) return;
    ImDrawIdx* fill = list.IdxBuffer.Data + before;
    const unsigned first = fill[0];
    const unsigned step = (list.Flags & ImDrawListFlags_AntiAliasedFill) ? 2u : 1u;
    auto vertex = [&](int point) { return ImDrawIdx(first + step * unsigned(point)); };
    // Points 0, 1, n-1, 2, n-2, ...: each triangle takes the next point from alternate sides, so
    // the strip crosses the shape from its first point to the opposite side.
    int older = 0, newer = 1, forward = 2, backward = points - 1;
    for (int t = 0; t < points - 2; ++t) {
        int next = t % 2 == 0 ? backward-- : forward++;
        fill[3 * t] = vertex(older);
        fill[3 * t + 1] = vertex(newer);
        fill[3 * t + 2] = vertex(next);
        older = newer;
        newer = next;
    }
}

void FillRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 col, float rounding) {
    // What AddRectFilled draws as two triangles without a smoothed edge stays so.
    if (rounding <= 0.0f) {
        list.AddRectFilled(min, max, col);
        return;
    }
    if ((col & IM_COL32_A_MASK) == 0) return;
    list.PathRect(min, max, rounding);
    FillConvexPath(list, col);
}

}  // namespace app::uidraw
