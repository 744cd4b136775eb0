#pragma once
// Internal: reading and writing FieldValues as nlohmann::ordered_json (content loader, records, dumps).
// Included only by .cpp files of platform/.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldVisitor.h"

namespace platform::detail {

struct JsonReadContext {
    std::string file;
    bool unknownFieldsAreErrors = false;
    // Resolves a reference text ("Squad/Unit1", "Squad/Unit1:Health") to a node or component; null
    // resolver: references are not read. On failure returns null and sets `error`.
    std::function<Object*(const std::string& text, const FieldOps& ops, bool wantNode, std::string& error)> resolve;
};

// Throws ContentError(file, path, ...) on a value of the wrong kind.
void ReadJsonValue(const nlohmann::ordered_json& j, const FieldValue& v, JsonReadContext& ctx, const std::string& path);

struct JsonWriteContext {
    // Writes a node/component reference; null: references are written as null.
    std::function<nlohmann::ordered_json(Object*)> writeRef;
};
nlohmann::ordered_json WriteJsonValue(const FieldValue& v, const JsonWriteContext& ctx);

// Parses text; throws ContentError naming the file and the byte position on malformed JSON.
// Every parse is counted (ParsedTextCount).
nlohmann::ordered_json ParseJson(const std::string& text, const std::string& file);
uint64_t ParsedTextCount();

std::string KindName(const nlohmann::ordered_json& j);

}  // namespace platform::detail
