#pragma once
// The older key-value backend: the same keys and index as KeyValueSaveService with a slot-count
// cache of its own, and raw values as text. Kept for code written against ISavingType; nothing
// creates it and a save configuration cannot hold it.
#include <memory>
#include <optional>
#include <string>

#include "persistence/ISaveService.h"

namespace persistence {

class ISavingType {
public:
    virtual ~ISavingType() = default;
    template <class T> void Save(const std::string& key, const T& value);
    template <class T> T Load(const std::string& key, const T& defaultValue);
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // The found integer in decimal, the found float with a decimal point, or the stored text.
    virtual std::string LoadRaw(const std::string& key) = 0;
    // Parses the text as an integer, then as a float, else stores it as text.
    virtual void SaveRaw(const std::string& key, const std::string& value) = 0;
    virtual KeyEnumerator GetAllKeys() = 0;

protected:
    // The typed primitives, as in ISaveService.
    virtual ISaveService& Typed() = 0;
};

class KeyValueSavingType final : public ISavingType {
public:
    static constexpr const char* NUMBERS_COUNTER_KEY = "ss.keysCount";

    KeyValueSavingType();
    ~KeyValueSavingType() override;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string LoadRaw(const std::string& key) override;
    void SaveRaw(const std::string& key, const std::string& value) override;
    KeyEnumerator GetAllKeys() override;

    // Drops the cached slot count (the process store was replaced).
    static void ForgetCachedCount() { _counts.reset(); }

protected:
    ISaveService& Typed() override;

private:
    class Primitives;
    std::unique_ptr<Primitives> _primitives;
    static inline std::optional<int32_t> _counts;
};

template <class T> void ISavingType::Save(const std::string& key, const T& value) { Typed().Save(key, value); }
template <class T> T ISavingType::Load(const std::string& key, const T& defaultValue) {
    return Typed().Load(key, defaultValue);
}

}  // namespace persistence
