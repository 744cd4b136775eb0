#pragma once
// A StaticInstance that, with `_keepAlive` set (the default), moves its node under the persistent
// "Singletons" container so it survives scene changes. A second instance initialising replaces
// the stored one; the earlier object stays where it is. When destroyed, the node goes too if
// nothing else lives on it. One lock per T guards initialisation.
//
// After each scene load a singleton without keep-alive destroys itself (it belonged to the
// scene that was replaced). Subclasses put their start-up into InitializeOverride and their
// tear-down into OnDestroyOverride.
#include <mutex>

#include "platform/reflect/FieldVisitor.h"
#include "platform/scene/SceneManager.h"

#include "framework/config/SingletonUtility.h"
#include "framework/config/StaticInstance.h"

namespace framework {

template <class T>
class MonoSingleton : public StaticInstance<T> {
public:
    // Per-object setting: keep this singleton under the persistent container.
    bool _keepAlive = true;

    void VisitFields(platform::FieldVisitor& v) override { v.Field("_keepAlive", _keepAlive); }

protected:
    void InitializeInternal(T& instance) override {
        {
            std::lock_guard lock(InstanceLock);
            platform::Ref<T> handle(&instance);
            if (handle.IsAlive() && handle.Get() != static_cast<T*>(this)) this->Destroy();
            if (_keepAlive) instance.Node().SetParent(&SingletonUtility::GetSingletonContainer());
        }
        InitializeOverride();
        if (_sceneLoadedId == 0) {
            platform::Ref<T> self(static_cast<T*>(this));
            _sceneLoadedId = platform::SceneManager::AddSceneLoaded([self](platform::Scene&, platform::LoadSceneMode) {
                if (T* me = self.Get()) me->OnSceneLoaded();
            });
        }
    }

    void OnSceneLoaded() {
        if (_keepAlive) return;
        // With several initialisations on this object, only the one that is no longer the
        // stored instance goes; a single one goes in any case.
        if (this->InstancesInScene() > 1 && this->InstanceExists() && &this->Instance() == static_cast<T*>(this)) return;
        this->Destroy();
    }

    void OnDestroyInternal() override {
        OnDestroyOverride();
        if (_sceneLoadedId != 0) {
            platform::SceneManager::RemoveSceneLoaded(_sceneLoadedId);
            _sceneLoadedId = 0;
        }
        platform::SceneNode& node = this->Node();
        size_t others = 0;
        for (const auto& c : node.Components())
            if (c.get() != this) ++others;
        // The node only carried this singleton: it goes with it.
        if (node.ChildCount() == 0 && others == 0 && !node.IsDestroyRequested()) node.Destroy();
    }

    virtual void InitializeOverride() {}
    virtual void OnDestroyOverride() {}

private:
    int _sceneLoadedId = 0;
    static inline std::mutex InstanceLock;
};

}  // namespace framework
