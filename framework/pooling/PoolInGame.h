#pragma once
// A scene component that owns one pool configured in content: `pooledObject` is the template
// component, PoolBehaviorBase holds the key, parent and size. Derive one per pooled type.
//
// Initialize() makes the pool through PoolHandler (so the key must be unused: see PoolHandler.h)
// and logs "Initialize" at error level every time it runs. GetObject takes a copy straight from
// the pool (PoolHandler keeps no record of it), tags it with a beacon when `needPoolBeacon` is
// set and registers it in ComponentStorage when `needSaveCS` is set.
#include "framework/pooling/ComponentStorage.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/PoolBeacon.h"
#include "framework/pooling/PoolBehaviorBase.h"
#include "framework/pooling/PoolHandler.h"
#include "platform/core/Log.h"

namespace framework {

template <class T> class BaseBeacon;

template <class T>
class PoolInGame : public PoolBehaviorBase {
public:
    // The pool made by Initialize (owned by PoolHandler), null before.
    ObjectPool<T>* currentPool = nullptr;
    platform::Ref<T> pooledObject;  // the template (setting)

    virtual void Initialize() {
        platform::Log::Error("Initialize", this);
        currentPool = &PoolHandler::AddPool<T>(pooledObject.Get(), PoolKey, InitializeCount, PoolParent.Get());
    }

    // A copy from the pool. Before Initialize it throws PoolError.
    virtual T& GetObject() {
        if (!currentPool) throw PoolError("The pool " + PoolKey + " is not initialised");
        T& copy = currentPool->Get();
        if (needPoolBeacon) {
            platform::SceneNode& node = copy.Node();
            PoolBeacon* holder = node.GetComponent<PoolBeacon>();
            if (!holder) holder = node.AddComponent<PoolBeacon>();
            auto beacon = std::make_unique<BaseBeacon<T>>();
            BaseBeacon<T>& made = *beacon;
            holder->ThisBeacon = std::move(beacon);
            made.Initialize(*this, copy, *holder);
        }
        if (needSaveCS) ComponentStorage::Add<T>(copy);
        return copy;
    }

    virtual void Return(T* returnValue) {
        if (currentPool) currentPool->Return(returnValue);
    }

    void VisitFields(platform::FieldVisitor& v) override {
        PoolBehaviorBase::VisitFields(v);
        v.Field("pooledObject", pooledObject);
    }

protected:
    PoolInGame() = default;
};

}  // namespace framework

#include "framework/pooling/BaseBeacon.h"
