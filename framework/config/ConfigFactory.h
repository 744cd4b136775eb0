#pragma once
// Configuration interfaces and the factory that loads a configuration through AssetFactory.
#include <memory>
#include <string>
#include <typeindex>

#include "framework/config/AssetFactory.h"
#include "framework/config/ObjectConfig.h"

namespace framework {

// An object that sets itself up from its configuration.
class IConfigurable {
public:
    virtual ~IConfigurable() = default;
    virtual void SetupFromConfig() = 0;
};

class IConfigFactory {
public:
    virtual ~IConfigFactory() = default;
    virtual std::shared_ptr<ObjectConfig<>> CreateAndLoad(std::type_index type) = 0;
};

class ObjectConfigFactory final : public IConfigFactory {
public:
    static constexpr const char* Directory = "Configs/";
    // AssetFactory<ObjectConfig<>>::CreateAndLoad(type, "Configs/" + simple name of type).
    std::shared_ptr<ObjectConfig<>> CreateAndLoad(std::type_index type) override {
        return AssetFactory<ObjectConfig<>>::CreateAndLoad(type, std::string(Directory) + SimpleTypeName(type));
    }
};

}  // namespace framework
