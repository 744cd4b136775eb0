#include "app/EngineSetup.h"

#include "flow/game/AppSetup.h"
#include "framework/routines/RuntimeDispatcher.h"
#include "persistence/RawStore.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/app/DataFolders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"

namespace app {

void AddEngineSystems(platform::Engine& engine, std::unique_ptr<platform::IInputSource> input, bool headlessAudio) {
    using namespace platform;
    if (headlessAudio) AudioSystem::UseHeadless();
    else AudioSystem::UseDevice();
    engine.AddSystem<InputSystem>(std::move(input));
    engine.AddSystem<UiSystem>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavigationWorld>();
    engine.AddSystem<TweenSystem>();
    engine.AddSystem<AnimatorSystem>();
    engine.AddSystem<CameraSystem>();
    engine.RequireSystem<AudioSystem>();
    UiInput::Reset();
}

void ApplyEnvironment(const Options& options, int defaultWidth, int defaultHeight) {
    using namespace platform;
    if (!options.contentDir.empty()) Resources::SetContentRoot(options.contentDir);
    if (!options.saveDir.empty()) {
        DataFolders::SetPersistentDataPath(options.saveDir);
        PlayerStore::Reset();
        persistence::SetProcessStore(nullptr);  // the save service forgets the old store's key index
    }
    Screen::SetSize(options.width > 0 ? options.width : defaultWidth,
                    options.height > 0 ? options.height : defaultHeight);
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
