#pragma once
// Data assets: serialisable objects stored as resources (configuration assets, asset singletons).
//
// Each concrete asset type joins the registry of asset kinds where it is defined:
//
//     class LevelsConfig : public framework::ObjectConfig<LevelsConfig> { ... };
//     SQUAD_DATA_ASSET(LevelsConfig);
//
// The registry is how the framework walks "every configuration type" (C++ cannot list types)
// and how a resource file names its kind. A resource file is a JSON object; its kind is its
// "$type" member when it has one, else the kind named by its file name ("Configs/SaveConfig" is a
// SaveConfig). A file whose kind is not registered loads as nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/config/TypeName.h"

namespace platform {
class FieldVisitor;
}

namespace framework {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    // Declares the asset's fields (content loading, dumps).
    virtual void VisitFields(platform::FieldVisitor&) {}

    // Takes the asset out of use: holders that test liveness drop it and load it again.
    void Destroy() { _destroyed = true; }
    bool IsAlive() const { return !_destroyed; }

private:
    bool _destroyed = false;
};

struct DataAssetType {
    std::string name;  // simple type name, the name used in files and resource paths
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<DataAsset>()> create;
    // Reads the fields of `asset` (made by `create`) from the JSON text of a resource file.
    std::function<void(const std::string& text, DataAsset& asset, const std::string& source)> read;
};

class DataAssetTypes {
public:
    static void Register(DataAssetType type);
    static const DataAssetType* Find(std::string_view name);
    static const DataAssetType* Find(std::type_index type);
    // In registration order (static initialisation: the order of definition within a file).
    static const std::vector<DataAssetType>& All();
};

// Reads the JSON text of a resource file into a reflected asset; declared here, defined with the
// reflection layer so that this header stays light.
void ReadAssetFields(const std::string& text, DataAsset& asset, const std::string& source);

// Loads data assets by resource path ("Configs/SaveConfig", no extension), below the platform's
// content root (platform::Resources::ContentRoot()).
//
// Load returns the asset at the path, or nullptr when nothing loadable is there; an asset once
// loaded is kept and returned again until it is destroyed. By default assets come from the
// content folder; SetLoader replaces that (tests, tools) and forgets the loaded assets.
// Main thread only.
class AssetSource {
public:
    using Loader = std::function<std::shared_ptr<DataAsset>(const std::string& path)>;
    static std::shared_ptr<DataAsset> Load(const std::string& path);
    // An empty loader restores the content folder.
    static void SetLoader(Loader loader);
    // The content-folder loader: "<content root>/<path>.json", kind as described above.
    static std::shared_ptr<DataAsset> LoadFromContent(const std::string& path);
};

namespace detail {
struct DataAssetRegistrar {
    template <class F> explicit DataAssetRegistrar(F&& f) { f(); }
};

template <class T>
DataAssetType MakeDataAssetType(const std::string& name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "a data asset derives from framework::DataAsset");
    DataAssetType t;
    t.name = name;
    t.type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    t.read = &ReadAssetFields;
    return t;
}
}  // namespace detail

}  // namespace framework

#define SQUAD_DATA_ASSET_CAT2(a, b) a##b
#define SQUAD_DATA_ASSET_CAT(a, b) SQUAD_DATA_ASSET_CAT2(a, b)
// Registers a data asset type; write it in the .cpp file of the type (any namespace).
#define SQUAD_DATA_ASSET(T)                                                                        \
    static const ::framework::detail::DataAssetRegistrar SQUAD_DATA_ASSET_CAT(squadDataAsset_, __COUNTER__)( \
        [] { ::framework::DataAssetTypes::Register(::framework::detail::MakeDataAssetType<T>(::framework::SimpleTypeName<T>())); })
