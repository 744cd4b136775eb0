#pragma once
// An image fill view that animates the fill amount towards a new value. Its SetValue skips
// normalisation and direction: the tween runs to the value as given (the image clamps what it
// draws), and on completion OnValueChanged(value) runs (so a bar tweened to exactly 1 hides
// itself), then the caller's callback. A new SetValue kills the running tween, whose callbacks
// then never run; destroying the view kills it too.
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/views/ImageFillView.h"

namespace ui {

class TweenImageFillView : public ImageFillView {
public:
    float _duration = 0.3f;  // seconds
    platform::Ease _ease = platform::Ease::Unset;

    void SetValue(float value) override;
    void SetValue(float value, std::function<void()> onComplete);
    void SetValue(float value, float duration, std::function<void()> onComplete);
    // Fill amount = value at once, then OnValueChanged(value).
    void SetValueInstantly(float value);

    bool IsTweening() const { return _fillingTween.IsActive(); }

    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Tween _fillingTween;
};

}  // namespace ui
