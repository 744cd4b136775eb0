// The interface's rounded shapes are the draw list's own shapes with their inside cut into a
// strip instead of a fan: the same vertices and the same covered area, but no point that every
// triangle meets (a fan's slivers cost a software rasteriser several times the shape's area).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/uidraw/ConvexFill.h"

namespace {

double Area(const ImDrawList& list, int firstIndex, int indexCount) {
    double area = 0;
    for (int i = firstIndex; i + 2 < firstIndex + indexCount; i += 3) {
        const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos, b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos,
                     c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(ConvexFill, ARoundedRectIsTheDrawListsShapeWithItsInsideCutIntoAStrip) {
    ImDrawListSharedData shared;
    shared.SetCircleTessellationMaxError(0.3f);
    const ImVec2 min{20, 30}, max{450, 410};
    const ImU32 col = IM_COL32(43, 58, 85, 255);
    for (bool smoothed : {true, false})
        for (float rounding : {0.0f, 0.3f, 8.0f, 40.0f}) {
            const std::string name = std::string(smoothed ? "smoothed" : "hard") + ", rounding " + std::to_string(rounding);
            ImDrawList fan(&shared), strip(&shared);
            for (ImDrawList* list : {&fan, &strip}) {
                list->_ResetForNewFrame();
                list->Flags = smoothed ? ImDrawListFlags_AntiAliasedFill : ImDrawListFlags_None;
            }
            fan.AddRectFilled(min, max, col, rounding);
            app::uidraw::FillRect(strip, min, max, col, rounding);
            ASSERT_EQ(fan.VtxBuffer.Size, strip.VtxBuffer.Size) << name;
            EXPECT_EQ(std::memcmp(fan.VtxBuffer.Data, strip.VtxBuffer.Data, size_t(fan.VtxBuffer.Size) * sizeof(ImDrawVert)), 0) << name;
            ASSERT_EQ(fan.IdxBuffer.Size, strip.IdxBuffer.Size) << name;
            // Every triangle, the smoothed edge's included, covers what the fan's covered.
            EXPECT_NEAR(Area(strip, 0, strip.IdxBuffer.Size), Area(fan, 0, fan.IdxBuffer.Size), 0.5) << name;
            if (rounding < 8) continue;
            // The inside: no vertex is shared by more than a few of its triangles.
            const int points = smoothed ? fan.VtxBuffer.Size / 2 : fan.VtxBuffer.Size;
            const int inside = (points - 2) * 3;
            EXPECT_NEAR(Area(strip, 0, inside), Area(fan, 0, inside), 0.5) << name;
            int meetingAtFirst = 0;
            for (int i = 0; i < inside; ++i) meetingAtFirst += strip.IdxBuffer[i] == strip.IdxBuffer[0];
            EXPECT_LE(meetingAtFirst, 2) << name;
        }
}

}  // namespace
