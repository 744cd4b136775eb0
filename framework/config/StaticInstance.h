#pragma once
// A scene-component singleton: the last created T publishes itself in a static instance.
//
//     class Hud : public framework::StaticInstance<Hud> { ... };
//     Hud& hud = Hud::Instance();
//
// Instance() is the stored instance while it is alive, else the first active T in the loaded
// scenes (which is not stored); with neither it throws NullReferenceError
// "[<full type name>] Instance not found!". A subclass that overrides Awake or OnDestroy calls
// the base version; its own start-up and tear-down go into AwakeOverride / OnDestroyInternal.
// Main thread only.
#include <string>

#include "framework/config/Errors.h"
#include "framework/config/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace framework {

template <class T>
class StaticInstance : public platform::Component {
public:
    static T& Instance() {
        if (T* stored = _internalInstance.Get()) return *stored;
        if (platform::Engine::HasCurrent())
            if (T* found = platform::Engine::Current().FindObjectOfType<T>()) return *found;
        throw NullReferenceError("[" + FullTypeName<T>() + "] Instance not found!");
    }
    // A live instance is stored (the scene is not searched).
    static bool InstanceExists() { return _internalInstance.IsAlive(); }

    void Initialize() { Initialize(static_cast<T&>(*this)); }
    // Stores `instance` (replacing an earlier one), counts it on this object, then
    // InitializeInternal(instance).
    void Initialize(T& instance) {
        _internalInstance = &instance;
        ++_instancesInScene;
        InitializeInternal(instance);
    }

    void Awake() override {
        Initialize();
        AwakeOverride();
    }
    void OnDestroy() override {
        if (_internalInstance.GetEvenIfDestroyed() == static_cast<T*>(this)) {
            _internalInstance.Reset();
            --_instancesInScene;
        }
        OnDestroyInternal();
    }

protected:
    int InstancesInScene() const { return _instancesInScene; }
    virtual void InitializeInternal(T& instance) { (void)instance; }
    virtual void AwakeOverride() {}
    virtual void OnDestroyInternal() {}

private:
    static inline platform::Ref<T> _internalInstance;
    int _instancesInScene = 0;
};

}  // namespace framework
