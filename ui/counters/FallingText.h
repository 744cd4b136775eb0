#pragma once
// The floating text a FallingCounter spawns: a text label and the animator state that fades it.
// The label is the node's own when none is set.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace ui {

class FallingText : public platform::Component {
public:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::Animator> _animator;
    std::string _stateName = "text_fade";

    void SetText(const std::string& text);
    void SetColor(platform::Color color);
    // Plays the fade state from its start (nothing without an animator).
    void FadeOut();

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
