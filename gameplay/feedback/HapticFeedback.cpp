#include "gameplay/feedback/HapticFeedback.h"

#include <stdexcept>
#include <string>

#include "audio/vibration/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace gameplay {

void HapticFeedback::Play(audio::VibrationType type) {
    try {
        audio::VibrationManager::Vibrate(type);
    } catch (const std::runtime_error& error) {
        // Said once per content folder: every hit of a level would repeat it.
        static std::string warnedRoot;
        std::string root = platform::Resources::ContentRoot();
        if (warnedRoot == root) return;
        warnedRoot = root;
        platform::Log::Warning(std::string("Vibration skipped: ") + error.what());
    }
}

}  // namespace gameplay
