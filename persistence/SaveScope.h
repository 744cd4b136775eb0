#pragma once
// Groups the saves of one event (a level change, a purchase) so that they reach the player's store
// together: every write made through the key-value backend while a SaveScope lives commits in one
// step when the outermost scope ends, and a process killed before that loses all of them, never a
// part. Scopes nest; an inner one joins the outer one.
//
// A scope left by an exception, or ended after Cancel(), discards the writes of the whole
// transaction, so the store shows the values from before it. Writes of the file backend (one file
// per key) are not grouped. Main thread only; the process store must not be replaced meanwhile.
//
//     {
//         persistence::SaveScope levelEnd;
//         GlobalParameters::DoubleLevelNumber(GlobalParameters::DoubleLevelNumber() + 1);
//         levelManager.UnlockNextLevel();
//     }  // both keys committed here
#include "persistence/RawStore.h"

namespace persistence {

class SaveScope {
public:
    SaveScope();
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // Discards the writes of the whole transaction (outer scopes included) when it ends.
    void Cancel() { _cancelled = true; }

private:
    IRawStore& _store;
    int _exceptionsAtStart;
    bool _cancelled = false;
};

}  // namespace persistence
