#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TreeVersion.h"
#include "platform/core/detail/WalkSnapshot.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)) {
    if (g_current) throw std::logic_error("Engine: another engine is already current");
    g_current = this;
}

Engine::Engine(EngineSettings settings, DetachedTag) : settings_(std::move(settings)) {}

Engine::CurrentScope::CurrentScope(Engine& engine) : previous_(g_current) { g_current = &engine; }
Engine::CurrentScope::~CurrentScope() { g_current = previous_; }

namespace {
std::vector<SceneNode*> AllRootsOf(const std::vector<std::unique_ptr<SceneNode>>& roots) {
    std::vector<SceneNode*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}
}  // namespace

template <class RootsOf>
void Engine::TearDownTrees(RootsOf roots) {
    uint64_t joins = 0;
    do {
        joins = destroyedTreeJoins_;
        for (SceneNode* root : roots()) CallDestroyCallbacks(*root);
    } while (joins != destroyedTreeJoins_);
}

Engine::~Engine() {
    // Torn down as the current engine: callbacks and services that run now reach this one.
    Engine* previous = g_current == this ? nullptr : g_current;
    g_current = this;
    WalkScope walk(*this);
    // Scenes go first: their components may still talk to systems while being destroyed.
    for (size_t i = scenes_.size(); i-- > 0;) {
        Scene& scene = *scenes_[i];
        TearDownTrees([&] { return AllRootsOf(scene.roots_); });
    }
    if (persistent_) TearDownTrees([&] { return AllRootsOf(persistent_->roots_); });
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    pendingStart_.clear();
    scenes_.clear();
    persistent_.reset();
    // Services next, while the systems still stand: the resource cache's templates hold
    // components, which may still reach a system as they go. A service being destroyed may reach
    // an older one, never a newer one.
    while (!services_.empty()) {
        for (EngineService*& s : servicesById_)
            if (s == services_.back().get()) s = nullptr;
        services_.pop_back();
    }
    // Systems last, newest first; one that is gone is no longer found.
    while (!systems_.empty()) {
        std::erase_if(systemsByType_, [&](const auto& entry) { return entry.second == systems_.back().get(); });
        systems_.pop_back();
    }
    g_current = previous;
}

size_t engine_detail::NextServiceId() {
    static std::atomic<size_t> next{0};
    return next++;
}

EngineService& Engine::AddService(size_t id, std::unique_ptr<EngineService> service) {
    if (servicesById_.size() <= id) servicesById_.resize(id + 1, nullptr);
    servicesById_[id] = service.get();
    services_.push_back(std::move(service));
    return *services_.back();
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("Engine: no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    if (!active_) active_ = scenes_.back().get();
    return *scenes_.back();
}

Scene& Engine::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *persistent_;
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<SceneNode*> Engine::AllRoots() const {
    std::vector<SceneNode*> out;
    for (const auto& s : scenes_)
        for (const auto& r : s->roots_)
            if (!r->IsDestroyRequested()) out.push_back(r.get());
    if (persistent_)
        for (const auto& r : persistent_->roots_)
            if (!r->IsDestroyRequested()) out.push_back(r.get());
    return out;
}

void Engine::DestroyScene(Scene& scene) {
    SQUAD_ASSERT(!Walking(), "Engine::DestroyScene: scene '" + scene.Name() +
                                 "' destroyed while the engine walks the tree; use SceneManager::UnloadSceneAsync");
    if (Walking()) {
        for (SceneNode* root : scene.Roots()) root->Destroy();
        mainThread_.Post([ref = Ref<Scene>(&scene)] {
            if (Scene* s = ref.Get()) Engine::Current().DestroyScene(*s);
        });
        return;
    }
    WalkScope walk(*this);
    // Marked first: nodes created in or moved into the scene by the callbacks go with it.
    scene.destroyRequested_ = true;
    for (auto& root : scene.roots_) root->MarkDestroyRequested();
    TearDownTrees([&] { return AllRootsOf(scene.roots_); });
    PurgeStarted();
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    if (active_ == doomed.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    doomed.reset();
}

void Engine::AddSystemPtr(std::type_index type, std::unique_ptr<EngineSystem> system) {
    systemsByType_[type] = system.get();
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::QueueStart(Component& component) {
    component.startQueued_ = true;
    pendingStart_.emplace_back(&component);
}

void Engine::QueueDestroy(Object& object) {
    pendingDestroy_.emplace_back(object.RegistrySlot(), object.RegistryGeneration());
}

void Engine::RunStarts() {
    WalkScope walk(*this);
    while (!pendingStart_.empty()) {
        // The queue and the batch trade buffers, so queueing starts (a pooled object activated
        // again) allocates nothing once both have grown.
        std::vector<Ref<Component>> batch = std::move(startSpare_);
        batch.clear();
        batch.swap(pendingStart_);
        for (Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;  // re-queued when enabled again
            c->started_ = true;
            if (c->callbacks_ & kCallsFixedUpdate) fixedList_.push_back(c);
            if (c->callbacks_ & kCallsUpdate) updateList_.push_back(c);
            if (c->callbacks_ & kCallsLateUpdate) lateList_.push_back(c);
            c->Start();
        }
        batch.clear();
        startSpare_ = std::move(batch);
    }
}

void Engine::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

// The per-frame passes visit the components started before the pass began (one started by a
// callback of the pass waits for the next one) and re-check each just before calling it: one
// destroyed, disabled or deactivated earlier in the same pass is skipped.
void Engine::RunFixedStep(float dt) {
    RunStarts();
    WalkScope walk(*this);
    time_.inFixedStep = true;
    float savedDelta = time_.deltaTime;
    time_.deltaTime = dt;
    for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
        Component* c = fixedList_[i];
        if (c->live_ && !c->destroyRequested_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(dt);
    time_.fixedTime += dt;
    time_.deltaTime = savedDelta;
    time_.inFixedStep = false;
}

void Engine::StepPhysics(float dt) {
    CurrentScope current(*this);
    float step = time_.fixedDeltaTime;
    int steps = std::max(1, int(dt / step + 0.5f));
    for (int i = 0; i < steps; ++i) RunFixedStep(step);
}

void Engine::Step(float dt) {
    if (inFrame_) throw std::logic_error("Engine::Step called from inside a frame");
    SQUAD_ASSERT(!Walking(), "Engine::Step: called from a callback while the engine walks the tree");
    if (Walking()) return;
    CurrentScope current(*this);  // a frame of an engine beside the current one reaches its own state
    // An exception from a callback leaves the frame unfinished but the engine steppable: the
    // caller may log it and go on with the next frame.
    struct FrameScope {
        bool& inFrame;
        bool& inFixedStep;
        ~FrameScope() { inFrame = inFixedStep = false; }
    } scope{inFrame_, time_.inFixedStep};
    inFrame_ = true;
    if (dt < 0) dt = 0;
    TimeState& t = time_;
    float clamped = std::min(dt, t.maximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;

    mainThread_.Drain();
    WalkScope walk(*this);
    RunPhase(FramePhase::FrameStart);
    RunStarts();

    if (autoPhysics_ && t.deltaTime > 0) {
        t.fixedAccumulator += t.deltaTime;
        int steps = 0;
        // The small tolerance keeps 0.02 s frames from drifting into 0 or 2 steps.
        while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7 && steps < Time::kMaxStepsPerFrame) {
            t.fixedAccumulator -= t.fixedDeltaTime;
            RunFixedStep(t.fixedDeltaTime);
            ++steps;
        }
        if (steps == Time::kMaxStepsPerFrame) t.fixedAccumulator = 0;
    }

    RunPhase(FramePhase::PreUpdate);
    RunStarts();
    for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* c = updateList_[i];
        if (c->live_ && !c->destroyRequested_) c->Update();
    }
    routines_.ResumeFrameWaits();
    RunPhase(FramePhase::PostUpdate);
    for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
        Component* c = lateList_[i];
        if (c->live_ && !c->destroyRequested_) c->LateUpdate();
    }
    RunPhase(FramePhase::LateStage);
    routines_.ResumeEndOfFrameWaits();
    RunPhase(FramePhase::FrameEnd);
    DestroyPending();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::CallDestroyCallbacks(SceneNode& node) {
    // Snapshots: a callback may add children or components (born destroyed, nothing to call) or
    // move a node out (it is freed on its own) or in (the caller walks the tree again).
    {
        detail::WalkSnapshot children(node.children_);
        for (size_t i = 0; i < children.Size(); ++i)
            if (SceneNode* child = children.At<SceneNode>(i); child && child->parent_ == &node) CallDestroyCallbacks(*child);
    }
    detail::WalkSnapshot components(node.components_);
    for (size_t i = 0; i < components.Size(); ++i)
        if (Component* c = components.At<Component>(i)) TearDown(*c);
}

void Engine::TearDown(Component& c) {
    if (c.live_) {
        c.live_ = false;
        BumpTreeVersion();
        c.OnDisable();
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    routines_.StopAll(c);
}

void Engine::PurgeStarted() {
    auto purge = [](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->IsDestroyRequested(); }),
                   list.end());
    };
    purge(fixedList_);
    purge(updateList_);
    purge(lateList_);
}

void Engine::ReleaseNodeTree(SceneNode& node) {
    std::unique_ptr<SceneNode> owned = node.DetachOwned();
    owned.reset();
}

void Engine::DestroyPending() {
    if (pendingDestroy_.empty()) return;
    WalkScope walk(*this);
    while (!pendingDestroy_.empty()) {
        // Callbacks first, for every object destroyed so far and every object their callbacks
        // destroy, then memory: no destruction callback finds an object of the frame already freed.
        // When a node joins a destroyed tree during the callbacks, the trees are walked again.
        std::vector<std::pair<uint32_t, uint32_t>>& batch = destroyBatch_;  // reused: no allocation per frame
        batch.clear();
        size_t called = 0;
        for (;;) {
            batch.insert(batch.end(), pendingDestroy_.begin(), pendingDestroy_.end());
            pendingDestroy_.clear();
            if (called == batch.size()) break;
            uint64_t joins = destroyedTreeJoins_;
            size_t end = batch.size();
            for (size_t i = called; i < end; ++i) {
                Object* o = Object::Resolve(batch[i].first, batch[i].second);
                if (auto* n = dynamic_cast<SceneNode*>(o)) {
                    CallDestroyCallbacks(*n);
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    TearDown(*c);
                }
            }
            called = joins == destroyedTreeJoins_ ? end : 0;
        }
        PurgeStarted();
        for (auto [slot, gen] : batch) {
            Object* o = Object::Resolve(slot, gen);  // a parent freed earlier in the batch took it along
            if (!o) continue;
            if (auto* n = dynamic_cast<SceneNode*>(o)) {
                ReleaseNodeTree(*n);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                auto& list = c->node_->components_;
                list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                           list.end());
            }
        }
    }
}

}  // namespace platform
