#pragma once
// General-purpose loading operations: a callback, a routine, a scene, a resource.
#include <functional>
#include <string>
#include <type_traits>

#include "flow/loading/IAsyncOperation.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace flow {

// Calls the action, then waits one frame.
class ActionOperation : public IAsyncOperation {
public:
    explicit ActionOperation(std::function<void()> action) : _action(std::move(action)) {}
    platform::Routine Load() override;

private:
    std::function<void()> _action;
};

// Calls the function and waits for the routine it returns.
class FuncOperation : public IAsyncOperation {
public:
    explicit FuncOperation(std::function<platform::Routine()> func) : _func(std::move(func)) {}
    platform::Routine Load() override;

private:
    std::function<platform::Routine()> _func;
};

// Loads a scene additively by name or by build index, reusing it when it is already loaded, and
// makes it the active scene. A scene that fails to load is logged and LoadedScene stays null.
class LoadingScene : public IAsyncOperation {
public:
    explicit LoadingScene(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    explicit LoadingScene(int buildIndex) : _buildIndex(buildIndex) {}

    platform::Routine Load() override;
    platform::Routine LoadByName();
    platform::Routine LoadByIndex();
    // The loaded (or reused) scene; null before Load or when it failed.
    platform::Scene* LoadedScene() const { return _loadedScene.Get(); }

private:
    std::string _sceneName;
    int _buildIndex = -1;  // -1: load by name
    platform::Ref<platform::Scene> _loadedScene;
};

// Loads an asset asynchronously from the resources. For a component kind T the asset is the
// template whose root carries a T (a level template for T = LevelBase); otherwise it is the T.
template <class T>
class LoadResourceAsync : public IAsyncOperation {
public:
    using AssetType = std::conditional_t<std::is_base_of_v<platform::Component, T>, platform::Template, T>;

    explicit LoadResourceAsync(std::string resourcePath) : _resourcePath(std::move(resourcePath)) {}

    platform::Routine Load() override {
        auto request = platform::Resources::LoadAsync<AssetType>(_resourcePath);
        while (!request->IsDone()) co_await platform::Wait::NextFrame();
        std::shared_ptr<AssetType> asset = request->template Asset<AssetType>();
        if constexpr (std::is_base_of_v<platform::Component, T>) {
            if (asset && !asset->Root().template GetComponent<T>()) asset.reset();
        }
        if (!asset) platform::Log::Warning("LoadResourceAsync: nothing loadable at \"" + _resourcePath + "\"");
        Asset = asset;
    }

    // The loaded asset, or null (missing, broken or of another kind).
    std::shared_ptr<AssetType> Asset;

private:
    std::string _resourcePath;
};

}  // namespace flow
