#pragma once
// The tag that a pool component puts on each copy it hands out: the PoolBeacon component on the
// copy's node holds a Beacon that knows the pool and the copy (BaseBeacon<T>, BaseBeacon.h), so
// code that only has the node can return it (PoolUtility::ReturnToPool_Beacon).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace framework {

class PoolBeacon;

class Beacon {
public:
    virtual ~Beacon() = default;
    platform::Ref<PoolBeacon> MonoMain;  // the PoolBeacon holding this beacon
};

class PoolBeacon final : public platform::Component {
public:
    std::unique_ptr<Beacon> ThisBeacon;
};

}  // namespace framework
