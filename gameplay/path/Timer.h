#pragma once
// A plain countdown: `currentTime` runs down from `initTime`; 0 or less means finished.
namespace gameplay {

class Timer {
public:
    Timer() = default;
    explicit Timer(float initTime) : initTime(initTime), currentTime(initTime) {}

    // Counts down while time is left; the last update may take it below 0.
    void Update(float deltaTime) {
        if (currentTime > 0) currentTime -= deltaTime;
    }
    bool IsFinish() const { return currentTime <= 0; }
    void Reload() { currentTime = initTime; }
    void ChangeInitTime(float newInitTime) { initTime = currentTime = newInitTime; }

    float initTime = 0;     // seconds
    float currentTime = 0;  // seconds left
};

}  // namespace gameplay
