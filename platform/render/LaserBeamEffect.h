#pragma once
// The look of a laser beam: switched on it shows its lines and particle effects and grows to full
// width; switched off it shrinks at once, stops its particles and hides its lines after a delay.
// State only; the window runtime draws the lines with the current width factor.
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class LineRenderer;
class ParticleEffect;

class LaserBeamEffect : public Component {
public:
    std::vector<Ref<LineRenderer>> lines;
    std::vector<Ref<ParticleEffect>> particles;
    float growSpeed = 4;  // width factor per second while growing

    void SwitchOn();
    void SwitchOff(float hideDelay);
    bool IsOn() const { return on_; }
    // 0 (hidden) .. 1 (full beam).
    float WidthFactor() const { return widthFactor_; }
    bool LinesVisible() const { return linesVisible_; }

    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void SetLinesVisible(bool visible);
    bool on_ = false;
    bool linesVisible_ = false;
    float widthFactor_ = 0;
    float hideIn_ = -1;
};

}  // namespace platform
