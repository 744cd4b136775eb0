#pragma once
// What the game flow asks of a level manager.
namespace flow {

class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    // Builds and shows the level of that index (returns at once; the level appears when the
    // loading under the splash overlay has finished).
    virtual void LoadLevel(int levelIndex) = 0;
    // Advances the saved level index (wrapping past the last main level to the first one).
    virtual void UnlockNextLevel() = 0;
};

}  // namespace flow
