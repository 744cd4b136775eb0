#pragma once
// Scene management over the current Engine: scenes are content files "Scenes/<Name>.json"
// (a "nodes" array of root nodes); "Scenes/build.json" ({"scenes": ["Boot", "UI", ...]})
// fixes the build indices. Loading builds the whole scene aside first: a broken scene throws
// ContentError (sync) or fails its operation (async) and leaves the loaded scenes as they were.
//
// Single loads destroy every loaded scene except the persistent one (nodes marked to survive
// scene changes) and make the new scene active (called during a frame, the replaced scenes stop
// counting as loaded at once, their nodes are destroyed at the end of the frame); additive loads keep them and leave the active
// scene alone (the first scene loaded becomes active when none is). The build list, the
// scene-loaded handlers and the scenes being replaced belong to the current engine. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

class SceneOperation {
public:
    // 0..0.9 while loading, 0.9 waiting for activation, 1 done; never goes back. Loading counts
    // the files read (the scene's and those of templates it refers to that are not loaded yet)
    // and the nodes built, a bounded amount each frame, so a large scene takes several frames.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // While false a finished load waits at 0.9 without activating the scene.
    bool allowSceneActivation = true;
    Scene* GetScene() const { return scene_; }  // the loaded scene once done (loads only)
    void OnCompleted(std::function<void(SceneOperation&)> callback);

private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(SceneOperation&)>> callbacks_;
    void Finish();
};

class SceneManager {
public:
    // Loads and activates the scene now. Throws ContentError (broken or missing scene file).
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene during the next frames; activation waits for allowSceneActivation.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Parses and builds the scene aside, then drops it: nothing is loaded and no component runs.
    // Throws ContentError exactly as LoadScene would. `inspect`, when given, sees the built scene
    // (every root inactive) before it is dropped, for checks beyond what loading does.
    static void ValidateScene(const std::string& name, const std::function<void(const Scene&)>& inspect = {});
    // Destroys the scene on the next frame (its nodes get OnDisable/OnDestroy).
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static std::vector<Scene*> LoadedScenes();  // load order, persistent scene excluded
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene& PersistentScene();

    // The build list (read from Scenes/build.json on first use, reread after SetContentRoot).
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);  // -1 when not listed

    // Called after each scene load, with the mode. Returns an id for RemoveSceneLoaded.
    using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
    static int AddSceneLoaded(SceneLoadedHandler handler);
    static void RemoveSceneLoaded(int id);
};

}  // namespace platform
