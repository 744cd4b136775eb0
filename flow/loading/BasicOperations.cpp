/*
 * Runs loading steps as routines that wait on one another. The executor awaits each operation in
 * turn, and LoadingScene finds or loads its scene, stores a handle to it and then activates it.
 */
#include "flow/loading/BasicOperations.h"

#include "platform/scene/SceneManager.h"

namespace flow {

using platform::Routine;
using platform::SceneManager;

// Taken by value so that the routine's own frame holds the shared pointers across waits; null
// entries are skipped.
Routine OperationExecutor::Execute(AsyncOperations operations) {
    for (const auto& operation : operations)
        if (operation) co_await operation->Load();
}

Routine ActionOperation::Load() {
    if (_action) _action();
    co_await platform::Wait::NextFrame();
}

Routine FuncOperation::Load() {
    if (_func) co_await _func();
}

Routine LoadingScene::Load() {
    if (_buildIndex == -1) co_await LoadByName();
    else co_await LoadByIndex();
    // After a failed load the handle is empty and the active scene stays as it was.
    if (platform::Scene* scene = _loadedScene.Get()) SceneManager::SetActiveScene(*scene);
}

namespace {

// Waits for an additive load; the first check happens at once.
Routine WaitForLoad(std::shared_ptr<platform::SceneOperation> request, std::string what) {
    while (!request->IsDone()) co_await platform::Wait::NextFrame();
    // Only logs; the caller carries on to its scene look-up.
    if (request->Failed()) platform::Log::Error("LoadingScene: " + what + " failed to load: " + request->Error());
}

}  // namespace

Routine LoadingScene::LoadByName() {
    // An open scene is reused, because an additive load would add a second copy.
    if (platform::Scene* open = SceneManager::GetSceneByName(_sceneName)) {
        _loadedScene = open;
        co_return;
    }
    co_await WaitForLoad(SceneManager::LoadSceneAsync(_sceneName, platform::LoadSceneMode::Additive),
                         "scene \"" + _sceneName + "\"");
    // The request is used only for waiting and errors, so the scene is looked up again once it has
    // finished.
    _loadedScene = SceneManager::GetSceneByName(_sceneName);
}

Routine LoadingScene::LoadByIndex() {
    if (platform::Scene* open = SceneManager::GetSceneByBuildIndex(_buildIndex)) {
        _loadedScene = open;
        co_return;
    }
    co_await WaitForLoad(SceneManager::LoadSceneAsync(_buildIndex, platform::LoadSceneMode::Additive),
                         "scene of build index " + std::to_string(_buildIndex));
    _loadedScene = SceneManager::GetSceneByBuildIndex(_buildIndex);
}

}  // namespace flow
