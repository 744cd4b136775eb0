/*
 * Checks how audio clips get their name, length, channels and rate from WAV and Ogg files. Shipped
 * sounds go through the cached loaders, while small files built byte by byte in the temp folder
 * pin down the header parsing. Load and Resources::Load answer a failure with null, and Load's
 * error is checked in the log; FromFile throws ContentError instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

using namespace platform;

namespace {

struct GeneratedSound {
    const char* path;
    const char* name;
    double length;
};

class GeneratedSounds : public ::testing::TestWithParam<GeneratedSound> {
protected:
    Engine engine;  // holds the caches
};

// Opens the file in binary mode so no byte is translated, and replaces one of the same name. The
// stream is a temporary that closes at the end of its statement, so the bytes are on disk before
// the path is returned.
std::string TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("audio_clip_test_" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

// Writes v with its lowest byte first, as WAV and Ogg store numbers: 8000 is 0x1F40 and becomes 40
// 1F 00 00. The vector must already hold four bytes from at.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// An Ogg page header (27 bytes, one segment of `body` bytes) with the given granule position.
std::vector<uint8_t> OggPage(int64_t granule, uint8_t bodySize) {
    // Holds the 27 header bytes plus one segment length; the caller appends the body itself. The
    // checksum field stays zero, so these pages load only while the reader does not verify it.
    std::vector<uint8_t> page(28, 0);
    page[0] = 'O', page[1] = 'g', page[2] = 'g', page[3] = 'S';
    // The granule position fills bytes 6 to 13, lowest byte first.
    for (int i = 0; i < 8; ++i) page[6 + size_t(i)] = uint8_t(uint64_t(granule) >> (8 * i));
    page[26] = 1;
    page[27] = bodySize;
    return page;
}

}  // namespace

TEST_P(GeneratedSounds, LengthChannelsAndRateComeFromTheFileHeader) {
    AudioClipPtr clip = AudioClip::Load(GetParam().path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), GetParam().name);
    // The tolerance is about two samples, since one sample at 22050 Hz lasts roughly 0.000045 s.
    EXPECT_NEAR(clip->Length(), GetParam().length, 1e-4);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(AudioClip::Load(GetParam().path), clip) << "a second load is served from the cache";
}

// For the music, 64 beats of 60/112 s come to about 34.286 s; writing 60.0 keeps the division from
// being cut to a whole number.
INSTANTIATE_TEST_SUITE_P(ContentSounds, GeneratedSounds,
                         ::testing::Values(GeneratedSound{"Sounds/Click.wav", "Click", 0.06},
                                           GeneratedSound{"Sounds/Hit.wav", "Hit", 0.08},
                                           GeneratedSound{"Sounds/Death.wav", "Death", 0.3},
                                           GeneratedSound{"Sounds/Coin.wav", "Coin", 0.17},
                                           GeneratedSound{"Sounds/Win.wav", "Win", 0.65},
                                           GeneratedSound{"Sounds/Lose.wav", "Lose", 1.04},
                                           GeneratedSound{"Sounds/Upgrade_Successful.wav", "Upgrade_Successful", 0.6},
                                           // 16 bars of 4 beats at 112 beats a minute.
                                           GeneratedSound{"Sounds/Music.wav", "Music", 16 * 4 * 60.0 / 112}));

TEST(AudioClip, ResourcesLoadClipsByContentPathWithOrWithoutTheExtension) {
    Engine engine;
    auto clip = Resources::Load<AudioClip>("Sounds/Win");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->ContentPath(), "Sounds/Win");
    // The path with its extension must lead to the very object already loaded without it, not to a
    // second copy.
    EXPECT_EQ(AudioClip::Load("Sounds/Win.wav"), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
}

TEST(AudioClip, MissingOrDamagedFilesYieldNullAndAnErrorNamingThePath) {
    Engine engine;
    // Only seven bytes, so even the RIFF header is cut short. The next file has a complete header
    // but no chunks after it.
    std::string garbage = TempFile("garbage.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    std::string noData = TempFile("nodata.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    for (const std::string& path : {std::string("Sounds/DoesNotExist.wav"), garbage, noData}) {
        // A fresh capture for each path, so the count of one error belongs to that path alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(std::filesystem::path(path).filename().string()), std::string::npos) << errors[0];
    }
    LogCapture log;
    // This path already failed in the loop above, yet it must log its error again.
    AudioClip::Load("Sounds/DoesNotExist.wav");
    EXPECT_EQ(log.Texts(LogLevel::Error).at(0),
              "Audio clip file not found: " + Resources::ContentRoot() + "/Sounds/DoesNotExist.wav");
}

TEST(AudioClip, WavChunksBeforeTheDataAreSkippedIncludingTheirPadding) {
    // Stereo 16-bit at 8000 Hz: an odd-sized "LIST" chunk (padded to even) sits before "data".
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 16, 0,
                                 'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0,
                                 'd', 'a', 't', 'a', 0, 0, 0, 0};
    // The format chunk's fields start at byte 20, after 12 bytes of RIFF header and 8 of chunk
    // header, which puts the sample rate at 24 and the bytes per second at 28.
    Put32(file, 24, 8000);
    Put32(file, 28, 8000 * 4);
    // The data size is the last field so far, so it must be filled in before the resize moves the
    // end of the vector. 16000 bytes at 4 per frame are 4000 frames, or 0.5 s at 8000 Hz.
    Put32(file, file.size() - 4, 4000 * 4);  // 4000 frames of 4 bytes
    file.resize(file.size() + 4000 * 4, 0);
    AudioClipPtr clip = AudioClip::FromFile(TempFile("stereo.wav", file));
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Samples(), 4000);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
}

TEST(AudioClip, OggLengthIsTheLastPagesSamplePositionOverTheRate) {
    // First page: the Vorbis identification packet (stereo, 44100 Hz); last page at 66150 frames.
    std::vector<uint8_t> id(30, 0);
    // The packet starts with its type byte and the signature, followed by the channel count at
    // byte 11 and the rate at byte 12.
    id[0] = 1;
    std::copy_n("vorbis", 6, id.begin() + 1);
    id[11] = 2;
    Put32(id, 12, 44100);
    std::vector<uint8_t> file = OggPage(0, uint8_t(id.size()));
    file.insert(file.end(), id.begin(), id.end());
    // A reader that stopped at this page would report 0.5 s; the last page gives 66150 / 44100 =
    // 1.5 s.
    std::vector<uint8_t> middle = OggPage(22050, 3);
    file.insert(file.end(), middle.begin(), middle.end());
    file.insert(file.end(), {9, 9, 9});
    std::vector<uint8_t> last = OggPage(66150, 2);
    file.insert(file.end(), last.begin(), last.end());
    file.insert(file.end(), {9, 9});

    AudioClipPtr clip = AudioClip::FromFile(TempFile("tone.ogg", file));
    EXPECT_EQ(clip->Name(), "audio_clip_test_tone");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.5);

    // Skips the 27 header bytes, the segment length and the packet type, which lands on the first
    // letter of the signature.
    file[27 + 1 + 1] = 'X';  // break the "vorbis" signature
    EXPECT_THROW(AudioClip::FromFile(TempFile("broken.ogg", file)), ContentError);
}
