#pragma once
// A journal of what happened in a run that tools outside the game read: popups opened and closed,
// level loads, and scene states saved and loaded (SaveNode). The game's modules note these facts at the point where they happen; the
// headless runtime turns them into its report (and derives each level's end from the next load).
// With no listener a note costs one check.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

struct RunJournalEntry {
    enum class Kind { PopupOpened, PopupClosed, LevelLoaded, LevelEnded, SceneStateSaved, SceneStateLoaded };
    Kind kind;
    int64_t frame = 0;
    std::string type;    // popup type name; level name for level entries; save file for scene states
    std::string name;    // popup node name
    int index = -1;      // level index
    int unitsAlive = -1; // level ends
};

class RunJournal {
public:
    static void PopupOpened(std::string_view typeName, std::string_view nodeName);
    static void PopupClosed(std::string_view typeName, std::string_view nodeName);
    static void LevelLoaded(int index, std::string_view levelName);
    // Noted right after the save or the load, while every node stands where it put them.
    static void SceneStateSaved(std::string_view savePath);
    static void SceneStateLoaded(std::string_view savePath);

    using Listener = std::function<void(const RunJournalEntry&)>;
    // One listener at a time (the runtime's report); an empty function removes it.
    static void SetListener(Listener listener);

private:
    static void Note(RunJournalEntry entry);
};

}  // namespace framework
