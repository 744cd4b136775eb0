/*
 * Looks up configuration assets by type and keeps them in one cache shared by all configuration
 * types. Each lookup first checks the content root, since a change of root empties the cache, and
 * only then searches it or loads through AssetSource.
 */
#include "framework/config/ObjectConfig.h"

#include "platform/resources/Resources.h"

namespace framework {

std::unordered_map<std::type_index, std::shared_ptr<ObjectConfig<>>>& ObjectConfig<void>::Cache() {
    static std::unordered_map<std::type_index, std::shared_ptr<ObjectConfig<>>> cache;
    return cache;
}

void ObjectConfig<void>::ForgetIfContentRootChanged() {
    // Initialised on the first call, so that call finds no change and retires nothing.
    static std::string cachedRoot = platform::Resources::ContentRoot();
    const std::string& root = platform::Resources::ContentRoot();
    if (cachedRoot == root) return;
    // Retired, not freed: pointers handed out by Instance() stay valid for the process.
    static std::vector<std::shared_ptr<ObjectConfig<>>> retired;
    for (auto& [_, config] : Cache()) {
        // Marking the asset dead makes ObjectConfig<T>::Instance() and AssetSource::Load drop
        // their own copies too.
        config->Destroy();
        retired.push_back(config);
    }
    Cache().clear();
    cachedRoot = root;
}

std::string ObjectConfig<void>::NotAConfigMessage(std::type_index type) {
    return "Имя конфига " + FullTypeName(type) + " занято не конфигом!";
}

std::shared_ptr<ObjectConfig<>> ObjectConfig<void>::GetConfig(std::type_index type) {
    ForgetIfContentRootChanged();
    auto& cache = Cache();
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    auto config = std::dynamic_pointer_cast<ObjectConfig<>>(AssetSource::Load(Directory + SimpleTypeName(type)));
    // Null covers both a missing resource and one of another kind; nothing is cached, so a later
    // lookup tries again.
    if (!config) throw std::runtime_error(NotAConfigMessage(type));
    cache.emplace(type, config);
    return config;
}

std::vector<std::shared_ptr<ObjectConfig<>>> ObjectConfig<void>::GetAllConfigs() {
    std::vector<std::shared_ptr<ObjectConfig<>>> out;
    for (const DataAssetType& type : DataAssetTypes::All()) {
        // Abstract types have no create function.
        if (!type.create) continue;
        // A throwaway object is built just to test its base class.
        if (!dynamic_cast<ObjectConfig<>*>(type.create().get())) continue;
        out.push_back(GetConfig(type.type));
    }
    return out;
}

}  // namespace framework
