#pragma once
// The save facade every module uses. Each call goes to one backend: the Backend of
// SaveConfig::Instance() at the first call of any member, bound for the rest of the process.
// When SaveConfig cannot be found, that first call, and every later one, throws the
// configuration lookup's error. Main thread only.
//
//     persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(3));
//     int32_t level = persistence::SaveManager::Load("LevelIndexSaveKey", int32_t(0));
#include <string>
#include <type_traits>

#include "persistence/ISaveService.h"

namespace persistence {

class SaveManager {
public:
    // A callable value is called once and its result saved.
    template <class T> static void Save(const std::string& key, const T& value) {
        if constexpr (std::is_invocable_v<const T&>) Service().Save(key, value());
        else Service().Save(key, value);
    }
    static void Save(const std::string& key, const char* value) { Service().Save(key, value); }
    template <class T> static T Load(const std::string& key, const T& defaultValue) {
        return Service().Load(key, defaultValue);
    }
    static std::string Load(const std::string& key, const char* defaultValue) {
        return Service().Load(key, std::string(defaultValue ? defaultValue : ""));
    }
    static bool HasKey(const std::string& key) { return Service().HasKey(key); }
    static void DeleteKey(const std::string& key) { Service().DeleteKey(key); }
    static void DeleteAll() { Service().DeleteAll(); }
    static KeyEnumerator GetAllKeys() { return Service().GetAllKeys(); }
    static void SaveRaw(const std::string& key, const RawValue& value) { Service().SaveRaw(key, value); }
    // The backend's raw value as text (see ToText).
    static std::string LoadRaw(const std::string& key) { return ToText(Service().LoadRaw(key)); }

    // The bound backend (binding it when this is the first use).
    static IRawSaveService& Service();
};

}  // namespace persistence
