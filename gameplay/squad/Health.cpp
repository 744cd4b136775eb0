/*
 * Writes each change of hit points first and raises HPChanged after it, so listeners read the new
 * currentHealth, while isDead may still hold the old answer.
 */
#include "gameplay/squad/Health.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void Health::DealDamage(int count) {
    if (_isInvulnerable) return;
    // With 2 points left, a hit of 5 gives 0, not -3.
    currentHealth = std::max(0, currentHealth - count);
    HPChanged.Invoke();
    isDead = currentHealth <= 0;
}

void Health::Restore(int count) {
    currentHealth = std::min(maxHealth, currentHealth + count);
    HPChanged.Invoke();
    isDead = currentHealth <= 0;
}

void Health::Reset() {
    currentHealth = maxHealth;
    HPChanged.Invoke();
}

bool Health::GetIsDead() {
    isDead = currentHealth <= 0;
    return isDead;
}

// currentHealth can come from content but isDead cannot, so it is derived once here.
void Health::Start() { GetIsDead(); }

void Health::VisitFields(platform::FieldVisitor& v) {
    v.Field("maxHealth", maxHealth);
    v.Field("currentHealth", currentHealth);
    v.Field("HPChanged", HPChanged);
}

SQUAD_REGISTER_COMPONENT(Health);

}  // namespace gameplay
