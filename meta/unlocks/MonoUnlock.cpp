/*
 * Runs a scene lock that announces its starting state once and afterwards just real changes.
 */
#include "meta/unlocks/MonoUnlock.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void MonoUnlock::Awake() {
    // Set directly, because Lock and Unlock return early, without a callback, when the state
    // already matches.
    IsLockedInternal = IsLockedAtStart;
    if (IsLockedInternal) callbacks.OnLocked();
    else callbacks.OnUnlocked();
}

void MonoUnlock::Unlock() {
    if (!IsLockedInternal) return;
    // Changed before the callback, so a callback that asks IsLocked sees the new state.
    IsLockedInternal = false;
    callbacks.OnUnlocked();
}

void MonoUnlock::Lock() {
    if (IsLockedInternal) return;
    IsLockedInternal = true;
    callbacks.OnLocked();
}

void MonoUnlock::VisitFields(platform::FieldVisitor& v) { v.Field("IsLockedAtStart", IsLockedAtStart); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::MonoUnlock);
