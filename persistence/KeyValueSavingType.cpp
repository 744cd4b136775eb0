/*
 * Offers the key-value backend through the older interface, with raw values passed as text. Typed
 * access, deletion and key walks are forwarded to an inner KeyValueSaveService that counts slots
 * in this class's own cache. Raw loads and saves go straight to the process store, so a raw save
 * adds no index entry.
 */
#include "persistence/KeyValueSavingType.h"

#include "persistence/KeyValueSaveService.h"
#include "persistence/NumberText.h"
#include "persistence/RawStore.h"

namespace persistence {

// The typed writes and reads of KeyValueSaveService, registering keys with this backend's own cache.
class KeyValueSavingType::Primitives final : public KeyValueSaveService {
public:
    explicit Primitives(std::optional<int32_t>& counts) : KeyValueSaveService(counts) {}
};

KeyValueSavingType::KeyValueSavingType() : _primitives(std::make_unique<Primitives>(_counts)) {}
// Defined here because unique_ptr needs the complete Primitives type to destroy it.
KeyValueSavingType::~KeyValueSavingType() = default;

ISaveService& KeyValueSavingType::Typed() { return *_primitives; }
bool KeyValueSavingType::HasKey(const std::string& key) { return _primitives->HasKey(key); }
void KeyValueSavingType::DeleteKey(const std::string& key) { _primitives->DeleteKey(key); }
void KeyValueSavingType::DeleteAll() { _primitives->DeleteAll(); }
KeyEnumerator KeyValueSavingType::GetAllKeys() { return _primitives->GetAllKeys(); }

std::string KeyValueSavingType::LoadRaw(const std::string& key) {
    IRawStore& store = ProcessStore();
    int32_t a = store.GetInt(key, -1);
    int32_t b = store.GetInt(key, -2);
    // Equal reads mean an integer entry: a stored -1 is passed over here and returned as "-1" by
    // the next line, since b is -1 too.
    if (a != -1) return std::to_string(a);
    if (b != -2) return std::to_string(b);
    // Exact comparisons, unlike KeyValueSaveService.
    float c = store.GetFloat(key, -1);
    float d = store.GetFloat(key, -2);
    if (c != -1.0f) return FormatFloat(c);
    if (d != -2.0f) return FormatFloat(d);
    return store.GetString(key);
}

void KeyValueSavingType::SaveRaw(const std::string& key, const std::string& value) {
    IRawStore& store = ProcessStore();
    // Integer is tried first, so "3" is stored as an integer, "3.5" as a float and "abc" as text.
    if (auto i = TryParseInt(value)) store.SetInt(key, *i);
    else if (auto f = TryParseFloat(value)) store.SetFloat(key, *f);
    else store.SetString(key, value);
}

}  // namespace persistence
