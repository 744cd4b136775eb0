/*
 * Changes the scene or calls out of it when fired: nodes are destroyed, moved, switched or
 * spawned, a clip is queued, game time is halted, a line is logged, or a callback or wired
 * response runs. Node and player targets are references looked up during Fire, so one that is gone
 * is skipped. Two actions have work left after Fire returns: the hit pause counts down in Update,
 * and a temporary spawn leaves a timer that destroys the copy.
 */
#include "framework/triggers/SceneActions.h"

#include "framework/triggers/ActionRandom.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/timers/Timers.h"

namespace framework {

void CallbackAction::Fire() {
    if (_callback) _callback();
}

void DebugAction::Fire() { platform::Log::Info("Action is firing on " + Node().Name(), this); }

void DestroyNodeAction::Fire() {
    if (platform::SceneNode* node = _targetNode.Get()) node->Destroy();
}
void DestroyNodeAction::VisitFields(platform::FieldVisitor& v) { v.Field("_targetNode", _targetNode); }

void DestroyNodesAction::Fire() {
    for (const platform::Ref<platform::SceneNode>& target : _targetNodes)
        if (platform::SceneNode* node = target.Get()) node->Destroy();
}
void DestroyNodesAction::VisitFields(platform::FieldVisitor& v) { v.Field("_targetNodes", _targetNodes); }

void HitPauseAction::Fire() {
    // At scale 0 game time stands still, and a timer on game time would not come due. The pause is
    // therefore counted in calls of Update.
    platform::Time::SetTimeScale(0);
    // A Fire during a pause starts the count afresh: with 5 frames set and 2 left, it goes back to
    // 5.
    _counter = _framesToPause;
}
void HitPauseAction::Update() {
    // An idle counter stays where it is: from 0 or below it would never pass from 1 to 0 anyway.
    if (_counter <= 0) return;
    _counter -= 1;
    // With 3 frames the counter goes 3, 2, 1, 0, and the third Update lets time run again.
    if (_counter == 0) platform::Time::SetTimeScale(1);
}
void HitPauseAction::VisitFields(platform::FieldVisitor& v) { v.Field("_framesToPause", _framesToPause); }

void QueueAnimationAction::Fire() {
    if (platform::ClipPlayer* player = _animation.Get()) player->CrossFadeQueued(_animationName);
}
void QueueAnimationAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_animation", _animation);
    v.Field("_animationName", _animationName);
}

void RandomPositionAction::Start() {
    // Falls back to the own node once, at the start. A target destroyed later is not replaced, and
    // Fire then does nothing.
    if (!_target.Get()) _target = &Node();
}
void RandomPositionAction::Fire() {
    platform::SceneNode* target = _target.Get();
    if (!target) return;
    // The axes are drawn separately, and one whose minimum equals its maximum stays fixed: from
    // (0, 0, 0) to (4, 0, 4) the points lie on a flat square. The braces also fix the order of the
    // draws as x, y, z, which plain function arguments would not.
    target->SetLocalPosition({ActionRandom::Range(_positionMin.x, _positionMax.x),
                              ActionRandom::Range(_positionMin.y, _positionMax.y),
                              ActionRandom::Range(_positionMin.z, _positionMax.z)});
}
void RandomPositionAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_positionMin", _positionMin);
    v.Field("_positionMax", _positionMax);
}

void SendResponseAction::Fire() { _onFire.Invoke(); }
void SendResponseAction::VisitFields(platform::FieldVisitor& v) { v.Field("_onFire", _onFire); }

void SetActiveAction::Fire() {
    if (platform::SceneNode* node = _targetNode.Get()) node->SetActive(_value);
}
void SetActiveAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_targetNode", _targetNode);
    v.Field("_value", _value);
}

void SpawnPrefabAction::Fire() {
    // Kept in a shared pointer for the whole call, so the template stays alive while it is being
    // copied.
    std::shared_ptr<platform::Template> prefab = _prefab.Get();
    if (!prefab) return;
    platform::SceneNode* copy = platform::Instantiate(*prefab, Node().Position(), Node().Rotation());
    if (!copy) return;
    if (IsTemporary) {
        // The copy may be destroyed before its lifespan ends, so the timer holds a reference that
        // then gives null, not a bare pointer. The callback uses nothing of this action and so
        // needs no cancelling: the copy is still removed when the spawner is gone first.
        platform::Ref<platform::SceneNode> spawned = copy;
        platform::Timers::Start(TemporaryLifespan, [spawned] {
            if (platform::SceneNode* node = spawned.Get()) node->Destroy();
        });
    }
    if (_attachToSelf) copy->SetParent(&Node(), true);
}
void SpawnPrefabAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_prefab", _prefab);
    v.Field("_attachToSelf", _attachToSelf);
    v.Field("IsTemporary", IsTemporary);
    v.Field("TemporaryLifespan", TemporaryLifespan);
}

void HitPauseAction::CheckSettings(std::vector<Problem>& problems) const {
    // With 0 or less, Update would return at its first test and not reach the line that sets the
    // time scale back to 1.
    if (_framesToPause < 1)
        problems.push_back({"_framesToPause", "at least 1 frame, got " + std::to_string(_framesToPause) +
                                                  ": the game would stand still for good"});
}
void SpawnPrefabAction::CheckSettings(std::vector<Problem>& problems) const {
    // Reports an empty path; whether a given path leads to a template is not tested here.
    if (_prefab.Path().empty()) problems.push_back({"_prefab", "no template to spawn"});
    // The lifespan matters to Fire just for temporary copies, so a negative one is let through
    // otherwise.
    if (IsTemporary && TemporaryLifespan < 0)
        problems.push_back({"TemporaryLifespan", "a lifespan cannot be negative, got " + std::to_string(TemporaryLifespan)});
}

SQUAD_REGISTER_COMPONENT(CallbackAction);
SQUAD_REGISTER_COMPONENT(DebugAction);
SQUAD_REGISTER_COMPONENT(DestroyNodeAction);
SQUAD_REGISTER_COMPONENT(DestroyNodesAction);
SQUAD_REGISTER_COMPONENT(HitPauseAction);
SQUAD_REGISTER_COMPONENT(QueueAnimationAction);
SQUAD_REGISTER_COMPONENT(RandomPositionAction);
SQUAD_REGISTER_COMPONENT(SendResponseAction);
SQUAD_REGISTER_COMPONENT(SetActiveAction);
SQUAD_REGISTER_COMPONENT(SpawnPrefabAction);

}  // namespace framework
