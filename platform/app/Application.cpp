/*
 * Holds the application settings as a service of the current engine and answers the static calls
 * from it. Reads go through StateIfAny and fall back to defaults when there is no engine, while
 * setters and Quit go straight to State and have no such fallback.
 */
#include "platform/app/Application.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {

// These two are shared by all engines as the defaults, and the state below points at them.
SpawnLauncher gSpawnLauncher;  // stateless
SystemClock gSystemClock;      // stateless

// The application state of one engine.
struct ApplicationState final : EngineService {
    explicit ApplicationState(Engine&) {}
    int targetFrameRate = Application::kDefaultTargetFrameRate;
    bool quitRequested = false;
    std::function<void()> quitHandler;
    IProcessLauncher* launcher = &gSpawnLauncher;
    const IClock* clock = &gSystemClock;
};

ApplicationState& State() { return Engine::Current().Service<ApplicationState>(); }
ApplicationState* StateIfAny() { return Engine::HasCurrent() ? &State() : nullptr; }

}  // namespace

int Application::TargetFrameRate() {
    const ApplicationState* s = StateIfAny();
    return s ? s->targetFrameRate : kDefaultTargetFrameRate;
}
// Stored as given, so zero and negative values reach the reader unchanged.
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

std::string_view Application::Version() { return SQUAD_VERSION; }

bool Application::OpenURL(std::string_view address) {
    const ApplicationState* s = StateIfAny();
    return UrlOpener::Open(address, s ? *s->launcher : gSpawnLauncher);
}

// Null is replaced before storing, so OpenURL can dereference the pointer without a check.
// SetClock does the same for the clock.
void Application::SetLauncher(IProcessLauncher* launcher) { State().launcher = launcher ? launcher : &gSpawnLauncher; }

void Application::Quit() {
    ApplicationState& s = State();
    // Set before the handler runs, so IsQuitRequested is already true inside it. A repeated Quit
    // calls the handler again.
    s.quitRequested = true;
    std::function<void()> handler = s.quitHandler;  // a copy: the handler may replace itself
    if (handler) handler();
}

bool Application::IsQuitRequested() {
    const ApplicationState* s = StateIfAny();
    return s && s->quitRequested;
}

void Application::SetQuitHandler(std::function<void()> handler) { State().quitHandler = std::move(handler); }

int64_t Application::LocalNowTicks() {
    const ApplicationState* s = StateIfAny();
    return (s ? s->clock : &gSystemClock)->LocalNowTicks();
}

void Application::SetClock(const IClock* clock) { State().clock = clock ? clock : &gSystemClock; }

void Application::ResetForTests() {
    // Assigns over the existing object, so the service itself stays in place. Without an engine
    // this does nothing.
    if (ApplicationState* s = StateIfAny()) *s = ApplicationState(Engine::Current());
}

}  // namespace platform
