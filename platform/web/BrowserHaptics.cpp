// The web build's haptics: the browser's vibration API (navigator.vibrate) where the device and
// browser have it, else vibrations do nothing. The API has no strength: a vibration is its
// length only.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, squad_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
EM_JS(void, squad_vibrate, (int milliseconds), {
    try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

class BrowserHapticsBackend final : public IHapticsBackend {
public:
    std::string_view Name() const override { return "browser"; }
    void Vibrate(HapticStrength, int64_t durationMs) override {
        squad_vibrate(int(std::clamp<int64_t>(durationMs, 0, 10000)));
    }
    void Cancel() override { squad_vibrate(0); }
};

}  // namespace

std::unique_ptr<IHapticsBackend> OpenDeviceHaptics() {
    if (!squad_can_vibrate()) {
        Log::Info("Haptics: this browser has no vibration; vibrations do nothing");
        return std::make_unique<NullHapticsBackend>();
    }
    Log::Info("Haptics: the browser's vibration");
    return std::make_unique<BrowserHapticsBackend>();
}

}  // namespace platform
