#pragma once
// The beacon of a copy handed out by a PoolInGame<T>: returns that copy to that pool.
#include "framework/pooling/ComponentStorage.h"
#include "framework/pooling/PoolBeacon.h"
#include "platform/core/Object.h"

namespace framework {

template <class T> class PoolInGame;

template <class T>
class BaseBeacon final : public Beacon {
public:
    platform::Ref<PoolInGame<T>> Pool;
    platform::Ref<T> Component;

    // Keeps the three and registers `baseMono` in ComponentStorage for its node.
    void Initialize(PoolInGame<T>& pool, T& component, PoolBeacon& baseMono) {
        Pool = &pool;
        Component = &component;
        MonoMain = &baseMono;
        ComponentStorage::Add<PoolBeacon>(baseMono);
    }

    // Returns the copy to its pool; nothing when the pool component or the copy is gone.
    void ReturnToThePool() {
        PoolInGame<T>* pool = Pool.Get();
        T* component = Component.Get();
        if (pool && component) pool->Return(component);
    }
};

}  // namespace framework
