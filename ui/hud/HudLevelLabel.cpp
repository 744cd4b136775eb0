/*
 * Rebuilds the label each frame from the prefix and the level number, rounded to a whole number,
 * so 7.0 reads "Level 7".
 */
#include "ui/hud/HudLevelLabel.h"

#include <cmath>

#include "flow/stats/GlobalParameters.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void HudLevelLabel::Update() {
    platform::Text* text = _text.Get();
    if (!text) return;
    long number = std::lround(flow::GlobalParameters::DoubleLevelNumber());
    std::string shown = Prefix + std::to_string(number);
    // Assigning only on a change leaves the text component untouched on most frames.
    if (text->text != shown) text->text = std::move(shown);
}

void HudLevelLabel::VisitFields(platform::FieldVisitor& v) {
    v.Field("_text", _text);
    v.Field("Prefix", Prefix);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::HudLevelLabel);
