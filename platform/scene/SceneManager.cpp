/*
 * Turns scene files into live scenes in two stages: the nodes are built in a staging scene, then
 * Activate moves the roots into a new scene of the engine. An error in the scene file therefore
 * surfaces before any loaded scene is touched. Synchronous and asynchronous loads share Activate;
 * the asynchronous one spreads the build over tasks posted to the main thread. Scenes replaced in
 * the middle of a frame or callback wait in a retiring list, which LoadedScenes filters out, so
 * the lookups built on it skip them too.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/detail/NodeBuilder.h"
#include "platform/content/detail/TreeLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/detail/JsonFields.h"
#include "platform/resources/Resources.h"

namespace platform {

namespace {

// The scene management state of one engine.
struct State final : EngineService {
    explicit State(Engine&) {}
    // BuildList compares this with the current content root and reads the list again when they
    // differ.
    std::string buildListRoot;  // content root the build list was read from
    std::vector<std::string> buildList;
    std::vector<std::pair<int, SceneManager::SceneLoadedHandler>> handlers;
    // Ids count up from 1 and are not given out again after a handler is removed.
    int nextHandler = 1;
    // Scenes replaced by a single load made during a frame: their nodes go at the end of the
    // frame and the scene itself at the start of the next one; they no longer count as loaded.
    std::vector<Ref<Scene>> retiring;
};
State& S() { return Engine::Current().Service<State>(); }

// The root nodes of a parsed scene file, checked for the scene format; throws ContentError.
void SceneRoots(const nlohmann::ordered_json& j, const std::string& file, std::vector<const nlohmann::ordered_json*>& roots,
                std::vector<std::string>& paths) {
    if (!j.is_object()) throw ContentError(file, "", "expected an object {\"nodes\": [...]}, got " + detail::KindName(j));
    // Checked before "nodes" is looked for, so a misspelt "node" is reported as an unknown member
    // at "/node" and not as a missing array.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "nodes") throw ContentError(file, "/" + it.key(), "unknown scene member (known: nodes)");
    auto nodes = j.find("nodes");
    if (nodes == j.end() || !nodes->is_array()) throw ContentError(file, "/nodes", "expected an array of root nodes");
    // The roots point into the parsed document, so `j` has to outlive them. `paths` runs parallel
    // to `roots`, with "/nodes/0" for the first. An empty array is accepted and gives a scene
    // without nodes.
    for (size_t i = 0; i < nodes->size(); ++i) {
        roots.push_back(&(*nodes)[i]);
        paths.push_back("/nodes/" + std::to_string(i));
    }
}

std::string SceneFile(const std::string& name) {
    std::string file = Resources::Locate("Scenes/" + name);
    if (file.empty()) throw ContentError("Scenes/" + name + ".json", "", "no such scene file");
    return file;
}

// Parses and builds a scene aside; throws ContentError.
detail::BuiltTree BuildScene(const std::string& name) {
    std::string file = SceneFile(name);
    nlohmann::ordered_json j = detail::ParseJson(Resources::ReadFile(file), file);
    std::vector<const nlohmann::ordered_json*> roots;
    std::vector<std::string> paths;
    SceneRoots(j, file, roots, paths);
    return detail::BuildTree(roots, paths, file, false);
}

// The same build spread over frames (see detail::TreeLoad); throws ContentError.
std::unique_ptr<detail::TreeLoad> StartSceneLoad(const std::string& name) {
    // A missing file throws here, before a TreeLoad exists; SceneLoader::Load calls this inside
    // its try and turns that into a failed operation.
    std::string file = SceneFile(name);
    return std::make_unique<detail::TreeLoad>(
        file, file, false,
        [file](const nlohmann::ordered_json& j, std::vector<const nlohmann::ordered_json*>& roots, std::vector<std::string>& paths) {
            SceneRoots(j, file, roots, paths);
        });
}

bool Retiring(const Scene* scene) {
    for (const Ref<Scene>& r : S().retiring)
        if (r.GetEvenIfDestroyed() == scene) return true;
    return false;
}

// Replaced scenes: destroyed now outside a frame; inside one or inside any callback (it may be
// running on one of their nodes) their nodes are destroyed the deferred way.
void Retire(Engine& engine) {
    // LoadedScenes returns a separate list, so destroying scenes does not disturb the loop. It
    // also leaves out scenes already retiring, so a second single load in the same frame does not
    // queue them twice.
    for (Scene* s : SceneManager::LoadedScenes()) {
        if (!engine.InFrame() && !engine.Walking()) {
            engine.DestroyScene(*s);
            continue;
        }
        for (SceneNode* root : s->Roots()) root->Destroy();
        S().retiring.emplace_back(s);
        // Holds a Ref and not the bare pointer, because the scene may be destroyed by other means
        // before the task runs; Get() then gives null and only the list entry is removed.
        engine.MainThread().Post([ref = Ref<Scene>(s)] {
            std::erase_if(S().retiring, [&](const Ref<Scene>& r) { return r == ref; });
            if (Scene* doomed = ref.Get()) Engine::Current().DestroyScene(*doomed);
        });
    }
}

Scene& Activate(const std::string& name, detail::BuiltTree& tree, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    // Must come before CreateScene, or the new scene would be among the loaded ones and be retired
    // with them.
    if (mode == LoadSceneMode::Single) Retire(engine);
    Scene& scene = engine.CreateScene(name, SceneManager::BuildIndexOf(name));
    // Set before any root is activated, so code that runs on activation already sees the new scene
    // as the active one.
    if (mode == LoadSceneMode::Single) engine.SetActiveScene(scene);
    // Taken before the moves empty the staging scene; the positions match tree.rootActive.
    std::vector<SceneNode*> roots = tree.staging->Roots();
    for (SceneNode* r : roots) r->MoveToScene(scene);
    // A separate loop, so that every root is in the scene before the first one is switched on: a
    // component starting under root 0 can already find root 1.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(tree.rootActive[i]);
    // Handlers may add or remove handlers while they run, so the loop walks a copy. Such changes
    // count from the next load: one removed by an earlier handler still gets this call.
    auto handlers = S().handlers;
    for (auto& h : handlers) h.second(scene, mode);
    return scene;
}

// With two scenes listed, 0 and 1 are valid, while -1 and 2 throw.
std::string NameOfIndex(int buildIndex) {
    const auto& list = SceneManager::BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
        throw ContentError("Scenes/build.json", "", "no scene with build index " + std::to_string(buildIndex));
    return list[static_cast<size_t>(buildIndex)];
}

// Runs `step` once per posted task until it returns true. Each task carries its own copy of
// `step`, so anything it must remember between calls has to sit behind shared pointers, as in
// SceneLoader::Load.
void Poll(std::shared_ptr<SceneOperation> op, std::function<bool(SceneOperation&)> step) {
    if (step(*op)) return;
    Engine::Current().MainThread().Post([op, step] { Poll(op, step); });
}

}  // namespace

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> callback) {
    if (done_) callback(*this);
    else callbacks_.push_back(std::move(callback));
}

void SceneOperation::Finish() {
    progress_ = 1;
    done_ = true;
    // The state is final and the list moved out before the first callback, so a callback that
    // registers another one has it run at once.
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c(*this);
}

// The friend of SceneOperation that drives it.
class SceneLoader {
public:
    // One step function takes the operation through building, waiting and activation. The TreeLoad
    // sits in a unique_ptr inside a shared_ptr because std::function needs a step that can be
    // copied.
    static std::shared_ptr<SceneOperation> Load(const std::string& name, LoadSceneMode mode) {
        auto op = std::make_shared<SceneOperation>();
        // Shared with the posted steps; emptied once the tree is built.
        auto load = std::make_shared<std::unique_ptr<detail::TreeLoad>>();
        auto tree = std::make_shared<detail::BuiltTree>();
        // Needed beside `load`, which is emptied after the build: judged by `load` alone, the next
        // step would start the whole load again.
        auto built = std::make_shared<bool>(false);
        Engine::Current().MainThread().Post([op, load, tree, built, name, mode] {
            Poll(op, [load, tree, built, name, mode](SceneOperation& o) {
                if (!*built) {
                    try {
                        if (!*load) *load = StartSceneLoad(name);
                        // Half of the build shows as 0.45, and the cap gives at most 0.891, just
                        // below the 0.9 that means ready to activate.
                        if (!(*load)->Step()) {
                            // Building counts up to 0.9; activation takes the rest.
                            o.progress_ = std::max(o.progress_, 0.9f * std::min((*load)->Progress(), 0.99f));
                            return false;
                        }
                        *tree = (*load)->Take();
                        load->reset();
                    } catch (const ContentError& e) {
                        // Logged as well as stored, since the caller may never look at the
                        // operation.
                        Log::Error(std::string("SceneManager: ") + e.what());
                        load->reset();
                        o.error_ = e.what();
                        o.Finish();
                        return true;
                    }
                    *built = true;
                    o.progress_ = 0.9f;
                }
                // Returning false keeps the polling going, so the flag is read afresh in each task
                // and may be set at any time. The built tree stays in `tree` meanwhile.
                if (!o.allowSceneActivation) return false;
                // Stored before Finish, so that completion callbacks can use GetScene().
                o.scene_ = &Activate(name, *tree, mode);
                o.Finish();
                return true;
            });
        });
        return op;
    }

    // The Ref lets the task notice that the scene went away between the request and its run; the
    // operation then fails instead of destroying it twice.
    static std::shared_ptr<SceneOperation> Unload(Ref<Scene> scene) {
        auto op = std::make_shared<SceneOperation>();
        Engine::Current().MainThread().Post([op, scene] {
            if (Scene* s = scene.Get()) Engine::Current().DestroyScene(*s);
            else op->error_ = "the scene is not loaded";
            op->Finish();
        });
        return op;
    }
};

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    detail::BuiltTree tree = BuildScene(name);
    return Activate(name, tree, mode);
}
void SceneManager::ValidateScene(const std::string& name, const std::function<void(const Scene&)>& inspect) {
    detail::BuiltTree tree = BuildScene(name);
    // The scene never reaches Activate, so no loaded scene is replaced and no scene-loaded handler
    // is called.
    if (inspect) inspect(*tree.staging);
}

Scene& SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadScene(NameOfIndex(buildIndex), mode); }

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return SceneLoader::Load(name, mode);
}
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // The index is resolved right here, so a bad one throws to the caller, whereas a missing scene
    // file only fails the operation later.
    return SceneLoader::Load(NameOfIndex(buildIndex), mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) { return SceneLoader::Unload(Ref<Scene>(&scene)); }
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return SceneLoader::Unload(Ref<Scene>(GetSceneByName(name)));
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
// Returns false for a scene that is not in LoadedScenes, which includes one being replaced.
bool SceneManager::SetActiveScene(Scene& scene) {
    for (Scene* s : LoadedScenes())
        if (s == &scene) { Engine::Current().SetActiveScene(scene); return true; }
    return false;
}
std::vector<Scene*> SceneManager::LoadedScenes() {
    // Entries whose scene is gone are dropped here, on each call, so the list does not depend on
    // the posted tasks alone to shrink.
    std::erase_if(S().retiring, [](const Ref<Scene>& r) { return r.GetEvenIfDestroyed() == nullptr; });
    std::vector<Scene*> out = Engine::Current().Scenes();
    std::erase_if(out, [](Scene* s) { return Retiring(s); });
    return out;
}
// When a scene is loaded twice additively, the first match in the list is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* s : LoadedScenes())
        if (s->Name() == name) return s;
    return nullptr;
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* s : LoadedScenes())
        if (s->BuildIndex() == buildIndex) return s;
    return nullptr;
}
Scene& SceneManager::PersistentScene() { return Engine::Current().PersistentScene(); }

// The reference points into the engine's state: a later call after a change of root replaces the
// contents behind it.
const std::vector<std::string>& SceneManager::BuildList() {
    State& s = S();
    if (s.buildListRoot != Resources::ContentRoot()) {
        // Kept only once read whole: a broken list fails every time, never reads as a shorter one.
        std::vector<std::string> names;
        std::string file = Resources::Locate("Scenes/build");
        // Without a build file the list is empty, and that is remembered too: a file added later
        // is not seen until the root changes.
        if (!file.empty()) {
            nlohmann::ordered_json j = detail::ParseJson(Resources::ReadFile(file), file);
            // A document that is not an object gets end() as well, so it fails with the same error
            // as a missing "scenes".
            auto list = j.is_object() ? j.find("scenes") : j.end();
            if (list == j.end() || !list->is_array()) throw ContentError(file, "/scenes", "expected an array of scene names");
            for (size_t i = 0; i < list->size(); ++i) {
                if (!(*list)[i].is_string()) throw ContentError(file, "/scenes/" + std::to_string(i), "expected a scene name");
                names.push_back((*list)[i].get<std::string>());
            }
        }
        s.buildList = std::move(names);
        s.buildListRoot = Resources::ContentRoot();
    }
    return s.buildList;
}

// A name listed twice gets its first index.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

int SceneManager::AddSceneLoaded(SceneLoadedHandler handler) {
    int id = S().nextHandler++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}
// An unknown id changes nothing.
void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(S().handlers, [id](const auto& h) { return h.first == id; });
}

}  // namespace platform
