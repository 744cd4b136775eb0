#pragma once
// The three strengths of haptic feedback the game asks for.
namespace audio {

enum class VibrationType { Light = 0, Medium = 1, Hard = 2 };

}  // namespace audio
