#pragma once
// The win window of the older window system. Its references are kept for layouts and have no
// behaviour. RestartLevel and NextLevel play "Click", then Deactivate (the window's stored close
// action runs and its body is hidden); DoubleReward logs "Invoke ADS".
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/WindowController.h"

namespace ui {

class WInWindow : public WindowObject {
public:
    platform::Ref<platform::SceneNode> doubleRew;
    platform::Ref<platform::SceneNode> Star1, Star2, Star3;
    platform::Ref<platform::SceneNode> Star1P, Star2P, Star3P;
    platform::Ref<platform::Image> grayStar, collectedStar;
    platform::Ref<platform::Text> levelNumber;
    platform::Ref<platform::Text> CointsCount;

    void Initialize() {}
    void DoubleReward();
    void RestartLevel();
    void NextLevel();
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
