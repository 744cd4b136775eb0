// A black see-through rectangle over the whole window is not drawn: the colours drawn before it are
// scaled by the share it lets through, and so is the scene's (the renderer's factor).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/uidraw/ScreenVeils.h"

namespace {

using app::uidraw::ScreenVeils;

// The size given to Take as the window, and the clip rectangle each new list starts with.
const ImVec2 kDisplay{540, 960};

// A draw list that works without an ImGui context or frame. The list keeps a pointer to the shared
// data, so shared must stay declared before it. The constructor's reset gives the list its first
// draw command, which must exist before a clip rectangle is pushed or a shape added.
struct VeilList {
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    VeilList() {
        list._ResetForNewFrame();
        list.PushClipRect({0, 0}, kDisplay);
    }
    // With no rounding this adds exactly four vertices, so the n-th call, counted from zero, owns
    // vertices 4n to 4n+3. A colour with zero alpha would add none and shift those indices.
    void Rect(ImU32 col) { list.AddRectFilled({10, 10}, {100, 50}, col); }
    ImU32 Colour(int vertex) const { return list.VtxBuffer[vertex].col; }
};

TEST(ScreenVeils, AVeilScalesWhatWasDrawnBeforeItAndTheScene) {
    VeilList l;
    ScreenVeils veils;
    l.Rect(IM_COL32(200, 100, 255, 128));  // vertices 0..3
    // Alpha 0x99 is 153, so 255 - 153 = 102 parts of 255 pass: 200 becomes 80, 100 becomes 40 and
    // 255 becomes 102.
    ASSERT_TRUE(veils.Take(l.list, {0, 0}, kDisplay, IM_COL32(0, 0, 0, 0x99), kDisplay));
    l.Rect(IM_COL32(40, 80, 120, 255));  // 4..7, drawn over the veil
    EXPECT_FLOAT_EQ(veils.Apply(l.list), 102.0f / 255.0f);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(l.Colour(v), IM_COL32(80, 40, 102, 128)) << "under the veil, alpha kept: " << v;
    for (int v = 4; v < 8; ++v) EXPECT_EQ(l.Colour(v), IM_COL32(40, 80, 120, 255)) << "over the veil: " << v;
}

TEST(ScreenVeils, TwoVeilsMultiply) {
    VeilList l;
    ScreenVeils veils;
    l.Rect(IM_COL32(255, 255, 255, 255));
    // A rectangle reaching past the window on all sides counts as covering it.
    ASSERT_TRUE(veils.Take(l.list, {-5, -5}, {600, 1000}, IM_COL32(0, 0, 0, 128), kDisplay));
    l.Rect(IM_COL32(255, 255, 255, 255));
    ASSERT_TRUE(veils.Take(l.list, {0, 0}, kDisplay, IM_COL32(0, 0, 0, 128), kDisplay));
    // Each veil passes 127/255, and the first rectangle lies under both: 255 * 127/255 * 127/255
    // is about 63.2, stored as 63.
    EXPECT_FLOAT_EQ(veils.Apply(l.list), (127.0f / 255.0f) * (127.0f / 255.0f));
    EXPECT_EQ(l.Colour(0), IM_COL32(63, 63, 63, 255)) << "under both";
    EXPECT_EQ(l.Colour(4), IM_COL32(127, 127, 127, 255)) << "under the second only";
    // The next frame starts without them.
    veils.Clear();
    // The vertices still hold the scaled colours, so an unchanged 127 shows that no old veil is
    // applied again.
    EXPECT_FLOAT_EQ(veils.Apply(l.list), 1.0f);
    EXPECT_EQ(l.Colour(4), IM_COL32(127, 127, 127, 255));
}

TEST(ScreenVeils, OnlyBlackSeeThroughRectanglesOverTheWholeWindowAreTaken) {
    struct Case {
        std::string name;
        ImVec2 min, max;
        ImU32 colour;
        ImVec2 clipMin{0, 0}, clipMax = kDisplay;
    };
    const std::vector<Case> cases = {
        {"tinted", {0, 0}, kDisplay, IM_COL32(10, 0, 0, 0x99)},
        {"opaque black", {0, 0}, kDisplay, IM_COL32(0, 0, 0, 255)},
        {"wholly clear", {0, 0}, kDisplay, IM_COL32(0, 0, 0, 0)},
        {"short of the right edge", {0, 0}, {539, 960}, IM_COL32(0, 0, 0, 0x99)},
        {"below the top", {0, 1}, kDisplay, IM_COL32(0, 0, 0, 0x99)},
        {"clipped to part of the window", {0, 0}, kDisplay, IM_COL32(0, 0, 0, 0x99), {0, 0}, {540, 480}},
    };
    for (const Case& c : cases) {
        VeilList l;
        // This replaces the constructor's clip rectangle rather than intersecting with it; only
        // the last case narrows it.
        l.list.PushClipRect(c.clipMin, c.clipMax);
        ScreenVeils veils;
        l.Rect(IM_COL32(200, 200, 200, 255));
        EXPECT_FALSE(veils.Take(l.list, c.min, c.max, c.colour, kDisplay)) << c.name;
        // A factor of 1 shows that the refused rectangle left nothing behind in veils.
        EXPECT_FLOAT_EQ(veils.Apply(l.list), 1.0f) << c.name;
        EXPECT_EQ(l.Colour(0), IM_COL32(200, 200, 200, 255)) << c.name;
    }
}

}  // namespace
