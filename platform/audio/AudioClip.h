#pragma once
// A sound asset: a WAV or OGG/Vorbis file described by its name, length, channels and sample rate.
//
// Clips are shared (std::shared_ptr) between the process-wide cache, audio sources and the voices
// playing them. Loading reads only the file's header, so it works with no audio device open; the
// device backend decodes the samples itself when it first plays a clip. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioClip {
public:
    // Loads a clip by path: relative paths are below the content root ("Sounds/Click.wav"),
    // absolute paths are used as they are. The result is cached per path for the whole process.
    // A missing or unreadable file logs an error naming the path and returns nullptr.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Reads a clip from a file path without the cache; throws std::runtime_error naming the path
    // and the problem (missing file, unknown format, damaged header).
    static std::shared_ptr<AudioClip> FromFile(const std::string& fullPath);
    // A clip with no file behind it (tests, generated sounds): it plays silence on a device.
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int channels = 1,
                                             int frequency = 22050);
    // Drops every cached clip (clips still referenced elsewhere stay alive).
    static void ClearCache();
    // The content root that relative paths start from (the build's content/ folder by default).
    static const std::string& ContentRoot();
    static void SetContentRoot(std::string root);

    // The file name without folder and extension ("Click").
    const std::string& Name() const { return name_; }
    // Length in seconds at normal pitch.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }  // samples per second per channel
    int64_t Samples() const { return samples_; }  // sample frames per channel
    // The file the clip was read from; empty for clips made with Create.
    const std::string& Path() const { return path_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string path_;
    double length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t samples_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
