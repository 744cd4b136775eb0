/*
 * Builds clip descriptions from sound files and hands out shared clips. Load sends relative paths
 * to Resources, whose registered loader calls FromFile, and keeps absolute ones in a cache owned
 * by the current engine. FromFile reports problems by throwing ContentError; Load turns that into
 * a log entry and nullptr.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/audio/detail/AudioHeader.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"

namespace platform {

namespace {

// Clips loaded by absolute file path, per engine (content clips sit in the resource cache).
struct ClipCache final : EngineService {
    explicit ClipCache(Engine&) {}
    std::unordered_map<std::string, AudioClipPtr> clips;
};

// Without a current engine there is no cache: nullptr makes Load read an absolute path's file
// every time and ClearCache do nothing.
std::unordered_map<std::string, AudioClipPtr>* Cache() {
    return Engine::HasCurrent() ? &Engine::Current().Service<ClipCache>().clips : nullptr;
}

// Resources::Load<AudioClip>: a broken file is a content error naming the file.
SQUAD_DETAIL_REGISTRAR([] {
    Resources::RegisterLoader<AudioClip>(".wav", [](const std::string& fullPath, const std::string& path) {
        return std::shared_ptr<void>(AudioClip::FromFile(fullPath, path));
    });
});

}  // namespace

void AudioClip::ClearCache() {
    // Clips still held elsewhere live on through their shared_ptr; the next Load of the same
    // absolute path makes a new object.
    if (auto* cache = Cache()) cache->clear();
}

AudioClipPtr AudioClip::FromFile(const std::string& fullPath, std::string contentPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(fullPath, "", "audio clip file not found");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    audio_detail::SoundFormat format;
    try {
        // The first four bytes decide the format, not the extension, so an Ogg file named .wav is
        // read as Ogg, and anything else must pass as WAV.
        bool ogg = bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
        format = ogg ? audio_detail::ReadOggFormat(bytes) : audio_detail::ReadWavFormat(bytes);
    } catch (const std::exception& e) {
        throw ContentError(fullPath, "", std::string("not a readable audio clip: ") + e.what());
    }
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::filesystem::path(fullPath).stem().string();
    clip->path_ = fullPath;
    clip->contentPath_ = std::move(contentPath);
    clip->channels_ = format.channels;
    clip->frequency_ = format.frequency;
    clip->samples_ = format.samples;
    // Both readers reject a frequency of 0 or less, so this never divides by zero; 44100 frames at
    // 22050 Hz give 2 seconds.
    clip->length_ = double(format.samples) / format.frequency;
    return clip;
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    if (!std::filesystem::path(path).is_absolute()) {
        try {
            if (AudioClipPtr clip = Resources::Load<AudioClip>(std::string(path))) return clip;
            Log::Error("Audio clip file not found: " + (std::filesystem::path(Resources::ContentRoot()) / path).string());
        } catch (const ContentError& e) {
            Log::Error(e.what());
        }
        return nullptr;
    }
    // Normalising makes "/a/b/../c.wav" and "/a/c.wav" share one cache entry; it works on the text
    // alone and doesn't follow links.
    std::string full = std::filesystem::path(path).lexically_normal().string();
    auto* cache = Cache();
    if (cache)
        if (auto it = cache->find(full); it != cache->end()) return it->second;
    try {
        AudioClipPtr clip = FromFile(full);
        if (cache) cache->emplace(full, clip);
        return clip;
    } catch (const ContentError& e) {
        // Not cached: a file added later (or repaired) loads on the next request.
        Log::Error(e.what());
        return nullptr;
    }
}

AudioClipPtr AudioClip::Create(std::string name, double lengthSeconds, int channels, int frequency) {
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Adding 0.5 rounds to the nearest frame: 0.0003 s at 22050 Hz is 6.615 frames and becomes 7,
    // not 6.
    clip->samples_ = int64_t(lengthSeconds * frequency + 0.5);
    clip->length_ = lengthSeconds;
    return clip;
}

}  // namespace platform
