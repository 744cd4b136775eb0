#include "gameplay/session/PopupRequests.h"

#include "platform/core/Log.h"

namespace gameplay {

namespace {

PopupRequests::Sink& CurrentSink() {
    static PopupRequests::Sink sink;
    return sink;
}

}  // namespace

void PopupRequests::Open(LevelPopup popup) {
    if (const Sink& sink = CurrentSink()) {
        sink(popup);
        return;
    }
    platform::Log::Warning(popup == LevelPopup::Win ? "No screen to open WinPopup" : "No screen to open LosePopup");
}

void PopupRequests::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace gameplay
