/*
 * Animates a number by comparing the text with what was last written here: a difference that
 * parses as a whole number starts a new count, and later updates advance it.
 */
#include "ui/hud/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundPlayer.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
// The whole number a text holds, or false when it holds something else.
bool WholeNumber(const std::string& text, int& out) {
    // Nine digits at most, so the largest value, 999999999, fits an int. Signs, spaces and
    // separators fail the digit check.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::atoi(text.c_str());
    return true;
}
}  // namespace

void CountUpText::Update() {
    platform::Text* text = _text.Get();
    if (!text) return;
    int written = 0;
    if (text->text != _shown && WholeNumber(text->text, written)) {
        _target = written;
        _elapsed = 0;
        _lastTick = 0;
        // A written 0 is shown at once and starts no count.
        _counting = written > 0;
        _shown = std::to_string(0);
        text->text = _shown;
        return;
    }
    if (!_counting) return;
    _elapsed += platform::Time::UnscaledDeltaTime();
    // A duration of 0 or less jumps to the end. The curve is 1 - (1 - t)^2: halfway to 100 it
    // shows 75.
    float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    // Fast at first, settling on the number.
    int value = int(std::lround(float(_target) * (1 - (1 - t) * (1 - t))));
    // Compares whole steps, so with `_tickEvery` 2 going from 3 to 4 ticks (1 to 2), and a jump
    // from 3 to 9 still plays one sound.
    if (_tickEvery > 0 && value / _tickEvery > _lastTick / _tickEvery) audio::SoundPlayer::PlaySoundFx("Coin");
    _lastTick = value;
    _shown = std::to_string(value);
    text->text = _shown;
    if (t >= 1) _counting = false;
}

void CountUpText::VisitFields(platform::FieldVisitor& v) {
    v.Field("_text", _text);
    v.Field("_duration", _duration);
    v.Field("_tickEvery", _tickEvery);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::CountUpText);
