#pragma once
// The state of one tween inside the TweenSystem. Internal to the tween module: game code uses
// Tween handles and the Tweens factory.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class TweenKind : uint8_t {
    Call,           // no value: a timer with callbacks
    Sequence,       // a timeline releasing other tweens and callbacks at their start times
    Position,       // world position of `node`
    LocalPosition,  // local position of `node`
    LocalScale,     // local scale of `node`
    Rotation,       // world rotation of `node`
    LocalRotation,  // local rotation of `node`
    PunchScale,     // local scale of `node`, out and back to the start
    Value,          // up to four floats through a getter and a setter
};

// The callbacks and value accessors of a tween, kept apart from the per-frame state so that the
// update pass walks a compact array.
// One entry of a sequence: a tween (held paused until its time) or a callback.
struct SequenceEntry {
    float at = 0;  // seconds from the start of the sequence
    Tween tween;
    std::function<void()> callback;
    bool released = false;
};

struct TweenFunctions {
    std::vector<SequenceEntry> sequence;
    std::function<Vec4()> getter;
    std::function<void(Vec4)> setter;
    std::function<float(float)> customEase;
    std::function<void()> onComplete, onStepComplete, onUpdate;
};

struct TweenData {
    uint64_t id = 0;  // 0: free slot
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool started = false;    // start value read (delay over)
    bool killed = false;     // ended; the slot is freed after the current update pass
    bool paused = false;
    bool fresh = false;      // created during an update pass: first updated by the next pass
    bool fullRotation = false;  // rotate through the Euler angles, even past 360 degrees
    bool hasNode = false;
    bool hasTargetObject = false;
    int loops = 1;
    int completedLoops = 0;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float position = 0;  // seconds into the current loop

    // Value kinds: start and end (x only for floats, xyz for vectors, xyzw for colours).
    Vec4 from{}, to{};
    bool toOnly = true;  // `from` is read when the tween starts
    Quat qFrom{}, qTo{};
    // Rotation kinds: the spherical interpolation between qFrom and qTo, set with them.
    struct {
        Quat to{};  // qTo, or -qTo when that is nearer qFrom
        float dot = 1, theta = 0, sinTheta = 0;
    } slerp;
    // Punch: offset, half-oscillations after the first, elasticity of the swings back.
    Vec3 punch{};
    int vibrato = 0;
    float elasticity = 1;

    Ref<SceneNode> node;
    Ref<Object> targetObject;
    const void* targetKey = nullptr;

    std::unique_ptr<TweenFunctions> functions;  // null until a callback or accessor is set
    TweenFunctions& Functions() {
        if (!functions) functions = std::make_unique<TweenFunctions>();
        return *functions;
    }
};

}  // namespace platform
