/*
 * Turns each noted fact into an entry and hands it to the single installed listener. The public
 * methods fill in the kind and texts and leave the frame at 0; Note then stamps the frame and
 * calls the listener before returning, so the listener sees the game as it stands at that moment.
 */
#include "framework/diagnostics/RunJournal.h"

#include "platform/core/Engine.h"

namespace framework {

namespace {
RunJournal::Listener& CurrentListener() {
    static RunJournal::Listener listener;
    return listener;
}
}  // namespace

void RunJournal::SetListener(Listener listener) { CurrentListener() = std::move(listener); }

void RunJournal::Note(RunJournalEntry entry) {
    auto& listener = CurrentListener();
    if (!listener) return;
    // Without a running engine the entry keeps frame 0.
    entry.frame = platform::Engine::HasCurrent() ? platform::Engine::Current().Time().frameCount : 0;
    listener(entry);
}

void RunJournal::PopupOpened(std::string_view typeName, std::string_view nodeName) {
    Note({RunJournalEntry::Kind::PopupOpened, 0, std::string(typeName), std::string(nodeName)});
}

void RunJournal::PopupClosed(std::string_view typeName, std::string_view nodeName) {
    Note({RunJournalEntry::Kind::PopupClosed, 0, std::string(typeName), std::string(nodeName)});
}

void RunJournal::LevelLoaded(int index, std::string_view levelName) {
    // The index is set separately because it comes after the strings in the entry; unitsAlive
    // keeps its -1.
    RunJournalEntry e{RunJournalEntry::Kind::LevelLoaded, 0, std::string(levelName), {}};
    e.index = index;
    Note(std::move(e));
}

void RunJournal::SceneStateSaved(std::string_view savePath) {
    Note({RunJournalEntry::Kind::SceneStateSaved, 0, std::string(savePath), {}});
}

void RunJournal::SceneStateLoaded(std::string_view savePath) {
    Note({RunJournalEntry::Kind::SceneStateLoaded, 0, std::string(savePath), {}});
}

}  // namespace framework
