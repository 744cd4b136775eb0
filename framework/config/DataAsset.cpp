#include "framework/config/DataAsset.h"

#include <filesystem>
#include <map>
#include <optional>

#include "platform/reflect/Json.h"
#include "platform/resources/Resources.h"

namespace framework {

namespace {

std::vector<DataAssetType>& Types() {
    static std::vector<DataAssetType> types;
    return types;
}

struct SourceState {
    AssetSource::Loader loader;
    std::map<std::string, std::shared_ptr<DataAsset>> loaded;
};

SourceState& Source() {
    static SourceState state;
    return state;
}


}  // namespace

void DataAssetTypes::Register(DataAssetType type) {
    auto& types = Types();
    for (auto& t : types)
        if (t.type == type.type) return;
    types.push_back(std::move(type));
}

const DataAssetType* DataAssetTypes::Find(std::string_view name) {
    for (auto& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

const DataAssetType* DataAssetTypes::Find(std::type_index type) {
    for (auto& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

const std::vector<DataAssetType>& DataAssetTypes::All() { return Types(); }

std::shared_ptr<DataAsset> AssetSource::Load(const std::string& path) {
    SourceState& s = Source();
    // Content assets are kept per content root: another root holds other files.
    std::string key = s.loader ? path : platform::Resources::ContentRoot() + "|" + path;
    if (auto it = s.loaded.find(key); it != s.loaded.end()) {
        if (it->second->IsAlive()) return it->second;
        s.loaded.erase(it);
    }
    std::shared_ptr<DataAsset> asset = s.loader ? s.loader(path) : LoadFromContent(path);
    if (asset) s.loaded[key] = asset;
    return asset;
}

void AssetSource::SetLoader(Loader loader) {
    Source().loader = std::move(loader);
    Source().loaded.clear();
}

std::shared_ptr<DataAsset> AssetSource::LoadFromContent(const std::string& path) {
    namespace fs = std::filesystem;
    std::string file = platform::Resources::Locate(path);
    if (file.empty()) return nullptr;
    const std::string kindByName = fs::path(path).filename().string();
    std::shared_ptr<DataAsset> asset;
    // One parse: the file's own "$type" (else its name) picks the kind, then the same parsed
    // object fills the new asset's fields.
    platform::json::ReadObjectOfKind(
        platform::Resources::ReadFile(file),
        [&](const std::string* kind) -> std::optional<platform::FieldValue> {
            const DataAssetType* type = DataAssetTypes::Find(kind ? *kind : kindByName);
            if (!type || !type->create) return std::nullopt;  // not an asset of ours
            asset = type->create();
            return platform::MakeFieldValue(*asset);
        },
        file);
    return asset;
}

// Fields missing from the file keep the defaults the asset's constructor gave.
void ReadAssetFields(const std::string& text, DataAsset& asset, const std::string& source) {
    platform::json::Read(text, asset, source);
}

}  // namespace framework
