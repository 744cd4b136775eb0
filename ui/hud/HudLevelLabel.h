#pragma once
// The level pill of the game screen's HUD: its text shows `Prefix` followed by the level number
// the player sees (the statistics' shown level number, "LEVELNUM"), kept current every frame.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace ui {

class HudLevelLabel : public platform::Component {
public:
    platform::Ref<platform::Text> _text;
    std::string Prefix = "Level ";

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
