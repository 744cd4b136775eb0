/*
 * Turns a JSON file into a named asset of one family. The text is parsed, "$type" picks the kind,
 * a new asset of that kind is made, and its own VisitFields supplies the names that the file's
 * members are checked against. Only then are the values read in and the name set. Each failed
 * check throws a ContentError, so no half-read asset is returned.
 */
#include "meta/assets/MetaAsset.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/reflect/Json.h"

namespace meta::detail {

namespace {

// The names of the fields an asset declares.
class FieldNames final : public platform::FieldVisitor {
public:
    void Visit(std::string_view name, const platform::FieldValue&) override { names.emplace(name); }
    std::set<std::string, std::less<>> names;
};

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw platform::ContentError(file, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::shared_ptr<MetaAsset> LoadMetaAsset(const std::string& fullPath, const std::string& path,
                                         const std::string& rootName, bool (*inFamily)(const MetaAsset&)) {
    // With exceptions off, bad syntax yields a discarded value, which the next line turns into an
    // error that names the file.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(ReadText(fullPath), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw platform::ContentError(fullPath, "", "malformed JSON");
    if (!j.is_object()) throw platform::ContentError(fullPath, "", "expected an object (a " + rootName + " asset)");

    std::string kind = rootName;
    if (auto t = j.find("$type"); t != j.end()) {
        if (!t->is_string()) throw platform::ContentError(fullPath, "/$type", "expected the name of a kind");
        kind = t->get<std::string>();
        // Removed because it is not a field of the asset, and the member check below would reject
        // it.
        j.erase("$type");
    }
    const framework::DataAssetType* type = framework::DataAssetTypes::Find(kind);
    // An unknown kind or one without a factory leaves this null, the cast keeps it null, and both
    // end in the same error as a kind outside the family.
    std::shared_ptr<framework::DataAsset> made = type && type->create ? type->create() : nullptr;
    auto asset = std::dynamic_pointer_cast<MetaAsset>(made);
    if (!asset || !inFamily(*asset))
        throw platform::ContentError(fullPath, "/$type", "'" + kind + "' is not a kind of " + rootName);

    // Content is written by people: a misspelt field must not pass silently.
    FieldNames fields;
    // This first visit gathers names only; the values are filled in by the Read below.
    asset->VisitFields(fields);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!fields.names.contains(it.key()))
            throw platform::ContentError(fullPath, "/" + it.key(), "no field '" + it.key() + "' in " + kind);
    platform::json::Read(j.dump(), *asset, fullPath);
    // The last part of the content path becomes the name: "Currencies/Coins" gives "Coins".
    asset->SetName(std::filesystem::path(path).filename().string());
    return asset;
}

}  // namespace meta::detail
