#pragma once
// The order in which the engine calls components. This is the one place it is written down;
// tests/platform/core/lifecycle_test.cpp pins it.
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
