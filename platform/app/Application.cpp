#include "platform/app/Application.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<int> gTargetFrameRate{Application::kDefaultTargetFrameRate};
std::atomic<bool> gQuitRequested{false};
std::mutex gMutex;
std::function<void()> gQuitHandler;
SpawnLauncher gSpawnLauncher;
IProcessLauncher* gLauncher = &gSpawnLauncher;
SystemClock gSystemClock;
std::atomic<const IClock*> gClock{&gSystemClock};

}  // namespace

int Application::TargetFrameRate() { return gTargetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { gTargetFrameRate.store(framesPerSecond); }

std::string_view Application::Version() { return SQUAD_VERSION; }

bool Application::OpenURL(std::string_view address) {
    IProcessLauncher* launcher;
    {
        std::lock_guard guard(gMutex);
        launcher = gLauncher;
    }
    return UrlOpener::Open(address, *launcher);
}

void Application::SetLauncher(IProcessLauncher* launcher) {
    std::lock_guard guard(gMutex);
    gLauncher = launcher ? launcher : &gSpawnLauncher;
}

void Application::Quit() {
    gQuitRequested.store(true);
    std::function<void()> handler;
    {
        std::lock_guard guard(gMutex);
        handler = gQuitHandler;
    }
    if (handler) handler();
}

bool Application::IsQuitRequested() { return gQuitRequested.load(); }

void Application::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard guard(gMutex);
    gQuitHandler = std::move(handler);
}

int64_t Application::LocalNowTicks() { return gClock.load()->LocalNowTicks(); }

void Application::SetClock(const IClock* clock) { gClock.store(clock ? clock : &gSystemClock); }

void Application::ResetForTests() {
    gTargetFrameRate.store(kDefaultTargetFrameRate);
    gQuitRequested.store(false);
    SetQuitHandler(nullptr);
    SetLauncher(nullptr);
    SetClock(nullptr);
}

}  // namespace platform
