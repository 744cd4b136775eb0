// The device backend: the rumble motors of the first connected game controller (or joystick).
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

namespace platform {
namespace {

// Motor intensities per strength: the low-frequency motor carries the weight, the high one the
// sharpness, so a light tap is mostly the small motor and a hard one both at full.
struct Motors {
    // Each motor ranges from 0 (off) to 0xFFFF (full).
    Uint16 low;
    Uint16 high;
};
Motors MotorsOf(HapticStrength strength) {
    switch (strength) {
        // 0x2000 is an eighth of the range and 0x6000 three eighths, so the high motor runs three
        // times as strong.
        case HapticStrength::Light: return {0x2000, 0x6000};
        case HapticStrength::Medium: return {0x8000, 0x9000};
        case HapticStrength::Hard: return {0xFFFF, 0xFFFF};
    }
    return {0, 0};
}

// Owns one open handle: the controller if there is one, otherwise the plain joystick. It also owns
// one initialization of the SDL subsystems, given back on destruction.
class RumbleHapticsBackend final : public IHapticsBackend {
public:
    RumbleHapticsBackend(SDL_GameController* controller, SDL_Joystick* joystick)
        : controller_(controller), joystick_(joystick) {}
    ~RumbleHapticsBackend() override {
        // Stops the motors while the handle is still open; the subsystems are released last, after
        // the handle is closed.
        Cancel();
        if (controller_) SDL_GameControllerClose(controller_);
        else if (joystick_) SDL_JoystickClose(joystick_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }
    std::string_view Name() const override { return "controller rumble"; }
    void Vibrate(HapticStrength strength, int64_t durationMs) override {
        Motors m = MotorsOf(strength);
        // Clamped before narrowing, because a plain cast would wrap: -5 becomes 0 instead of a
        // huge duration, and 5000000000 becomes 4294967295.
        Rumble(m.low, m.high, static_cast<Uint32>(std::clamp<int64_t>(durationMs, 0, 0xFFFFFFFF)));
    }
    // Zero intensity on both motors replaces the running rumble and so stops it.
    void Cancel() override { Rumble(0, 0, 0); }

private:
    void Rumble(Uint16 low, Uint16 high, Uint32 ms) {
        if (controller_) SDL_GameControllerRumble(controller_, low, high, ms);
        else if (joystick_) SDL_JoystickRumble(joystick_, low, high, ms);
    }
    SDL_GameController* controller_;
    SDL_Joystick* joystick_;
};

}  // namespace

std::unique_ptr<IHapticsBackend> OpenDeviceHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
        Log::Info(std::string("Haptics: no game controller support (") + SDL_GetError() + "); vibrations do nothing");
        return std::make_unique<NullHapticsBackend>();
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* controller = SDL_IsGameController(i) ? SDL_GameControllerOpen(i) : nullptr;
        // A controller's joystick belongs to the controller and must not be closed separately.
        SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(i);
        if (!joystick) continue;
        if (SDL_JoystickHasRumble(joystick)) {
            Log::Info(std::string("Haptics: rumble of ") + (SDL_JoystickName(joystick) ? SDL_JoystickName(joystick) : "a controller"));
            // Passes the joystick only when no controller wraps it, so exactly one handle is
            // closed later.
            return std::make_unique<RumbleHapticsBackend>(controller, controller ? nullptr : joystick);
        }
        // A device without rumble is closed before the next is tried.
        if (controller) SDL_GameControllerClose(controller);
        else SDL_JoystickClose(joystick);
    }
    // Balances the initialization above, since the null backend does not do so.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    Log::Info("Haptics: no game controller with rumble connected; vibrations do nothing");
    return std::make_unique<NullHapticsBackend>();
}

}  // namespace platform
