#pragma once
// A collision reaction that stays quiet during trajectory previews: while IsSimulationEnabled is
// set (from a preview's start until the end of the frame it ended in) collisions are ignored;
// otherwise each collision that begins goes to OnCollisionEnterSave.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gameplay {

class PhysicReact : public platform::Component {
public:
    bool IsSimulationEnabled() const { return isSimulationEnabled; }
    // True sets the flag at once; false clears it at the end of the current frame.
    void SetIsSimulationEnabled(bool on);

    // The reaction to a real, not predicted, contact. Does nothing here.
    virtual void OnCollisionEnterSave(const platform::Collision& collision);

    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    bool isSimulationEnabled = false;

private:
    platform::Routine WaitForMiracle();
    platform::RoutineHandle _waiter;
};

}  // namespace gameplay
