#pragma once
// Component bases with delayed calls.
//
// ExtendedComponent<> (the plain base) runs an action after some seconds of game time or once a
// condition holds, as timed routines hosted by the component itself: they stop when its node is
// destroyed or deactivated. ExtendedComponent<T> adds, per type T, the registries `All` (created
// and not yet destroyed instances) and `Active` (enabled instances), in the order they joined.
//
//     class Spinner : public framework::ExtendedComponent<Spinner> { ... };
//     for (Spinner* s : Spinner::Active()) ...
//
// A type overriding Awake, OnEnable, OnDisable or OnDestroy calls the base version to keep the
// registries right (or leaves it out on purpose to keep the object out of them). Main thread only.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace framework {

template <class T = void>
class ExtendedComponent;

template <>
class ExtendedComponent<void> : public platform::Component {
public:
    // Waits `time` seconds of game time (follows the time scale; never ends while it is 0), then
    // calls `endAction` when one is given.
    platform::RoutineHandle InvokeAtTime(float time, std::function<void()> endAction);
    // Tests `cond` at once (inside this call) and then once per frame; the first time it holds,
    // calls `endAction` (when given) and the routine ends one frame later.
    platform::RoutineHandle InvokeAtCondition(std::function<bool()> cond, std::function<void()> endAction);

    // Adds a C to this component's node when it has none (the result is not returned).
    template <class C> void GetOrAddComponent() {
        if (!GetComponent<C>()) Node().AddComponent<C>();
    }
    // The C on this node, adding one when there is none; true when one was found or added.
    template <class C> bool TryGetOrAddComponent(C*& component) {
        component = GetComponent<C>();
        if (!component) component = Node().AddComponent<C>();
        return component != nullptr;
    }
};

template <class T>
class ExtendedComponent : public ExtendedComponent<void> {
public:
    // The first element of All, or nullptr when there is none.
    static T* Instance() { return _all.empty() ? nullptr : _all.front(); }
    static const std::vector<T*>& All() { return _all; }
    static const std::vector<T*>& Active() { return _active; }

protected:
    void Awake() override { Add(_all); }
    void OnEnable() override { Add(_active); }
    void OnDisable() override { Remove(_active); }
    void OnDestroy() override {
        Remove(_active);  // a destroyed object is never active, whatever the override did
        Remove(_all);
    }

private:
    T* Self() { return static_cast<T*>(this); }
    void Add(std::vector<T*>& set) {
        if (std::find(set.begin(), set.end(), Self()) == set.end()) set.push_back(Self());
    }
    void Remove(std::vector<T*>& set) { set.erase(std::remove(set.begin(), set.end(), Self()), set.end()); }

    static inline std::vector<T*> _all;
    static inline std::vector<T*> _active;
};

}  // namespace framework
