#pragma once
// A data-asset singleton, loaded on first use from the resource root under the simple name of T
// (no folder), through AssetFactory<T>.
//
//     class Palette : public framework::AssetSingleton<Palette> { ... };
//     SQUAD_DATA_ASSET(Palette);
#include <memory>
#include <typeindex>

#include "framework/config/AssetFactory.h"
#include "framework/config/TypeName.h"

namespace framework {

template <class T>
class AssetSingleton : public DataAsset {
public:
    static std::type_index TypeCache() { return typeid(T); }

    // Throws "Name <full type name> is taken!" when the asset is missing or of another kind.
    static T& Instance() {
        if (!InstanceExists()) _internalInstance = AssetFactory<T>::CreateAndLoad(TypeCache(), SimpleTypeName<T>());
        return *_internalInstance;
    }
    static bool InstanceExists() { return _internalInstance && _internalInstance->IsAlive(); }

    // Forgets the stored instance when it is this asset.
    void Unregister() {
        if (_internalInstance.get() == static_cast<T*>(this)) DeinitializeInternal();
    }
    static void DeinitializeInternal() { _internalInstance.reset(); }

private:
    static inline std::shared_ptr<T> _internalInstance;
};

}  // namespace framework
