#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioHeader.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

#ifdef SQUAD_CONTENT_DIR
std::string g_contentRoot = SQUAD_CONTENT_DIR;
#else
std::string g_contentRoot = "content";
#endif

std::unordered_map<std::string, AudioClipPtr>& Cache() {
    static std::unordered_map<std::string, AudioClipPtr> cache;
    return cache;
}

std::string FullPath(std::string_view path) {
    std::filesystem::path p(path);
    if (!p.is_absolute()) p = std::filesystem::path(g_contentRoot) / p;
    return p.lexically_normal().string();  // one cache entry per file, however it is spelled
}

}  // namespace

const std::string& AudioClip::ContentRoot() { return g_contentRoot; }
void AudioClip::SetContentRoot(std::string root) { g_contentRoot = std::move(root); }
void AudioClip::ClearCache() { Cache().clear(); }

AudioClipPtr AudioClip::FromFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw std::runtime_error("Audio clip file not found: " + fullPath);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    audio_detail::SoundFormat format;
    try {
        bool ogg = bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
        format = ogg ? audio_detail::ReadOggFormat(bytes) : audio_detail::ReadWavFormat(bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error("Audio clip " + fullPath + " cannot be read: " + e.what());
    }
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::filesystem::path(fullPath).stem().string();
    clip->path_ = fullPath;
    clip->channels_ = format.channels;
    clip->frequency_ = format.frequency;
    clip->samples_ = format.samples;
    clip->length_ = double(format.samples) / format.frequency;
    return clip;
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    std::string full = FullPath(path);
    auto& cache = Cache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    try {
        AudioClipPtr clip = FromFile(full);
        cache.emplace(full, clip);
        return clip;
    } catch (const std::exception& e) {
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
    clip->samples_ = int64_t(lengthSeconds * frequency + 0.5);
    clip->length_ = lengthSeconds;
    return clip;
}

}  // namespace platform
