#include "framework/routines/CoroutineObject.h"

namespace framework {

void CoroutineObjectBase::Stop() {
    if (!IsProcessing()) return;
    ++_generation;  // a wrapper of an older start must not clear or report anything
    if (platform::Component* owner = Owner.Get()) {
        owner->StopRoutine(_inner);
        owner->StopRoutine(_coroutine);
    }
    _coroutine = {};
    _inner = {};
}

void CoroutineObjectBase::Launch(platform::Routine routine) {
    platform::Component* owner = Owner.Get();
    if (!owner) return;
    uint64_t generation = ++_generation;
    // The wrapper starts the routine as a routine of its own on the owner, so that Stop() can end
    // both; it may run to its end inside StartRoutine (a routine without waits).
    platform::RoutineHandle handle = owner->StartRoutine(Wrap(this, generation, std::move(routine)));
    if (generation == _generation && handle.IsRunning()) _coroutine = handle;
}

platform::Routine CoroutineObjectBase::Wrap(CoroutineObjectBase* self, uint64_t generation, platform::Routine routine) {
    platform::RoutineHandle inner = self->Owner->StartRoutine(std::move(routine));
    if (generation == self->_generation) self->_inner = inner;
    co_await inner;
    self->Complete(generation);
}

void CoroutineObjectBase::Complete(uint64_t generation) {
    if (generation != _generation) return;
    _coroutine = {};
    _inner = {};
    auto handlers = Finished;  // a handler may restart or change the list
    for (auto& handler : handlers)
        if (handler) handler();
}

}  // namespace framework
