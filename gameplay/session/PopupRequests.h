#pragma once
// The one place where level play asks the screen for its end-of-level popups. By default a
// request opens the popup on BaseScreen::Instance() (logged as a warning when no screen is alive);
// tests install a sink to observe the requests instead.
#include <functional>

namespace gameplay {

enum class LevelPopup { Win, Lose };

class PopupRequests {
public:
    using Sink = std::function<void(LevelPopup)>;

    // Asks for the popup: the win popup (WinPopup) or the lose popup (LosePopup), skipBlackButton
    // false and needFast false. The win popup of a level with a LevelWinReward is initialised
    // with that reward, which is paid then; otherwise the popups have no callbacks.
    static void Open(LevelPopup popup);
    // Replaces the receiver of the requests; an empty sink restores the screen.
    static void SetSink(Sink sink);
};

}  // namespace gameplay
