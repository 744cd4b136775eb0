#pragma once
// The type-erased face of a pool, as kept by PoolHandler's registry.
#include <typeindex>

namespace framework {

class BasePool {
public:
    explicit BasePool(std::type_index baseType) : BaseType(baseType) {}
    virtual ~BasePool() = default;
    BasePool(const BasePool&) = delete;
    BasePool& operator=(const BasePool&) = delete;

    // The component type the pool serves.
    const std::type_index BaseType;
};

}  // namespace framework
