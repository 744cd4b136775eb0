#pragma once
// A restartable routine with a completion event.
//
//     framework::CoroutineObject<> fade(*this, [this] { return FadeOut(); });
//     fade.Finished.push_back([] { ... });
//     fade.Start();          // stops a running one first: at most one runs at a time
//
// CoroutineObject<> runs a routine made by a function without arguments; CoroutineObject<T>
// one made from an argument given to Start(arg). The routine runs on `Owner` (and stops with it).
// Finished is raised when the routine runs to its end, not when it is stopped.
// The object must outlive its running routine: its destructor stops it. Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace framework {

class CoroutineObjectBase {
public:
    explicit CoroutineObjectBase(platform::Component& owner) : Owner(&owner) {}
    virtual ~CoroutineObjectBase() { Stop(); }
    CoroutineObjectBase(const CoroutineObjectBase&) = delete;
    CoroutineObjectBase& operator=(const CoroutineObjectBase&) = delete;

    platform::Ref<platform::Component> Owner;
    // The running wrapper routine; empty while idle.
    const platform::RoutineHandle& Coroutine() const { return _coroutine; }
    bool IsProcessing() const { return _coroutine.Id() != 0; }

    // Called, in order, each time the routine runs to its end.
    std::vector<std::function<void()>> Finished;

    // Stops a running routine (it does not raise Finished); does nothing while idle.
    void Stop();

protected:
    void Launch(platform::Routine routine);

private:
    static platform::Routine Wrap(CoroutineObjectBase* self, uint64_t generation, platform::Routine routine);
    void Complete(uint64_t generation);

    platform::RoutineHandle _coroutine;
    platform::RoutineHandle _inner;
    uint64_t _generation = 0;
};

template <class T = void>
class CoroutineObject final : public CoroutineObjectBase {
public:
    CoroutineObject(platform::Component& owner, std::function<platform::Routine(T)> routine)
        : CoroutineObjectBase(owner), Routine(std::move(routine)) {}
    std::function<platform::Routine(T)> Routine;
    void Start(T arg) {
        Stop();
        Launch(Routine(std::move(arg)));
    }
};

template <>
class CoroutineObject<void> final : public CoroutineObjectBase {
public:
    CoroutineObject(platform::Component& owner, std::function<platform::Routine()> routine)
        : CoroutineObjectBase(owner), Routine(std::move(routine)) {}
    std::function<platform::Routine()> Routine;
    void Start() {
        Stop();
        Launch(Routine());
    }
};

}  // namespace framework
