/*
 * Loads interface pictures from the content folder into GL textures on first request and keeps
 * them by path until the cache is destroyed. Get and the destructor both call GL, so they need a
 * current context.
 */
#include "app/uidraw/SpriteCache.h"

#include <filesystem>

#include <stb_image.h>

#include "app/render/Gl.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace app::uidraw {

namespace {

SpriteTexture Load(const std::string& path) {
    SpriteTexture out;
    std::filesystem::path full = std::filesystem::path(platform::Resources::ContentRoot()) / path;
    std::error_code ec;
    // Content paths may leave out the extension, as they do for other files.
    if (!full.has_extension() && !std::filesystem::is_regular_file(full, ec)) full += ".png";
    // The error code overload returns false on a file system error instead of throwing.
    if (!std::filesystem::is_regular_file(full, ec)) return out;  // a placeholder shape is drawn instead
    int channels = 0;
    // Asking for 4 channels gives RGBA pixels whatever the file holds, as the upload expects.
    stbi_uc* pixels = stbi_load(full.string().c_str(), &out.width, &out.height, &channels, 4);
    if (!pixels) {
        platform::Log::Warning("UI picture " + full.string() + " cannot be read: " + stbi_failure_reason());
        return out;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, out.width, out.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    out.texture = texture;
    return out;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [path, sprite] : textures_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
}

const SpriteTexture& SpriteCache::Get(const std::string& path) {
    static const SpriteTexture kMissing;
    if (path.empty()) return kMissing;
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    // A failed load is stored too, so a missing or unreadable file is not tried, or warned about,
    // on every request.
    return textures_.emplace(path, Load(path)).first->second;
}

}  // namespace app::uidraw
