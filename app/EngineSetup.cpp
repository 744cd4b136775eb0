#include "app/EngineSetup.h"

#include "flow/game/AppSetup.h"
#include "framework/routines/RuntimeDispatcher.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/notify/Notifications.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace app {

platform::EngineSettings MakeEngineSettings(const Options& options, int defaultWidth, int defaultHeight,
                                            platform::AudioOutput audio) {
    platform::EngineSettings settings;
    settings.contentRoot = options.contentDir;
    // The store and the save files live in the persistent data folder; --save-dir also holds the
    // file backend's saves, which default to the application's data folder.
    settings.persistentDataPath = options.saveDir;
    if (!options.saveDir.empty()) settings.applicationDataPath = options.saveDir;
    settings.screenWidth = options.width > 0 ? options.width : defaultWidth;
    settings.screenHeight = options.height > 0 ? options.height : defaultHeight;
    settings.audioOutput = audio;
    // A windowed run feels vibrations on a game controller; a headless run records them.
    if (audio == platform::AudioOutput::Device) {
        settings.hapticsOutput = platform::HapticsOutput::Device;
        settings.desktopNotifications = true;
    }
    return settings;
}

void AddEngineSystems(platform::Engine& engine, std::unique_ptr<platform::IInputSource> input) {
    using namespace platform;
    engine.AddSystem<InputSystem>(std::move(input));
    engine.AddSystem<UiSystem>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavigationWorld>();
    engine.AddSystem<TweenSystem>();
    engine.AddSystem<AnimatorSystem>();
    engine.AddSystem<CameraSystem>();
    engine.RequireSystem<AudioSystem>();
    // From the first frame: notifications that fell due while the game was closed show at start.
    engine.AddSystem<NotificationSystem>();
    // The vibration device is opened now, so its one line about a missing controller comes at start.
    engine.Service<HapticsService>().Backend();
}

void StartGame(const Options& options) {
    using namespace platform;
    // The routine host exists before any scene; the frame rate is applied once the first scene is in.
    framework::RuntimeDispatcher::CreateAtStartup();
    if (!options.scene.empty()) SceneManager::LoadScene(options.scene);
    else SceneManager::LoadScene(0);
    flow::AppSetup::Init();
}

}  // namespace app
