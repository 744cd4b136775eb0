/*
 * Turns each factory call into a TweenData record and hands it to the current engine's
 * TweenSystem, whose handle goes back to the caller. Whole-vector and rotation tweens of a node
 * name a kind that the system applies itself. Other values travel as a Vec4 through a getter and
 * setter pair, and a delayed call carries only a delay and a callback. Nothing is read from the
 * target here, since the system fetches start values later.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

TweenSystem& System() { return Engine::Current().RequireSystem<TweenSystem>(); }

TweenData NodeTween(SceneNode& node, TweenKind kind, float duration) {
    TweenData t;
    t.kind = kind;
    t.node = &node;
    // Tells a destroyed node (flag set, reference empty) from a tween that never had one. Without
    // it the system would go on to read the start value through a null node.
    t.hasNode = true;
    t.duration = std::max(0.0f, duration);
    return t;
}

Vec4 ToVec4(Vec3 v) { return {v.x, v.y, v.z, 0}; }

Tween NodeVectorTween(SceneNode& node, TweenKind kind, Vec3 to, float duration) {
    TweenData t = NodeTween(node, kind, duration);
    t.to = ToVec4(to);
    return System().Add(std::move(t));
}

Tween RotateTween(SceneNode& node, TweenKind kind, Vec3 eulerTo, float duration, RotateMode mode) {
    TweenData t = NodeTween(node, kind, duration);
    t.to = ToVec4(eulerTo);
    // With Full the Euler angles themselves are interpolated: from zero to (0, 360, 0), the
    // halfway point is 180 degrees. With Shortest both ends are the same rotation, so the node
    // stays still.
    t.fullRotation = mode == RotateMode::Full;
    return System().Add(std::move(t));
}

Tween ValueTween(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 to, float duration) {
    TweenData t;
    t.kind = TweenKind::Value;
    t.Functions().getter = std::move(getter);
    t.Functions().setter = std::move(setter);
    t.to = to;
    t.duration = std::max(0.0f, duration);
    return System().Add(std::move(t));
}

}  // namespace

Tween Tweens::Move(SceneNode& node, Vec3 to, float duration) {
    return NodeVectorTween(node, TweenKind::Position, to, duration);
}

Tween Tweens::LocalMove(SceneNode& node, Vec3 to, float duration) {
    return NodeVectorTween(node, TweenKind::LocalPosition, to, duration);
}

// Only the height is tweened, carried in the x component. The setter reads the position afresh at
// each step, so x and z can be moved by something else meanwhile. The lambdas use the reference
// untested because hasNode makes the system check the node before calling them.
Tween Tweens::MoveY(SceneNode& node, float y, float duration) {
    Ref<SceneNode> ref(&node);
    TweenData t;
    t.kind = TweenKind::Value;
    t.node = ref;
    t.hasNode = true;
    t.Functions().getter = [ref] { return Vec4(ref->Position().y, 0, 0, 0); };
    t.Functions().setter = [ref](Vec4 v) {
        Vec3 p = ref->Position();
        ref->SetPosition({p.x, v.x, p.z});
    };
    t.to = {y, 0, 0, 0};
    t.duration = std::max(0.0f, duration);
    return System().Add(std::move(t));
}

Tween Tweens::Rotate(SceneNode& node, Vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(node, TweenKind::Rotation, eulerTo, duration, mode);
}

Tween Tweens::LocalRotate(SceneNode& node, Vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(node, TweenKind::LocalRotation, eulerTo, duration, mode);
}

Tween Tweens::Scale(SceneNode& node, Vec3 to, float duration) {
    return NodeVectorTween(node, TweenKind::LocalScale, to, duration);
}

Tween Tweens::PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenData t = NodeTween(node, TweenKind::PunchScale, duration);
    t.punch = punch;
    t.vibrato = std::max(0, vibrato);
    t.elasticity = elasticity;
    // Set explicitly, as an unset ease would take the system default and distort the timing of the
    // swings. With vibrato 1 there are two half-waves: full punch at a quarter of the duration,
    // then minus half the punch, times elasticity, at three quarters.
    t.ease = Ease::Linear;
    return System().Add(std::move(t));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return ValueTween([g = std::move(getter)] { return Vec4(g ? g() : 0.0f, 0, 0, 0); },
                      [s = std::move(setter)](Vec4 v) { if (s) s(v.x); }, {to, 0, 0, 0}, duration);
}

Tween Tweens::FadeMaterial(MeshRenderer& renderer, float alpha, float duration) {
    Ref<MeshRenderer> ref(&renderer);
    return To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
              [ref](float a) {
                  if (ref) ref->SetAlpha(a);
              },
              alpha, duration)
        .SetTarget(&renderer);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    return ValueTween([g = std::move(getter)] { return g ? ToVec4(g()) : Vec4{}; },
                      [s = std::move(setter)](Vec4 v) { if (s) s({v.x, v.y, v.z}); }, ToVec4(to), duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return ValueTween(
        [g = std::move(getter)] {
            Color c = g ? g() : Color{};
            return Vec4(c.r, c.g, c.b, c.a);
        },
        [s = std::move(setter)](Vec4 v) { if (s) s({v.x, v.y, v.z, v.w}); }, {to.r, to.g, to.b, to.a}, duration);
}

Sequence Tweens::Sequence() { return System().CreateSequence(); }

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    TweenData t;
    t.kind = TweenKind::Call;
    t.delay = std::max(0.0f, delay);
    // Held as the completion callback, so killing the tween with complete set runs it at once,
    // while a plain kill drops it.
    t.Functions().onComplete = std::move(callback);
    return System().Add(std::move(t));
}

int Tweens::KillAll(const Object* target, bool complete) { return System().KillAll(target, complete); }
int Tweens::KillAll(const void* target, bool complete) { return System().KillAll(target, complete); }
bool Tweens::IsTweening(const Object* target) { return System().IsTweening(target); }

}  // namespace platform
