#pragma once
// A cached loader of data assets by type. AssetFactory<>::GetInstance(path) loads whatever is at
// the path; AssetFactory<T>::CreateAndLoad(type, path) keeps one T per type, loaded from `path`
// the first time, and throws std::runtime_error "Name " + full type name + " is taken!" when
// nothing is there or it is not a T. One lock per T guards the check-then-load.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/config/DataAsset.h"
#include "framework/config/TypeName.h"

namespace framework {

template <class T = void>
class AssetFactory;

template <>
class AssetFactory<void> {
public:
    static std::shared_ptr<DataAsset> GetInstance(const std::string& path) { return AssetSource::Load(path); }
};

template <class T>
class AssetFactory : public AssetFactory<void> {
public:
    static std::shared_ptr<T> CreateAndLoad(std::type_index type, const std::string& path) {
        std::lock_guard lock(InstanceLock);
        if (auto it = _cache.find(type); it != _cache.end()) {
            if (it->second->IsAlive()) return it->second;
            _cache.erase(it);
        }
        auto asset = std::dynamic_pointer_cast<T>(AssetSource::Load(path));
        if (!asset) throw std::runtime_error("Name " + FullTypeName(type) + " is taken!");
        _cache.emplace(type, asset);
        return asset;
    }

private:
    static inline std::mutex InstanceLock;
    static inline std::unordered_map<std::type_index, std::shared_ptr<T>> _cache;
};

}  // namespace framework
