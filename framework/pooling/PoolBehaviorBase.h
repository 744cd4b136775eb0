#pragma once
// The settings of a scene component that owns one pool (see PoolInGame.h).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

class PoolBehaviorBase : public platform::Component {
public:
    std::string PoolKey;                           // the pool's key in PoolHandler
    platform::Ref<platform::SceneNode> PoolParent; // holds the free copies
    int InitializeCount = 10;                      // copies made up front
    bool needPoolBeacon = true;                    // tag handed-out copies with a beacon that returns them
    bool needSaveCS = true;                        // register handed-out copies in ComponentStorage

    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("PoolKey", PoolKey);
        v.Field("PoolParent", PoolParent);
        v.Field("InitializeCount", InitializeCount);
        v.Field("needPoolBeacon", needPoolBeacon);
        v.Field("needSaveCS", needSaveCS);
    }

protected:
    PoolBehaviorBase() = default;
};

}  // namespace framework
