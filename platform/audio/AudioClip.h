#pragma once
// A sound asset: a WAV or OGG/Vorbis file described by its name, length, channels and sample rate.
//
// Clips are shared (std::shared_ptr) between the engine's caches, audio sources and the voices
// playing them. Loading reads only the file's header, so it works with no audio device open; the
// device backend decodes the samples itself when it first plays a clip. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioClip {
public:
    // Loads a clip by path: relative paths are content paths, loaded and cached through
    // Resources::Load<AudioClip> ("Sounds/Click" or "Sounds/Click.wav"; ".wav" is assumed when the
    // extension is missing, "Sounds/Music.ogg" names an OGG file); absolute paths are read as they
    // are and cached per path. A missing or broken file logs an error naming the path and returns
    // nullptr (Resources::Load<AudioClip> itself returns nullptr for a missing file and throws
    // ContentError for a broken one).
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Reads a clip from a file path without the cache; throws ContentError naming the file and
    // the problem (missing file, unknown format, damaged header). `contentPath` is what
    // ContentPath() reports.
    static std::shared_ptr<AudioClip> FromFile(const std::string& fullPath, std::string contentPath = {});
    // A clip with no file behind it (tests, generated sounds): it plays silence on a device.
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int channels = 1,
                                             int frequency = 22050);
    // Drops the clips cached by absolute path (Resources::ClearCache drops the others).
    static void ClearCache();

    // The file name without folder and extension ("Click").
    const std::string& Name() const { return name_; }
    // Length in seconds at normal pitch.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }  // samples per second per channel
    int64_t Samples() const { return samples_; }  // sample frames per channel
    // The file the clip was read from; empty for clips made with Create.
    const std::string& Path() const { return path_; }
    // The content path it was loaded under ("Sounds/Click"); empty for files outside the content
    // root and for clips made with Create. Audio sources store this path in content files.
    const std::string& ContentPath() const { return contentPath_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string path_;
    std::string contentPath_;
    double length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t samples_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
