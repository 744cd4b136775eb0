#pragma once
// The deterministic write sequence of the store kill test, shared by the writing child and the
// checking test: write `index` touches one of a few keys, cycling through all three types and
// an occasional delete, so type replacement and deletion are exercised across kills. Every fifth
// write is the progress of a level end instead: the keys of kLevelEndKeys set to the index in one
// transaction, which a kill must never leave half written.
#include <map>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace squad_test {

using ExpectedValue = std::variant<int, float, std::string>;
using ExpectedStore = std::map<std::string, ExpectedValue>;

inline std::string WriteKey(long index) { return "key" + std::to_string(index % 13); }

inline bool IsLevelEnd(long index) { return index % 5 == 4; }
inline constexpr const char* kLevelEndKeys[] = {"LEVELNUM", "LevelIndexSaveKey", "LastOpenedLevelIndex"};

template <typename Target>
void ApplyWrite(Target& target, long index);

template <>
inline void ApplyWrite(platform::KeyValueStore& store, long index) {
    if (IsLevelEnd(index)) {
        platform::KeyValueStore::Transaction levelEnd(store);
        store.SetString(kLevelEndKeys[0], std::to_string(index));
        store.SetInt(kLevelEndKeys[1], static_cast<int>(index));
        store.SetInt(kLevelEndKeys[2], static_cast<int>(index));
        return;
    }
    std::string key = WriteKey(index);
    switch (index % 7) {
    case 0: case 3: store.SetInt(key, static_cast<int>(index)); break;
    case 1: case 4: store.SetFloat(key, static_cast<float>(index) + 0.5f); break;
    case 2: case 5: store.SetString(key, "value " + std::to_string(index)); break;
    default: store.DeleteKey(key); break;
    }
}

template <>
inline void ApplyWrite(ExpectedStore& model, long index) {
    if (IsLevelEnd(index)) {
        model[kLevelEndKeys[0]] = std::to_string(index);
        model[kLevelEndKeys[1]] = static_cast<int>(index);
        model[kLevelEndKeys[2]] = static_cast<int>(index);
        return;
    }
    std::string key = WriteKey(index);
    switch (index % 7) {
    case 0: case 3: model[key] = static_cast<int>(index); break;
    case 1: case 4: model[key] = static_cast<float>(index) + 0.5f; break;
    case 2: case 5: model[key] = "value " + std::to_string(index); break;
    default: model.erase(key); break;
    }
}

}  // namespace squad_test
