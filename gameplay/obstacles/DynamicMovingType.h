#pragma once
// Movement kinds of a DynamicObstacle: each maps the obstacle's normalised value in [0, 1] to a
// placement of its kinematic body. A kind that implements IInverseValue can also tell the value of
// the body's starting placement, so the obstacle's cycle can start from there.
#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class DynamicObstacle;

class IInverseValue {
public:
    virtual ~IInverseValue() = default;
    virtual float GetValue() const = 0;  // the value of the body's starting placement
};

class DynamicMovingType {
public:
    virtual ~DynamicMovingType() = default;

    // Runs once; later calls do nothing.
    void Init(platform::Rigidbody* handler, DynamicObstacle* executor);
    virtual void OnInit() {}
    virtual void Update(float normalValue) = 0;
    virtual void OnDrawGizmos() {}
    virtual void VisitFields(platform::FieldVisitor&) {}

    platform::Rigidbody* Handler() const { return handler_.Get(); }
    DynamicObstacle* Target() const { return target_; }
    bool IsInit() const { return _isInit; }

protected:
    platform::Ref<platform::Rigidbody> handler_;
    DynamicObstacle* target_ = nullptr;  // the owner: it outlives its kind
    bool _isInit = false;
};

// Slides the body between two offsets from its starting position.
class Moving : public DynamicMovingType, public IInverseValue {
public:
    // dot(value − a, b − a) ÷ dot(b − a, b − a), not clamped.
    static float InverseLerp(platform::Vec3 a, platform::Vec3 b, platform::Vec3 value);

    void OnInit() override;
    void Update(float normalValue) override;
    float GetValue() const override { return InverseLerp(GlobalMin(), GlobalMax(), _startPos); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 GlobalMin() const { return _startPos + _min; }
    platform::Vec3 GlobalMax() const { return _startPos + _max; }

    platform::Vec3 _min;
    platform::Vec3 _max;
    platform::Vec3 _startPos;
};

// Turns the body by whole turns per unit of value about each axis (x, y, z turns per unit).
class Rotating : public DynamicMovingType {
public:
    void OnInit() override;
    void Update(float normalValue) override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 _axis;
    std::optional<platform::Quat> _startRotation;
};

}  // namespace gameplay
