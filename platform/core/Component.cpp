/*
 * Drives a component's life cycle from its enabled flag and its node's active state. Both meet in
 * RefreshLive, which wakes the component once, reports each change of the live state and queues
 * the start. Destroy marks the component and leaves its removal to the engine's queue, and
 * routines are run by the engine too.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/TreeVersion.h"

namespace platform {

Component::~Component() = default;

std::string Component::Name() const { return node_ ? node_->Name() : std::string(TypeName()); }

std::string_view Component::TypeName() const {
    // The demangled class name without namespaces, worked out once per dynamic type; the cache's
    // strings never move, so the returned view stays valid for the process.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, added] = names.try_emplace(std::type_index(typeid(*this)));
    if (added) {
        int status = 0;
        // The demangler allocates its result with malloc, hence free as the deleter.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 ? demangled.get() : typeid(*this).name();
        size_t colon = full.rfind("::");
        // For example "a::b::Door" becomes "Door"; a name without "::" is kept whole.
        it->second = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return it->second;
}

void Component::SetCallbackMask(uint8_t mask) {
    callbacks_ = mask;
    BumpTreeVersion();  // what the components of a node handle is remembered by the physics
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    if (destroyRequested_ || !node_) return;
    // Waking ignores enabled_, so a disabled component on an active node still gets Awake. The
    // flag is set first so that a nested refresh cannot wake it twice.
    if (node_->ActiveInHierarchy() && !awoken_) {
        awoken_ = true;
        Awake();
        if (destroyRequested_) return;
    }
    bool live = enabled_ && awoken_ && node_->ActiveInHierarchy();
    if (live == live_) return;
    live_ = live;
    BumpTreeVersion();
    if (live) {
        OnEnable();
        // live_ is checked again because OnEnable may have disabled the component.
        if (!started_ && !startQueued_ && live_ && Engine::HasCurrent()) Engine::Current().QueueStart(*this);
    } else {
        OnDisable();
    }
}

void Component::Destroy() {
    if (destroyRequested_) return;
    // Set before anything else, so a repeated Destroy returns early and RefreshLive no longer
    // reacts.
    destroyRequested_ = true;
    BumpTreeVersion();
    Engine& e = Engine::Current();
    e.Routines().StopAll(*this);
    e.QueueDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyRequested_ || !node_ || !node_->ActiveInHierarchy()) return {};
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (Engine::HasCurrent()) Engine::Current().Routines().Stop(handle.Id());
    handle = RoutineHandle();
}

void Component::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().Routines().StopAll(*this);
}

bool Component::CompareTag(std::string_view tag) const { return node_->CompareTag(tag); }

}  // namespace platform
