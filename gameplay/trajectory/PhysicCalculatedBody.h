#pragma once
// A dynamic body whose motion must survive trajectory previews. Enabled bodies are registered in
// one shared table; a preview saves every registered body's placement and velocities, marks the
// bodies as simulating (switching off their `_disableBySimulation` components and muting their
// reactors), and afterwards restores them, switches everything back and raises OnEndSimulate.
#include <vector>

#include "framework/events/Signal.h"
#include "gameplay/trajectory/PhysicReact.h"
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"

namespace gameplay {

class PhysicCalculatedBody : public platform::Component {
public:
    struct BodyData {
        platform::Vec3 position;
        platform::Quat rotation;
        platform::Vec3 velocity, angularVelocity;
    };

    // Settings.
    std::vector<platform::Ref<platform::Component>> _disableBySimulation;
    std::vector<platform::Ref<PhysicReact>> _reactors;

    platform::Rigidbody* Rb() const { return _rb.Get(); }
    bool IsSimulate() const { return _isSimulate; }
    framework::Signal<> OnEndSimulate;

    // The registered bodies in the order they were enabled, with their saved states.
    static const std::vector<std::pair<PhysicCalculatedBody*, BodyData>>& SavedBodies() { return savedBodies; }
    // Saves (or puts back) the state of every registered body that has a rigid body.
    static void SaveAll();
    static void RestoreAll();
    static void StartSimulation();
    static void EndSimulation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    static inline std::vector<std::pair<PhysicCalculatedBody*, BodyData>> savedBodies;
    platform::Ref<platform::Rigidbody> _rb;
    bool _isSimulate = false;
};

}  // namespace gameplay
