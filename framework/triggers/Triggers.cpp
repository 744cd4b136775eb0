/*
 * Turns polled button input and physics contacts into fired actions. Contacts pass through
 * Process, which asks the conditions, and then end in FireAction, the same exit that button
 * polling uses. TriggerGroup calls FireAction directly, so firing a group bypasses its members'
 * conditions. The collider-volume triggers share one lazily found collider, which must be obtained
 * through TriggerCollider rather than read from the field.
 */
#include "framework/triggers/Triggers.h"

#include <algorithm>

#include "platform/core/SceneNode.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework {

void MonoTrigger::FireAction() { FireIfSet(_action); }
void MonoTrigger::VisitFields(platform::FieldVisitor& v) { v.Field("Action", _action); }

void ButtonMonoTrigger::Update() {
    bool fire = false;
    // A _mode value outside the three cases leaves fire false, so nothing fires.
    switch (_mode) {
        case Mode::Up: fire = platform::Input::GetButtonUp(_buttonName); break;
        case Mode::Down: fire = platform::Input::GetButtonDown(_buttonName); break;
        case Mode::Hold: fire = platform::Input::GetButton(_buttonName); break;
    }
    if (fire) FireAction();
}
void ButtonMonoTrigger::VisitFields(platform::FieldVisitor& v) {
    MonoTrigger::VisitFields(v);
    v.Field("_buttonName", _buttonName);
    v.Field("_mode", _mode);
}

void PhysicalTrigger::Process(platform::Collider& other) {
    // Conditions are asked in list order and the first refusal ends the check, so later ones are
    // not called for that contact. A null entry is skipped as if met: a list of null and a tag
    // condition depends on the tag alone.
    for (const std::unique_ptr<PhysicalCondition>& condition : _conditions)
        if (condition && !condition->IsMet(other)) return;
    FireAction();
}
void PhysicalTrigger::VisitFields(platform::FieldVisitor& v) {
    MonoTrigger::VisitFields(v);
    v.Field("_conditions", _conditions);
}

void CollisionTrigger::ProcessIfEnabled(const platform::Collision& collision) {
    // Enable and Disable of this family switch the component, so its state is tested here. The
    // collider pointer is tested because Process takes a reference.
    if (!Enabled() || !collision.collider) return;
    Process(*collision.collider);
}

platform::Collider* ColliderTriggerTrigger::TriggerCollider() {
    // A collider set through the field is returned as it is; only one found on the own node is
    // made a trigger volume and remembered. With neither, the result is null and the next call
    // searches again, so callers must test it.
    if (!_collider.Get()) {
        if (platform::Collider* own = GetComponent<platform::Collider>()) {
            own->SetIsTrigger(true);
            _collider = own;
        }
    }
    return _collider.Get();
}
void ColliderTriggerTrigger::Enable() {
    if (platform::Collider* collider = TriggerCollider()) collider->SetEnabled(true);
}
void ColliderTriggerTrigger::Disable() {
    if (platform::Collider* collider = TriggerCollider()) collider->SetEnabled(false);
}
void ColliderTriggerTrigger::VisitFields(platform::FieldVisitor& v) {
    PhysicalTrigger::VisitFields(v);
    v.Field("_collider", _collider);
}

void BoxTrigger::FixedUpdate() {
    // Queried and left unused: what the box should do with what it finds is not decided yet.
    (void)platform::Physics::OverlapBox(Node().Position(), _size / 2.0f);
}
void BoxTrigger::VisitFields(platform::FieldVisitor& v) {
    PhysicalTrigger::VisitFields(v);
    v.Field("_size", _size);
}

void TriggerGroup::FireAll() {
    // Fired actions can run arbitrary callbacks, including ones that change _triggers, so the loop
    // walks a copy. Each reference is resolved just before its turn, which skips a trigger that an
    // earlier action destroyed.
    std::vector<platform::Ref<MonoTrigger>> triggers = _triggers;
    for (const platform::Ref<MonoTrigger>& trigger : triggers)
        if (MonoTrigger* t = trigger.Get()) t->FireAction();
}
void TriggerGroup::Reset() {
    // Clearing first keeps repeated calls from listing a trigger twice; it also drops entries
    // assigned by hand.
    _triggers.clear();
    for (MonoTrigger* trigger : GetComponentsInChildren<MonoTrigger>(true)) _triggers.emplace_back(trigger);
}
void TriggerGroup::VisitFields(platform::FieldVisitor& v) { v.Field("_triggers", _triggers); }

bool ColliderTagCondition::IsMet(platform::Collider& other) { return other.Node().CompareTag(_targetTag); }
void ColliderTagCondition::VisitFields(platform::FieldVisitor& v) { v.Field("_targetTag", _targetTag); }

bool NotFirstTimeCondition::IsMet(platform::Collider& other) {
    if (!_condition || !_condition->IsMet(other)) return false;
    if (_isFirstTime) _isFirstTime = false;
    return true;
}
void NotFirstTimeCondition::VisitFields(platform::FieldVisitor& v) {
    v.Field("_condition", _condition);
    v.Field("_isFirstTime", _isFirstTime);
}

// The shared bases are left out: the registered components are the final classes.
SQUAD_REGISTER_COMPONENT(StartMonoTrigger);
SQUAD_REGISTER_COMPONENT(UpdateMonoTrigger);
SQUAD_REGISTER_COMPONENT(ButtonMonoTrigger);
SQUAD_REGISTER_COMPONENT(CollisionEnterTrigger);
SQUAD_REGISTER_COMPONENT(CollisionExitTrigger);
SQUAD_REGISTER_COMPONENT(CollisionStayTrigger);
SQUAD_REGISTER_COMPONENT(ColliderTriggerEnterTrigger);
SQUAD_REGISTER_COMPONENT(ColliderTriggerExitTrigger);
SQUAD_REGISTER_COMPONENT(ColliderTriggerStayTrigger);
SQUAD_REGISTER_COMPONENT(BoxTrigger);
SQUAD_REGISTER_COMPONENT(TriggerGroup);

}  // namespace framework

SQUAD_REGISTER_ENUM(framework::ButtonMonoTrigger::Mode, {framework::ButtonMonoTrigger::Mode::Up, "Up"},
                    {framework::ButtonMonoTrigger::Mode::Down, "Down"},
                    {framework::ButtonMonoTrigger::Mode::Hold, "Hold"});
SQUAD_REGISTER_POLYMORPHIC(framework::PhysicalCondition, framework::ColliderTagCondition);
SQUAD_REGISTER_POLYMORPHIC(framework::PhysicalCondition, framework::NotFirstTimeCondition);
