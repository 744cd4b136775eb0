#pragma once
// A sequence: a timeline of tweens and callbacks. A tween added to a sequence is paused until the
// sequence reaches its start time, then runs on its own clock; the sequence lasts until its
// latest entry ends. Killing the sequence kills its tweens (Kill(true) completes them and calls
// the callbacks not reached yet, in order). A sequence plays once: SetLoops on it has no effect
// on its entries. Its handle is a Tween, so delay, update type, target and OnComplete apply.
//   Tweens::Sequence().Append(Tweens::Scale(node, 1.2f, 0.1f)).Append(Tweens::Scale(node, 1, 0.1f))
//       .AppendCallback([] { … });
#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

class Sequence {
public:
    Sequence() = default;
    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start time of the last entry appended (or inserted).
    Sequence& Join(Tween tween);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Tween& AsTween() { return tween_; }
    bool IsActive() const { return tween_.IsActive(); }
    void Kill(bool complete = false) { tween_.Kill(complete); }
    float Duration() const { return tween_.Duration(); }

private:
    friend class TweenSystem;
    explicit Sequence(Tween tween) : tween_(tween) {}
    Sequence& Add(float at, Tween tween, std::function<void()> callback, bool append);

    Tween tween_;
    float lastStart_ = 0;
};

}  // namespace platform
