#pragma once
// Starting tweens. Each function starts a tween in the current engine's TweenSystem and returns
// its handle; the start value is read when the tween starts (after its delay). Durations are in
// seconds; angles in degrees. Tweens of a node have that node as target (KillAll(node)) and die
// silently with it.
#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class MeshRenderer;
class Object;
class SceneNode;

enum class RotateMode {
    Shortest,  // to the end rotation the short way round (at most 180 degrees about one axis)
    Full,      // through the Euler angles as given: (0, 360, 0) from zero is one whole turn
};

class Tweens {
public:
    static Tween Move(SceneNode& node, Vec3 to, float duration);       // world position
    static Tween MoveY(SceneNode& node, float y, float duration);      // world height only
    static Tween LocalMove(SceneNode& node, Vec3 to, float duration);
    static Tween Rotate(SceneNode& node, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(SceneNode& node, Vec3 eulerTo, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(SceneNode& node, Vec3 to, float duration);      // local scale
    static Tween Scale(SceneNode& node, float to, float duration) { return Scale(node, Vec3(to, to, to), duration); }
    // Swings the local scale out to start + punch and back to the start, ending exactly there.
    // `vibrato` adds half-swings (0 = out and back once); `elasticity` in [0, 1] scales the swings
    // past the start on the way back (0 = none). Eased linearly unless SetEase says otherwise.
    static Tween PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Any value through a getter and a setter (colour alpha, fill amounts, gains …).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

    // The alpha of a renderer's material colour (red, green and blue stay), with the renderer as
    // target: it dies silently with the renderer.
    static Tween FadeMaterial(MeshRenderer& renderer, float alpha, float duration);

    // An empty sequence to fill with Append, Join, Insert … (see Sequence.h).
    static platform::Sequence Sequence();

    // Calls `callback` after `delay` seconds (set as the tween's OnComplete).
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // Kills the tweens of a target (see Tween::Kill); returns how many.
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(const void* target, bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace platform
