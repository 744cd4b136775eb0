#pragma once
// The save interfaces. Values are kept under string keys; the stored form depends on the type
// written at the call (T of Save<T>/Load<T>):
//   int32_t     -> an integer entry
//   float       -> a float entry
//   std::string -> a string entry, the text unchanged (const char* counts as a string)
//   anything else (records, Vec3, shared_ptr to a record, null) -> a string entry of compact JSON
// Load<T> branches on the requested T in the same way, not on what is stored, and gives the
// default when nothing usable is there. Backends implement the typed primitives below.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "persistence/KeyEnumerator.h"
#include "persistence/RecordText.h"

namespace platform {
class FieldVisitor;
}

namespace persistence {

// A value whose type is known only at run time: nothing, an integer, a float or a text.
using RawValue = std::variant<std::monostate, int32_t, float, std::string>;

class ISaveService {
public:
    virtual ~ISaveService() = default;
    // Polymorphic backends are chosen per configuration asset and stored with it.
    virtual void VisitFields(platform::FieldVisitor&) {}

    template <class T> void Save(const std::string& key, const T& value);
    void Save(const std::string& key, const char* value) { SaveString(key, value ? value : ""); }
    template <class T> T Load(const std::string& key, const T& defaultValue);

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual KeyEnumerator GetAllKeys() = 0;

    // ---- typed primitives behind Save<T>/Load<T> ----
    virtual void SaveInt(const std::string& key, int32_t value) = 0;
    virtual void SaveFloat(const std::string& key, float value) = 0;
    virtual void SaveString(const std::string& key, const std::string& value) = 0;
    // A record's JSON text.
    virtual void SaveRecord(const std::string& key, const std::string& json) = 0;
    virtual int32_t LoadInt(const std::string& key, int32_t defaultValue) = 0;
    virtual float LoadFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string LoadString(const std::string& key, const std::string& defaultValue) = 0;
    // A record's JSON text; empty when nothing is saved.
    virtual std::string LoadRecord(const std::string& key) = 0;
};

class IRawSaveService : public ISaveService {
public:
    // The stored value without a type given by the caller.
    virtual RawValue LoadRaw(const std::string& key) = 0;
    virtual void SaveRaw(const std::string& key, const RawValue& value) = 0;
};

// The text form of a raw value: an integer in decimal, a float with a decimal point (see
// NumberText.h), a text unchanged, nothing as empty text.
std::string ToText(const RawValue& value);

template <class T>
void ISaveService::Save(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, int32_t>) SaveInt(key, value);
    else if constexpr (std::is_same_v<T, float>) SaveFloat(key, value);
    else if constexpr (std::is_same_v<T, std::string>) SaveString(key, value);
    else if constexpr (std::is_same_v<T, std::nullptr_t>) SaveRecord(key, "null");
    else SaveRecord(key, ToJson(value));
}

template <class T>
T ISaveService::Load(const std::string& key, const T& defaultValue) {
    if constexpr (std::is_same_v<T, int32_t>) return LoadInt(key, defaultValue);
    else if constexpr (std::is_same_v<T, float>) return LoadFloat(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::string>) return LoadString(key, defaultValue);
    else {
        std::string text = LoadRecord(key);
        if (text.empty()) return defaultValue;
        return FromJson<T>(text, key);
    }
}

}  // namespace persistence
