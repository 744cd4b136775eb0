#pragma once
// Actions that act on the scene: callbacks, log lines, destroying, activating, spawning and
// moving nodes, animation, a short pause of game time.
#include <functional>
#include <string>
#include <vector>

#include "framework/triggers/ActionBase.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/content/Template.h"
#include "platform/math/Vector.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/CallbackList.h"

namespace framework {

class CallbackAction final : public ActionBase {
public:
    void Init(std::function<void()> callback) { _callback = std::move(callback); }
    // Calls the callback set by Init (none set: nothing).
    void Fire() override;

private:
    std::function<void()> _callback;
};

class DebugAction final : public ActionBase {
public:
    // Logs "Action is firing on " + its node's name.
    void Fire() override;
};

class DestroyNodeAction final : public ActionBase {
public:
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::SceneNode> _targetNode;
};

class DestroyNodesAction final : public ActionBase {
public:
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::vector<platform::Ref<platform::SceneNode>> _targetNodes;
};

class HitPauseAction final : public ActionBase {
public:
    // Time scale 0 for _framesToPause frames: back to 1 in the frame the counter goes 1 -> 0.
    void Fire() override;
    void Update() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    int _framesToPause = 5;
    int _counter = 0;
};

class QueueAnimationAction final : public ActionBase {
public:
    // Queues _animationName on _animation after the current clip, with a cross-fade.
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::ClipPlayer> _animation;
    std::string _animationName;
};

class RandomPositionAction final : public ActionBase {
public:
    void Start() override;  // _target defaults to its own node
    // Sets the target's local position to a uniform point of the box [_positionMin, _positionMax].
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::SceneNode> _target;
    platform::Vec3 _positionMin{0, 0, 0};
    platform::Vec3 _positionMax{1, 1, 1};
};

class SendResponseAction final : public ActionBase {
public:
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::CallbackList _onFire;
};

class SetActiveAction final : public ActionBase {
public:
    void Fire() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::SceneNode> _targetNode;
    bool _value = false;
};

class SpawnPrefabAction final : public ActionBase {
public:
    // A copy of _prefab at this node's world placement; destroyed after TemporaryLifespan seconds
    // when IsTemporary; a child of this node (world placement kept) when _attachToSelf.
    void Fire() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    void VisitFields(platform::FieldVisitor& v) override;

    bool IsTemporary = false;
    float TemporaryLifespan = 0;

private:
    platform::AssetRef<platform::Template> _prefab;
    bool _attachToSelf = false;
};

}  // namespace framework
