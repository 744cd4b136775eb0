// Audio clips as content assets: AssetRef<AudioClip> fields ("Sounds/Click.wav", or without the
// extension for WAV files) load through Resources from the content root.
#include <exception>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentError.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/resources/Resources.h"

namespace {
const ::platform::detail::Registrar kClipLoader([] {
    platform::Resources::RegisterLoader<platform::AudioClip>(
        ".wav", [](const std::string& fullPath, const std::string&) -> std::shared_ptr<void> {
            try {
                return platform::AudioClip::FromFile(fullPath);
            } catch (const std::exception& e) {
                throw platform::ContentError(fullPath, "", e.what());
            }
        });
});
}  // namespace
