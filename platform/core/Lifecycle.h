#pragma once
// The order in which the engine calls components, and what a callback that changes the tree gets.
// This is the one place it is written down; tests/platform/core/lifecycle_test.cpp pins the order,
// tests/platform/core/tree_changes_test.cpp the changes.
//
// When a component is added to a node that is active in the hierarchy (or later, when its node
// first becomes active):
//   1. Awake        once, right away
//   2. OnEnable     right away, if the component is enabled
// Each frame, Engine::Step(dt):
//   3. main-thread queue drained (work posted from other threads)
//   4. Start        once per component, for every component enabled since the last pass;
//                   a component added during a frame starts at the next pass, always before its
//                   first FixedUpdate or Update. Start passes also run before each physics step
//                   and before the Update pass.
//   5. physics steps: as many fixed steps (Time::FixedDeltaTime, 0.02 s) as the accumulated game
//      time needs, at most Time::kMaxStepsPerFrame; each step is
//        FixedUpdate on every component → systems' fixed step (the physics simulation) →
//        trigger and collision notifications, delivered after the simulation
//   6. systems' pre-update (input sampling, navigation agents)
//   7. Update on every component
//   8. routines resumed (next-frame, game-time, real-time and condition waits)
//   9. systems' post-update (tweens, animators)
//  10. LateUpdate on every component, then systems' late stage (cameras)
//  11. end-of-frame waits resumed
//  12. deferred destruction: for each destroyed object OnDisable (if it was enabled) then OnDestroy,
//      then the memory is freed
// Deactivating a node calls OnDisable on the enabled components below it and stops their routines;
// activating calls OnEnable (and Awake first, the first time). Destroy() takes effect at once for
// callbacks: a component whose destruction was requested receives nothing but OnDisable/OnDestroy.
//
// Changing the tree from a callback. The engine walks nodes and components while it runs their
// callbacks: activation propagation (SetActive, SetParent, MoveToScene, creation), the start and
// per-frame passes (4, 5, 7, 10), contact and pointer notifications, deferred destruction (12),
// DestroyScene and engine shutdown. Every such walk follows one rule:
//   * It visits a snapshot: the children, components or started components as they were when the
//     walk reached them, in that order. Whatever a callback creates or moves in is not visited by
//     that walk (it was set up when it arrived); a reorder does not change the walk's order.
//   * Each entry is re-checked just before its visit: one that was freed, moved to another parent,
//     or (for the passes) destroyed, disabled or deactivated meanwhile is skipped; one enabled
//     meanwhile is called. A visit always recomputes from the current state, never from the state
//     the walk started with.
//   * A change made by a callback takes effect at once, in full (a moved node takes its new
//     parent's activation, with its OnEnable/OnDisable, inside the SetParent call). So when the
//     outermost call returns, every node is active in the hierarchy exactly when it and all its
//     parents are active, and every component is enabled (one OnEnable more than OnDisable) exactly
//     when it is enabled on such a node.
// Case by case:
//   reparenting  the moved node follows its new parent at once; the walk it left skips it.
//   sibling order  the running walk keeps its order; the next walk sees the new one.
//   creation     a node or component created during a walk is set up at once (Awake/OnEnable if
//                its node is active) and starts at the next start pass, before its first update;
//                a component started during a per-frame pass is first called by the next pass.
//   destruction  gone for callbacks at once (OnDisable/OnDestroy at the end of the frame). A node
//                created under, or moved under, a node whose destruction was requested (or into a
//                scene being destroyed) is destroyed with it, and its awake components still get
//                OnDisable/OnDestroy. A node whose destruction was requested and that is moved out
//                of its destroyed tree is still destroyed, on its own, at the end of the frame.
//                Deferred destruction runs every destruction callback of the frame, including those
//                of objects destroyed by such callbacks, before it frees any memory.
//   activation   a nested change propagates fully; the outer walk meets an already consistent tree.
// Misuse trips SQUAD_ASSERT (platform/core/Assert.h): parenting a node under itself or its own
// descendant (ignored), adding a component to a node whose destruction was requested (the
// component is born destroyed), dereferencing a Ref whose object is gone, Engine::Step or
// Engine::DestroyScene from a callback while the engine walks the tree (Engine::Walking()):
// scenes are unloaded from callbacks through SceneManager, which defers the destruction.

namespace platform {

enum class FramePhase {
    FrameStart,   // 3
    FixedStep,    // 5, after FixedUpdate
    PreUpdate,    // 6
    PostUpdate,   // 9
    LateStage,    // 10, after LateUpdate
    FrameEnd,     // 12, before deferred destruction
};

}  // namespace platform
