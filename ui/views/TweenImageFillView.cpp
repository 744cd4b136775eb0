/*
 * Animates the fill amount towards a value instead of setting it at once. The SetValue overloads
 * end in the one taking a duration, and a single tween handle is shared by all calls.
 * OnValueChanged waits for the tween to complete, so a bar filling to 1 hides only after the
 * animation.
 */
#include "ui/views/TweenImageFillView.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace ui {

void TweenImageFillView::SetValue(float value) { SetValue(value, _duration, nullptr); }

void TweenImageFillView::SetValue(float value, std::function<void()> onComplete) {
    SetValue(value, _duration, std::move(onComplete));
}

void TweenImageFillView::SetValue(float value, float duration, std::function<void()> onComplete) {
    // Stops the running tween first; otherwise two would write the same fill amount.
    _fillingTween.Kill();
    platform::Ref<platform::Image> image = FillingImage;
    // The tween's callbacks run later, so they hold references and check them in case the view or
    // image is gone.
    platform::Ref<TweenImageFillView> self = this;
    _fillingTween = platform::Tweens::To(
                        [image] { return image ? image->fillAmount : 0.0f; },
                        [image](float amount) {
                            if (image) image->SetFillAmount(amount);
                        },
                        value, duration)
                        .SetEase(_ease)
                        .SetTarget(this)
                        .OnComplete([self, value, onComplete = std::move(onComplete)] {
                            if (TweenImageFillView* view = self.Get()) view->OnValueChanged(value);
                            if (onComplete) onComplete();
                        });
}

void TweenImageFillView::SetValueInstantly(float value) {
    _fillingTween.Kill();
    if (platform::Image* image = FillingImage.Get()) image->SetFillAmount(value);
    OnValueChanged(value);
}

// The image may outlive this view, so the tween must not go on filling it.
void TweenImageFillView::OnDestroy() { _fillingTween.Kill(); }

void TweenImageFillView::VisitFields(platform::FieldVisitor& v) {
    ImageFillView::VisitFields(v);
    v.Field("_duration", _duration);
    v.Field("_ease", _ease);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::TweenImageFillView);
