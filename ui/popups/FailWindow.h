#pragma once
// The fail window of the older window system. Initialize shows "Level: " followed by the legacy
// level manager's current level index; RestartLevel plays "Click", then Deactivate (the stored
// close action runs and the body is hidden); WatchADAndContinue logs "Invoke ADS" as an error.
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
};

}  // namespace ui
