#include "gameplay/trajectory/PhysicReact.h"

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void PhysicReact::SetIsSimulationEnabled(bool on) {
    if (on) {
        isSimulationEnabled = true;
        return;
    }
    StopRoutine(_waiter);
    _waiter = StartRoutine(WaitForMiracle());
    // An inactive host runs no routine: nothing of this frame can reach it, so clear at once.
    if (!_waiter) isSimulationEnabled = false;
}

platform::Routine PhysicReact::WaitForMiracle() {
    co_await platform::Wait::EndOfFrame();
    isSimulationEnabled = false;
}

void PhysicReact::OnCollisionEnterSave(const platform::Collision&) {}

void PhysicReact::OnCollisionEnter(const platform::Collision& collision) {
    if (!isSimulationEnabled) OnCollisionEnterSave(collision);
}

SQUAD_REGISTER_COMPONENT(PhysicReact);

}  // namespace gameplay
