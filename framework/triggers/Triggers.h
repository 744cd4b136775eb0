#pragma once
// Triggers: components that decide when their Action fires.
//   StartMonoTrigger       once, when first started
//   UpdateMonoTrigger      every frame
//   ButtonMonoTrigger      a named virtual button: released (Up), pressed (Down) or held (Hold)
//   Collision*Trigger      a collision with the node's body begins, continues, ends; only while
//                          the component is enabled
//   ColliderTrigger*Trigger  another collider enters, stays in or leaves the node's collider,
//                          which is made a trigger volume on first use (Enter: when created)
//   BoxTrigger             queries its box every physics step and does nothing with it
//   TriggerGroup           fires a list of triggers
// Physical triggers fire only when all of their _conditions are met for the other collider.
// Contacts reach enabled components only (the engine's rule), so a disabled collider-volume
// trigger does not fire either.
#include <memory>
#include <string>
#include <vector>

#include "framework/triggers/ActionBase.h"
#include "framework/triggers/Conditions.h"
#include "platform/math/Vector.h"

namespace platform {
class Collider;
struct Collision;
}  // namespace platform

namespace framework {

class MonoTrigger : public platform::Component {
public:
    // Fires Action when it is set (and alive).
    void FireAction();
    ActionBase* Action() const { return _action.Get(); }
    void SetAction(ActionBase* action) { _action = action; }
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    MonoTrigger() = default;

private:
    platform::Ref<ActionBase> _action;
};

class StartMonoTrigger final : public MonoTrigger {
public:
    void Start() override { FireAction(); }
};

class UpdateMonoTrigger final : public MonoTrigger {
public:
    void Update() override { FireAction(); }
};

class ButtonMonoTrigger final : public MonoTrigger {
public:
    enum class Mode { Up = 0, Down = 1, Hold = 2 };
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::string _buttonName = "Fire 1";
    Mode _mode = Mode::Up;
};

class PhysicalTrigger : public MonoTrigger {
public:
    // Fires when every condition is met for `other` (an empty list always fires).
    void Process(platform::Collider& other);
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    std::vector<std::unique_ptr<PhysicalCondition>> _conditions;
};

class CollisionTrigger : public PhysicalTrigger {
public:
    void Enable() override { SetEnabled(true); }
    void Disable() override { SetEnabled(false); }

protected:
    void ProcessIfEnabled(const platform::Collision& collision);
};

class CollisionEnterTrigger final : public CollisionTrigger {
public:
    void OnCollisionEnter(const platform::Collision& collision) override { ProcessIfEnabled(collision); }
};
class CollisionExitTrigger final : public CollisionTrigger {
public:
    void OnCollisionExit(const platform::Collision& collision) override { ProcessIfEnabled(collision); }
};
class CollisionStayTrigger final : public CollisionTrigger {
public:
    void OnCollisionStay(const platform::Collision& collision) override { ProcessIfEnabled(collision); }
};

class ColliderTriggerTrigger : public PhysicalTrigger {
public:
    // Switch the trigger's collider on and off.
    void Enable() override;
    void Disable() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // _collider, taken from the own node (and made a trigger volume) on first use.
    platform::Collider* TriggerCollider();

private:
    platform::Ref<platform::Collider> _collider;
};

class ColliderTriggerEnterTrigger final : public ColliderTriggerTrigger {
public:
    void Awake() override { TriggerCollider(); }
    void OnTriggerEnter(platform::Collider& other) override { Process(other); }
};
class ColliderTriggerExitTrigger final : public ColliderTriggerTrigger {
public:
    void OnTriggerExit(platform::Collider& other) override { Process(other); }
};
class ColliderTriggerStayTrigger final : public ColliderTriggerTrigger {
public:
    void OnTriggerStay(platform::Collider& other) override { Process(other); }
};

class BoxTrigger final : public PhysicalTrigger {
public:
    void FixedUpdate() override;
    void Enable() override {}
    void Disable() override {}
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Vec3 _size{0, 0, 0};
};

class TriggerGroup final : public platform::Component {
public:
    // FireAction on every trigger, in order.
    void FireAll();
    // Fills the list with every trigger on this node and below.
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::vector<platform::Ref<MonoTrigger>> _triggers;
};

}  // namespace framework
