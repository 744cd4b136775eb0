#pragma once
// Contracts declared for users of the pools. The pools of this module never call them: when a
// pooled object is activated, deactivated or reset is the business of the code that takes it.
#include "platform/core/Component.h"

namespace framework {

// An object that wants to hear about its pooled life (raised by pool users that choose to).
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnPoolCreate() = 0;
    virtual void OnPoolGet() = 0;
    virtual void OnPoolRelease() = 0;
    virtual void OnPoolReuse() = 0;
};

// Sizing of a pool service: the most elements it keeps and how many it makes up front.
class IPoolServiceConfiguration {
public:
    virtual ~IPoolServiceConfiguration() = default;
    virtual int SizeLimit() const = 0;
    virtual int PreAllocatedElements() const = 0;
};

// An empty marker component: pools of plain nodes (effects, marks) serve this type.
class PoolableNode final : public platform::Component {};

}  // namespace framework
