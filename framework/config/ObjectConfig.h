#pragma once
// Configuration assets: one asset per configuration type, loaded on first use from the resource
// folder "Configs/" under the type's simple name and cached for the rest of the process.
//
//     class LevelsConfig : public framework::ObjectConfig<LevelsConfig> { ... };
//     SQUAD_CONFIG(LevelsConfig);                       // in LevelsConfig.cpp
//     LevelsConfig* levels = LevelsConfig::Instance();
//
// ObjectConfig<> is the common base (and holds the shared cache); ObjectConfig<T> the base a
// concrete configuration class derives from with itself as T. A lookup whose resource is missing,
// or is not a configuration, throws std::runtime_error
//     "Имя конфига " + full type name + " занято не конфигом!"
// and nothing is logged. Main thread only; nothing is locked.
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/config/DataAsset.h"
#include "framework/config/TypeName.h"

namespace framework {

template <class T = void>
class ObjectConfig;

template <>
class ObjectConfig<void> : public DataAsset {
public:
    static constexpr const char* Directory = "Configs/";

    // The configuration of type T; nullptr when the resource under T's name is a configuration of
    // another type (no error in that case).
    template <class T> static std::shared_ptr<T> GetConfig() {
        return std::dynamic_pointer_cast<T>(GetConfig(typeid(T)));
    }
    // The cached asset for the type, else loads "Configs/<simple name>".
    static std::shared_ptr<ObjectConfig<>> GetConfig(std::type_index type);
    // Every registered concrete configuration type, in registration order; one missing asset
    // fails the whole call.
    static std::vector<std::shared_ptr<ObjectConfig<>>> GetAllConfigs();

    // The error text of a failed lookup.
    static std::string NotAConfigMessage(std::type_index type);
    // Configurations belong to a content folder: when the content root has changed since they
    // were found, the cached ones are taken out of use so that they are found again.
    static void ForgetIfContentRootChanged();

private:
    static std::unordered_map<std::type_index, std::shared_ptr<ObjectConfig<>>>& Cache();
};

template <class T>
class ObjectConfig : public ObjectConfig<void> {
public:
    // The configuration of type T (see GetConfig<T>()). The pointer stays valid for the process.
    static T* Instance() {
        ObjectConfig<>::ForgetIfContentRootChanged();
        if (!_instance || !_instance->IsAlive()) _instance = GetConfig<T>();
        return _instance.get();
    }

private:
    static inline std::shared_ptr<T> _instance;
};

// Where the framework walks configuration types: ObjectConfigLocator::GetAllConfigs<T>() lists,
// for every registered concrete class deriving from ObjectConfig<T>, ObjectConfig<T>::Instance().
class ObjectConfigLocator {
public:
    static std::vector<std::shared_ptr<ObjectConfig<>>> GetAllConfigs() { return ObjectConfig<>::GetAllConfigs(); }
    template <class T> static std::vector<T*> GetAllConfigs();
};

template <class T>
std::vector<T*> ObjectConfigLocator::GetAllConfigs() {
    std::vector<T*> out;
    for (const DataAssetType& type : DataAssetTypes::All()) {
        if (!type.create) continue;
        std::shared_ptr<DataAsset> probe = type.create();
        if (dynamic_cast<ObjectConfig<T>*>(probe.get())) out.push_back(ObjectConfig<T>::Instance());
    }
    return out;
}

}  // namespace framework

// Registers a configuration type (a data asset of the configuration walk).
#define SQUAD_CONFIG(T) SQUAD_DATA_ASSET(T)
