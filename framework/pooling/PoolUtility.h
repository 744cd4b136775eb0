#pragma once
// Returning pooled objects from code that holds only the object or its node.
#include <string_view>

#include "framework/config/Errors.h"
#include "framework/pooling/ComponentStorage.h"
#include "framework/pooling/PoolHandler.h"
#include "framework/pooling/PoolInGame.h"
#include "platform/core/SceneNode.h"

namespace framework {

class PoolUtility {
public:
    // Returns the copy on `node` through the beacon its pool component put there. A node without
    // a registered beacon, or with the beacon of another type's pool, throws NullReferenceError.
    template <class T>
    static void ReturnToPool_Beacon(const platform::SceneNode& node) {
        PoolBeacon* holder = ComponentStorage::GetElement<PoolBeacon>(node);
        auto* beacon = holder ? dynamic_cast<BaseBeacon<T>*>(holder->ThisBeacon.get()) : nullptr;
        if (!beacon) throw NullReferenceError("No pool beacon of this type on " + node.Name());
        beacon->ReturnToThePool();
    }
    // PoolHandler::Return(component) and PoolHandler::Return(key, component).
    template <class T>
    static void ReturnToThePool(T* component) { PoolHandler::Return<T>(component); }
    template <class T>
    static void ReturnToThePool(T* component, std::string_view key) { PoolHandler::Return<T>(key, component); }
};

}  // namespace framework
