#pragma once
// The engine instance: loaded scenes, time, the frame loop (see Lifecycle.h), routines,
// engine systems (physics, navigation, tweens, input …), deferred destruction, and every store of
// engine state (the resource cache, the build list, the screen, the player store …: the
// services, see EngineService), configured by one EngineSettings record.
// Static facades (Resources, SceneManager, Screen, PlayerStore …) forward to the current engine.
// One engine is current at a time; tests make a fresh one per test instead of resetting globals.
//
// Where each facade's state lives:
//   Resources       root: Settings().contentRoot; loaded assets: a service
//   SceneManager    build list, scene-loaded handlers, scenes being replaced: a service
//   Screen          Settings().screenWidth, screenHeight
//   UiInput         the widget the pointer went down on: a service
//   AudioSystem     Settings().audioOutput; AudioClip's clips by file path: a service
//   DataFolders     Settings().persistentDataPath, applicationDataPath
//   StoreLocation   Settings().storeFolder; PlayerStore's open store: a service
//   RenderSettings, Application, Layers: a service each
// Without a current engine, settings read their defaults and everything else throws
// std::logic_error. Process-wide by design, and holding nothing an engine configures: the tables
// of types (reflection, operations, resource loaders), the object registry behind handles (slot
// identities, never reused for another object), the task pool and the log's sinks.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSettings.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

namespace platform {

class Component;

// A service that takes part in the frame (physics, navigation, tweens, input, audio …).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase) {}
    // One physics step of `dt` game seconds, after FixedUpdate (simulate, then notify).
    virtual void OnFixedStep(float) {}
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

// Per-engine state of a platform module that takes no part in the frame (the resource cache,
// the open player store, the screen size …). Made on first use from its engine (a constructor
// taking Engine&), destroyed with the engine after its scenes and before its systems, newest first.
class EngineService {
public:
    virtual ~EngineService() = default;
};

namespace engine_detail {
size_t NextServiceId();
// A small number per service type, so that a facade finds its engine's service by index.
template <class T> size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
}
}  // namespace engine_detail

class Engine {
public:
    struct DetachedTag {};
    static constexpr DetachedTag kDetached{};

    // Becomes the current engine; throws std::logic_error when another one is current.
    explicit Engine(EngineSettings settings = {});
    // Made without becoming current, beside the current one; use it through a CurrentScope.
    Engine(EngineSettings settings, DetachedTag);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Makes an engine current for its lifetime and restores the one current before.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* previous_;
    };

    // This engine's configuration. Facades that change a setting (Resources::SetContentRoot,
    // Screen::SetSize …) change it here; each setting says when a change takes effect.
    const EngineSettings& Settings() const { return settings_; }
    EngineSettings& Settings() { return settings_; }

    // The engine's state of type T (an EngineService), made on first use.
    template <class T> T& Service();

    // Runs one frame of `dt` unscaled seconds (see Lifecycle.h), as the current engine for its
    // duration (the one current before is current again afterwards).
    void Step(float dt);
    void StepFrames(int frames, float dt);
    // Runs physics steps only, of `dt` game seconds in total (manual stepping), as the current engine.
    void StepPhysics(float dt);
    // Whether frames run physics steps on their own (on by default).
    void SetAutoPhysics(bool on) { autoPhysics_ = on; }
    bool AutoPhysics() const { return autoPhysics_; }

    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }

    // ---- scenes ----
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    // The scene of nodes that survive scene changes.
    Scene& PersistentScene();
    std::vector<Scene*> Scenes() const;  // loaded scenes in load order, persistent scene excluded
    // Destroys a scene and everything in it now (OnDisable/OnDestroy run first). Must not be called
    // while the engine walks the tree (Walking()): use SceneManager::UnloadSceneAsync from callbacks.
    // Fallback when the assert handler returns: the scene's nodes are destroyed the deferred way
    // and the scene itself at the start of the next frame.
    void DestroyScene(Scene& scene);
    // Every loaded node root in every scene (persistent scene included), in order.
    std::vector<SceneNode*> AllRoots() const;

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;

    // ---- systems ----
    template <class T, class... Args> T& AddSystem(Args&&... args);
    template <class T> T* GetSystem() const;
    template <class T> T& RequireSystem();  // adds a default one when missing

    RoutineScheduler& Routines() { return routines_; }
    MainThreadQueue& MainThread() { return mainThread_; }

    // ---- used by nodes and components ----
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);
    bool InFrame() const { return inFrame_; }
    // True while the engine walks nodes or components and runs their callbacks: activation
    // propagation, the start and per-frame passes, system phases, destruction (see Lifecycle.h).
    bool Walking() const { return walkDepth_ > 0; }
    // Marks such a walk for as long as it lives; nests.
    class WalkScope {
    public:
        explicit WalkScope(Engine& engine) : engine_(engine) { ++engine_.walkDepth_; }
        ~WalkScope() { --engine_.walkDepth_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Engine& engine_;
    };
    // A node holding awake components joined a tree whose destruction was requested: its
    // components still get OnDisable/OnDestroy before the tree is freed.
    void NoteJoinedDestroyedTree() { ++destroyedTreeJoins_; }

private:
    void RunStarts();
    void RunPhase(FramePhase phase);
    void RunFixedStep(float dt);
    void DestroyPending();
    void ReleaseNodeTree(SceneNode& node);
    void CallDestroyCallbacks(SceneNode& node);
    // Tears down every tree in `roots` until no node joins one of them during the callbacks.
    template <class RootsOf> void TearDownTrees(RootsOf roots);
    void TearDown(Component& component);  // OnDisable and OnDestroy once each, then its routines stop
    void PurgeStarted();
    void AddSystemPtr(std::type_index type, std::unique_ptr<EngineSystem> system);
    EngineService& AddService(size_t id, std::unique_ptr<EngineService> service);

    EngineSettings settings_;
    TimeState time_;
    bool autoPhysics_ = true;
    bool inFrame_ = false;
    int walkDepth_ = 0;
    uint64_t destroyedTreeJoins_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startSpare_;  // the buffer of the last start batch, reused
    // Started components by the per-frame callbacks they override; purged of destroyed
    // components before those are freed.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<std::pair<uint32_t, uint32_t>> pendingDestroy_;  // registry slot and generation
    std::vector<std::pair<uint32_t, uint32_t>> destroyBatch_;    // DestroyPending's working list
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::vector<EngineService*> servicesById_;
    std::vector<std::unique_ptr<EngineService>> services_;  // creation order
};

template <class T>
T& Engine::Service() {
    static_assert(std::is_base_of_v<EngineService, T> && std::is_constructible_v<T, Engine&>);
    size_t id = engine_detail::ServiceId<T>();
    if (id < servicesById_.size() && servicesById_[id]) return static_cast<T&>(*servicesById_[id]);
    return static_cast<T&>(AddService(id, std::make_unique<T>(*this)));
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneNode* root : AllRoots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (SceneNode* root : AllRoots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    AddSystemPtr(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* Engine::GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& Engine::RequireSystem() {
    if (T* t = GetSystem<T>()) return *t;
    return AddSystem<T>();
}

}  // namespace platform
