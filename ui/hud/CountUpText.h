#pragma once
// Counts a number up on its text: whenever something else writes a whole number into the text
// (the win popup showing the coins earned), the text restarts at 0 and climbs to that number over
// `_duration` seconds of real time, with a "Coin" tick every `_tickEvery` steps of the count.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace ui {

class CountUpText : public platform::Component {
public:
    platform::Ref<platform::Text> _text;
    float _duration = 0.6f;
    int _tickEvery = 2;

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::string _shown;   // what this component last wrote
    int _target = 0;
    float _elapsed = 0;
    int _lastTick = 0;
    bool _counting = false;
};

}  // namespace ui
