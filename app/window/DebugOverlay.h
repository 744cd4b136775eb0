#pragma once
// The window's small debug overlay (toggled with F1): frame time, units alive and the level in
// play (index and name).
// The game supplies the last two through SetOverlayInfoSource; without a source they show "-".
#include <functional>
#include <string>

namespace app::window {

struct OverlayInfo {
    int unitsAlive = -1;  // -1: unknown
    int levelIndex = -1;  // -1: unknown
    std::string levelName;  // shown beside the index when known
};

// Process-wide; called once per drawn frame while the overlay shows. Empty clears it.
void SetOverlayInfoSource(std::function<OverlayInfo()> source);

class DebugOverlay {
public:
    void Toggle() { visible_ = !visible_; }
    bool Visible() const { return visible_; }
    // Records a frame's real duration (seconds) for the smoothed frame time.
    void AddFrameTime(double seconds);
    // Builds the overlay with ImGui calls, inside the UI drawing's frame.
    void Build() const;

private:
    bool visible_ = false;
    double frameMs_ = 0;
};

}  // namespace app::window
