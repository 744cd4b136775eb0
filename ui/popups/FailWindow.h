#pragma once
// The fail window of the older window system. Initialize shows "Level: " followed by the legacy
// level manager's current level index (read through LevelIndexSource, which the legacy level
// manager installs: the flow sits above the UI); RestartLevel plays "Click", then Deactivate (the stored
// close action runs and the body is hidden); WatchADAndContinue logs "Invoke ADS" as an error.
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/WindowController.h"

namespace ui {

class FailWindow : public WindowObject {
public:
    platform::Ref<platform::Text> _stage;
    platform::Ref<platform::SceneNode> _cont;
    platform::Ref<platform::SceneNode> _lose;

    void Initialize();
    void RestartLevel();
    void WatchADAndContinue();
    void VisitFields(platform::FieldVisitor& v) override;

    // Where Initialize reads the level index; until one is installed the index is 0.
    static void SetLevelIndexSource(std::function<int()> source);
};

}  // namespace ui
