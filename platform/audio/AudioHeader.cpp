#include "platform/audio/detail/AudioHeader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform::audio_detail {

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
int64_t Le64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return int64_t(v);
}

}  // namespace

SoundFormat ReadWavFormat(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a RIFF/WAVE file");
    SoundFormat f;
    int blockAlign = 0;
    int formatTag = 0;
    int64_t dataBytes = -1;
    int64_t factFrames = -1;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        uint64_t size = Le32(chunk + 4);
        const uint8_t* body = chunk + 8;
        uint64_t available = b.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) throw std::runtime_error("truncated fmt chunk");
            formatTag = Le16(body);
            f.channels = Le16(body + 2);
            f.frequency = int(Le32(body + 4));
            blockAlign = Le16(body + 12);
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4 && available >= 4) {
            factFrames = Le32(body);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short by a damaged file still plays what is there.
            dataBytes = int64_t(std::min<uint64_t>(size, available));
        }
        pos += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (f.channels <= 0 || f.frequency <= 0 || blockAlign <= 0) throw std::runtime_error("missing or bad fmt chunk");
    if (dataBytes < 0) throw std::runtime_error("missing data chunk");
    // PCM (1), IEEE float (3) and extensible (0xFFFE) store whole frames; others count them in "fact".
    bool plainFrames = formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE;
    f.samples = (!plainFrames && factFrames >= 0) ? factFrames : dataBytes / blockAlign;
    return f;
}

SoundFormat ReadOggFormat(const std::vector<uint8_t>& b) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) throw std::runtime_error("not an Ogg file");
    size_t segments = b[26];
    size_t packet = 27 + segments;
    if (b.size() < packet + 30 || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0)
        throw std::runtime_error("no Vorbis identification header");
    SoundFormat f;
    f.channels = b[packet + 11];
    f.frequency = int(Le32(b.data() + packet + 12));
    if (f.channels <= 0 || f.frequency <= 0) throw std::runtime_error("bad Vorbis identification header");
    // The last page's granule position is the number of sample frames decoded by its end.
    for (size_t pos = b.size() >= 27 ? b.size() - 27 : 0;; --pos) {
        if (std::memcmp(b.data() + pos, "OggS", 4) == 0 && b[pos + 4] == 0) {
            int64_t granule = Le64(b.data() + pos + 6);
            if (granule >= 0) {
                f.samples = granule;
                return f;
            }
        }
        if (pos == 0) break;
    }
    throw std::runtime_error("no Ogg page with a sample position");
}

}  // namespace platform::audio_detail
