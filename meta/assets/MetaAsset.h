#pragma once
// The base of the meta economy's data assets (currencies, visual variants …): a data asset that
// knows its own name. The name is the asset file's name without folder and extension
// ("Currencies/Coins" is named "Coins") and is part of the saved-data format: store keys such as
// "Currency." + name are built from it, so renaming an asset file starts its data afresh.
//
// Assets are loaded by content path with platform::Resources::Load<T> (or an AssetRef<T> field).
// A file may pick a derived kind with "$type" ({"$type": "LimitedCurrency", "MaxCount": 10});
// without it the file holds the family's root kind (Currency). Every kind of one family is one
// object per path: Load<LimitedCurrency>(p) and Load<Currency>(p) return the same asset, and
// Load<LimitedCurrency> of a plain currency file returns nullptr.
//
//     class Currency : public meta::MetaAsset { ... };
//     // Currency.cpp
//     SQUAD_META_ASSET(meta::Currency, meta::Currency);         // the family root
//     SQUAD_META_ASSET(meta::LimitedCurrency, meta::Currency);  // a kind of that family
//
// Load errors (malformed JSON, an unknown "$type", a kind outside the family, a member that is
// not a field, a field of the wrong kind) throw platform::ContentError naming the file and the
// member. Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/config/DataAsset.h"
#include "platform/resources/Resources.h"

namespace meta {

class MetaAsset : public framework::DataAsset {
public:
    // The asset's name (see above); set by the loader, or by code for assets made in code.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

namespace detail {

// Reads the file at `fullPath` (content path `path`) into a new asset of the family named
// `rootName`; `inFamily` tells whether an asset made for a "$type" belongs to that family.
std::shared_ptr<MetaAsset> LoadMetaAsset(const std::string& fullPath, const std::string& path,
                                         const std::string& rootName, bool (*inFamily)(const MetaAsset&));

template <class T, class Root>
void RegisterMetaAssetLoader() {
    static_assert(std::is_base_of_v<MetaAsset, Root> && std::is_base_of_v<Root, T>);
    framework::DataAssetTypes::Register(framework::detail::MakeDataAssetType<T>(framework::SimpleTypeName<T>()));
    if constexpr (std::is_same_v<T, Root>) {
        platform::Resources::RegisterLoader<T>(".json", [](const std::string& fullPath, const std::string& path) {
            std::shared_ptr<T> asset =
                std::dynamic_pointer_cast<T>(LoadMetaAsset(fullPath, path, framework::SimpleTypeName<Root>(),
                                                            [](const MetaAsset& a) { return dynamic_cast<const Root*>(&a) != nullptr; }));
            return std::shared_ptr<void>(asset);
        });
    } else {
        // Through the root's cache, so that every kind of the family shares one object per path.
        platform::Resources::RegisterLoader<T>(".json", [](const std::string&, const std::string& path) {
            return std::shared_ptr<void>(std::dynamic_pointer_cast<T>(platform::Resources::Load<Root>(path)));
        });
    }
}

struct MetaAssetRegistrar {
    template <class F> explicit MetaAssetRegistrar(F&& f) { f(); }
};

}  // namespace detail

}  // namespace meta

#define SQUAD_META_ASSET_CAT2(a, b) a##b
#define SQUAD_META_ASSET_CAT(a, b) SQUAD_META_ASSET_CAT2(a, b)
// Registers a meta asset kind T of the family Root (T itself for the root); write it in T's .cpp.
#define SQUAD_META_ASSET(T, Root)                                                                   \
    static const ::meta::detail::MetaAssetRegistrar SQUAD_META_ASSET_CAT(squadMetaAsset_, __COUNTER__)( \
        [] { ::meta::detail::RegisterMetaAssetLoader<T, Root>(); })
