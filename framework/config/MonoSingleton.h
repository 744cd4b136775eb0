#pragma once
// A StaticInstance that, with `_keepAlive` set (the default), moves its node under the persistent
// "Singletons" container so it survives scene changes. A second instance initialising replaces
// the stored one; the earlier object stays where it is. When destroyed, the node goes too if
// nothing else lives on it. One lock per T guards initialisation.
//
// Subclasses put their start-up into InitializeOverride and their tear-down into
// OnDestroyOverride.
#include <mutex>

#include "framework/config/SingletonUtility.h"
#include "framework/config/StaticInstance.h"

namespace framework {

template <class T>
class MonoSingleton : public StaticInstance<T> {
public:
    // Per-object setting: keep this singleton under the persistent container.
    bool _keepAlive = true;

protected:
    void InitializeInternal(T& instance) override {
        {
            std::lock_guard lock(InstanceLock);
            platform::Ref<T> handle(&instance);
            if (handle.IsAlive() && handle.Get() != static_cast<T*>(this)) this->Destroy();
            if (_keepAlive) instance.Node().SetParent(&SingletonUtility::GetSingletonContainer());
        }
        InitializeOverride();
    }

    void OnDestroyInternal() override {
        OnDestroyOverride();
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
    static inline std::mutex InstanceLock;
};

}  // namespace framework
