// The game's own popups laid out on screens of every shape: each stays whole on the screen, its
// title above its buttons, and a press at the pixels where a button is drawn presses it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StandardPopupsFixture.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"
#include "ui/popups/Popup.h"

namespace {

using platform::Rect;
using platform::RectTransform;
using platform::SceneNode;

struct ScreenSize {
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must share a namespace with
// ScreenSize. Failures then show "360x640" instead of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// One popup with the node paths to check. A path is looked up from the popup's own node, so it
// must match the names in the template.
struct PopupCase {
    const char* name;
    const char* title;   // below the popup's node
    const char* button;  // the button to press; "" for the dim background behind the popup
    std::vector<const char*> otherButtons;
};

const std::vector<PopupCase> kPopups = {
    {"WinPopup", "Content/Title", "Content/NextButton", {}},
    {"LosePopup", "Content/Title", "Content/RetryButton", {}},
    {"StartGamePopup", "Content/Title", "", {}},
    {"SettingsPopup", "Content/Title", "Content/CloseButton", {"Content/Sound", "Content/Music"}},
    {"LicensePopup", "Content/Title", "Content/AcceptButton", {"Content/ReadButton", "Content/ExitButton"}},
    {"PausePopup", "Content/Title", "Content/ResumeButton", {"Content/HomeButton"}},
    {"BonusLevelPopup", "Content/Title", "Content/PlayButton", {"Content/NoThanksButton"}},
    {"ChestPopup", "Content/Title", "Content/NextButton", {"Content/AdsButton"}},
};

// Runs the same checks once for each screen size, on the standard popup screen.
class PopupLayout : public popups_test::StandardPopupsFixture<>, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StandardPopupsFixture::SetUp();
        // The canvas already exists at this point, so it has to take up the new size in the steps
        // that follow.
        platform::Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        // Screen size and pointer state are static and would otherwise carry over into the next
        // test.
        platform::Screen::ResetSize();
        platform::UiInput::Reset();
        StandardPopupsFixture::TearDown();
    }
};

// Every drawn rectangle of the tree lies on the screen.
void ExpectOnScreen(const SceneNode& node, const std::string& where) {
    // An inactive node hides its whole subtree, so nothing below it needs checking.
    if (!node.ActiveInHierarchy()) return;
    const auto* rt = node.GetComponent<RectTransform>();
    // A rectangle without a graphic draws nothing and may reach past the screen, but its children
    // are still visited below.
    if (rt && node.GetComponent<platform::Graphic>()) {
        Rect r = rt->ScreenRect();
        platform::Vec2 screen = platform::Screen::Size();
        // A hundredth of a pixel absorbs the rounding of scaled layouts.
        constexpr float kEps = 0.01f;
        // Here y grows upward, so r.y is the lower edge and Top() the upper one.
        EXPECT_TRUE(r.x >= -kEps && r.y >= -kEps && r.Right() <= screen.x + kEps && r.Top() <= screen.y + kEps)
            << where << node.Name() << " at (" << r.x << ", " << r.y << ") size " << r.width << " x " << r.height
            << " leaves the " << screen.x << " x " << screen.y << " screen";
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) ExpectOnScreen(*node.GetChild(i), where + node.Name() + "/");
}

// The button whose drawn rectangle's centre the pointer hits.
const platform::Selectable* SelectableAtCentreOf(const RectTransform& rt) {
    // The graphic hit may be a label inside the button, so the search climbs to the selectable
    // above it. If something else covers the centre, the result is another selectable or null.
    const platform::Graphic* hit = platform::UiInput::HitTest(rt.ScreenRect().Center());
    return hit ? hit->GetComponentInParent<platform::Selectable>() : nullptr;
}

}  // namespace

TEST_P(PopupLayout, EveryPopupIsWholeOnScreenTitleAboveButtonsAndPressedWhereItIsDrawn) {
    // All popups take turns on one screen, so each round has to leave the popup stack empty for
    // the next.
    for (const PopupCase& c : kPopups) {
        SCOPED_TRACE(c.name);
        ui::Popup* popup = screen->OpenPopup<ui::Popup>(c.name);
        ASSERT_NE(popup, nullptr);
        RunRealtime(1);  // the opening effect has ended
        SceneNode& root = popup->Node();
        ExpectOnScreen(root, "");

        SceneNode* title = root.Find(c.title);
        ASSERT_NE(title, nullptr);
        const Rect titleRect = title->GetComponent<RectTransform>()->ScreenRect();
        std::vector<const char*> buttons = c.otherButtons;
        // The empty path of StartGamePopup is skipped here, as its press goes to the background
        // and there is no button to compare with the title.
        if (*c.button) buttons.push_back(c.button);
        for (const char* path : buttons) {
            SceneNode* button = root.Find(path);
            ASSERT_NE(button, nullptr) << path;
            const auto* rt = button->GetComponent<RectTransform>();
            // The lower edge of the title must lie above the upper edge of the button, so even a
            // partial overlap fails.
            EXPECT_GT(titleRect.y, rt->ScreenRect().Top()) << "the title lies above " << path;
            EXPECT_EQ(SelectableAtCentreOf(*rt), button->GetComponent<platform::Selectable>())
                << "the pointer over " << path << " finds it";
        }

        // Press and release at the button's pixels (the dim background: near the screen's bottom edge).
        platform::Button* target = nullptr;
        platform::Vec2 at{};
        if (*c.button) {
            SceneNode* button = root.Find(c.button);
            target = button->GetComponent<platform::Button>();
            at = button->GetComponent<RectTransform>()->ScreenRect().Center();
        } else {
            ASSERT_NE(ui::BaseScreen::CurrentBackground(), nullptr);
            target = ui::BaseScreen::CurrentBackground()->GetComponent<platform::Button>();
            // Halfway across and 2 pixels up from the bottom, which is (540, 2) on a 1080x1920
            // screen: a spot the popup should leave uncovered.
            at = {platform::Screen::Size().x * 0.5f, 2};
        }
        ASSERT_NE(target, nullptr);
        int presses = 0;
        target->onClick.AddListener([&presses] { ++presses; });
        // Press and release at the same point, with no step between them, must count as exactly
        // one click.
        platform::UiInput::PointerDown(at);
        platform::UiInput::PointerUp(at);
        EXPECT_EQ(presses, 1) << "a press at (" << at.x << ", " << at.y << ")";

        // Lets a closing effect finish; the loop after it then removes whatever is still open,
        // since not every pressed button has to close its popup.
        RunRealtime(1);
        while (!screen->CurrentPopupsP().empty()) screen->FastClose();
        engine.Step(0.02f);
    }
}

// Portrait, landscape and square shapes, with small and large versions of the same 9:16 and 16:9
// proportions.
INSTANTIATE_TEST_SUITE_P(Screens, PopupLayout,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{360, 640}, ScreenSize{960, 540},
                                           ScreenSize{1920, 1080}, ScreenSize{2560, 1440}, ScreenSize{1440, 2560},
                                           ScreenSize{640, 360}, ScreenSize{1000, 1000}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so the size is joined with an "x", as in "1080x1920".
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });
