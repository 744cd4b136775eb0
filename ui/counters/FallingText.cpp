/*
 * Passes text, colour and fade on to a label and an animator, skipping whichever reference is
 * empty.
 */
#include "ui/counters/FallingText.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

// A label that is already assigned is kept. The search is made from this component's own node, so
// a label elsewhere has to be assigned.
void FallingText::Awake() {
    if (!_text) _text = GetComponent<platform::Text>();
}

void FallingText::SetText(const std::string& text) {
    if (platform::Text* label = _text.Get()) label->text = text;
}

void FallingText::SetColor(platform::Color color) {
    if (platform::Text* label = _text.Get()) label->color = color;
}

void FallingText::FadeOut() {
    if (platform::Animator* animator = _animator.Get()) animator->Play(_stateName);
}

void FallingText::VisitFields(platform::FieldVisitor& v) {
    v.Field("_text", _text);
    v.Field("_animator", _animator);
    v.Field("_stateName", _stateName);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::FallingText);
