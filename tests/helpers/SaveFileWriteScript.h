#pragma once
// The writes of the save-file kill test: the value written to slot file k at step n, and the
// check that a text is one of those values whole.
#include <cstdio>
#include <string>

namespace squad_test {

inline constexpr int kSaveSlots = 3;

inline std::string SaveSlotName(int slot) { return "slot" + std::to_string(slot); }

// Large enough that one write takes several system calls.
inline std::string SaveSlotValue(long step, int slot) {
    std::string value = "step " + std::to_string(step) + " slot " + std::to_string(slot) + " ";
    value.append(48 * 1024, static_cast<char>('a' + step % 26));
    return value;
}

// The step whose value the text is, or -1 when it is none of them (torn, mixed, foreign).
inline long SaveSlotStep(const std::string& text, int slot) {
    long step = -1;
    if (std::sscanf(text.c_str(), "step %ld", &step) != 1 || step < 0) return -1;
    return text == SaveSlotValue(step, slot) ? step : -1;
}

}  // namespace squad_test
