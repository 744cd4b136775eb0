/*
 * Routes an end-of-level popup request to the installed sink or, when there is none, to the
 * current screen. On the screen route a win also pays the level's reward, from inside the popup's
 * callback. A sink therefore receives the request without any payment being made here.
 */
#include "gameplay/session/PopupRequests.h"

#include "gameplay/session/LevelWinReward.h"
#include "platform/core/Log.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/WinPopup.h"
#include "ui/screens/BaseScreen.h"

namespace gameplay {

namespace {

// A function-local static is built on first use, so a sink can be set at any point of startup.
PopupRequests::Sink& CurrentSink() {
    static PopupRequests::Sink sink;
    return sink;
}

void OpenOnScreen(LevelPopup popup) {
    ui::BaseScreen* screen = ui::BaseScreen::Instance();
    const bool win = popup == LevelPopup::Win;
    // Leaving here on a win also leaves the reward unpaid.
    if (!screen) {
        platform::Log::Warning(win ? "No screen to open WinPopup" : "No screen to open LosePopup");
        return;
    }
    if (win)
        // A level with a win reward pays it as its popup opens and the popup counts it.
        screen->OpenPopup<ui::WinPopup>(
            [](ui::WinPopup& opened) {
                // Pay is true once per reward, so a second win popup in the same level is not
                // initialised with it.
                if (LevelWinReward* reward = LevelWinReward::OfCurrentLevel(); reward && reward->Pay())
                    opened.Initialize(reward->Paying());
            },
            nullptr, false, false);
    else
        screen->OpenPopup<ui::LosePopup>(nullptr, nullptr, false, false);
}

}  // namespace

void PopupRequests::Open(LevelPopup popup) {
    if (const Sink& sink = CurrentSink())
        sink(popup);
    else
        OpenOnScreen(popup);
}

void PopupRequests::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace gameplay
