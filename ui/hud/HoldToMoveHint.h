#pragma once
// The "hold to move" hint of the first level: shown while the level number the player sees is
// `_levelNumber` and the pointer has not been pressed yet in this session; its finger circle
// pulses (a slow swell of its scale, in real time so it pulses under a pause too). The first press
// hides it for good. `_hint` may be left unset where something else shows and hides the hint
// (the first tutorial level's hint panels are states of a scene state machine): then it only pulses.
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

namespace ui {

class HoldToMoveHint : public platform::Component {
public:
    platform::Ref<platform::SceneNode> _hint;   // the whole hint, shown and hidden
    platform::Ref<platform::SceneNode> _pulse;  // the circle that pulses
    int _levelNumber = 1;
    float _pulsePerSecond = 1.2f;
    float _pulseScale = 0.15f;  // fraction of its size it swells by

    bool Pressed() const { return _pressed; }

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _pressed = false;
};

}  // namespace ui
