#pragma once
// Reading the format of a sound file from its header alone (no decoding, no audio device).
// Internal to platform/audio.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio_detail {

struct SoundFormat {
    int channels = 0;
    int frequency = 0;
    int64_t samples = 0;  // sample frames per channel
};

// RIFF/WAVE: the "fmt " chunk and the size of the "data" chunk ("fact" for compressed data).
// Throws std::runtime_error with the problem (the caller adds the path).
SoundFormat ReadWavFormat(const std::vector<uint8_t>& bytes);
// Ogg/Vorbis: the identification header of the first page and the granule position of the last.
SoundFormat ReadOggFormat(const std::vector<uint8_t>& bytes);

}  // namespace platform::audio_detail
