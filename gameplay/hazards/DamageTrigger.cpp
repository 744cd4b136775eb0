#include "gameplay/hazards/DamageTrigger.h"

#include "gameplay/squad/Health.h"
#include "gameplay/squad/PlayerUnit.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void DamageTrigger::OnTriggerEnter(platform::Collider& other) {
    // A unit killed earlier in the same step is already gone: its later entries are not misses.
    if (other.IsDestroyRequested()) return;
    if (!other.Node().CompareTag("PlayerUnit")) return;
    PlayerUnit* unit = other.Node().GetComponent<PlayerUnit>();
    if (!unit) {
        platform::Log::Warning("PlayerUnit missed!", this);
        return;
    }
    if (Health* health = unit->Health()) health->DealDamage(1);
}

SQUAD_REGISTER_COMPONENT(DamageTrigger);

}  // namespace gameplay
