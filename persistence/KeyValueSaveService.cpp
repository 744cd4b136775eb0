/*
 * Saves and loads typed values in the process store and keeps the key index in step with them.
 * Typed saves write the value first and then register the key, which changes nothing once the key
 * has an index entry. Raw loads find out an entry's type by probing it with different defaults,
 * and raw saves choose the type from the value's text. The object's only state is a pointer to the
 * slot-count cache, which instances may share.
 */
#include "persistence/KeyValueSaveService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/config/Errors.h"
#include "persistence/KeyIndex.h"
#include "persistence/NumberText.h"
#include "persistence/RawStore.h"

namespace persistence {

namespace {

// |x - y| below a millionth of the larger magnitude, or below a few of the smallest floats.
bool Approximately(float x, float y) {
    // Against -1 the tolerance is about 0.000001, so -1.0000005 still counts as -1. The tiny floor
    // matters near zero: the comparison is strict, so two zeros would differ under a tolerance of
    // 0.
    float tolerance = std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)),
                               std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(x - y) < tolerance;
}

}  // namespace

std::string ToText(const RawValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FormatFloat(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    // A whole float loses its point here: 2.0 gives "2", the same text as the integer 2.
    return std::visit(Visitor{}, value);
}

void KeyValueSaveService::Register(const std::string& key) { detail::KeyIndex(*counts_).Register(key); }

void KeyValueSaveService::SaveInt(const std::string& key, int32_t value) {
    ProcessStore().SetInt(key, value);
    Register(key);
}

void KeyValueSaveService::SaveFloat(const std::string& key, float value) {
    ProcessStore().SetFloat(key, value);
    Register(key);
}

void KeyValueSaveService::SaveString(const std::string& key, const std::string& value) {
    ProcessStore().SetString(key, value);
    Register(key);
}

void KeyValueSaveService::SaveRecord(const std::string& key, const std::string& json) {
    ProcessStore().SetString(key, json);
    Register(key);
}

int32_t KeyValueSaveService::LoadInt(const std::string& key, int32_t defaultValue) {
    return ProcessStore().GetInt(key, defaultValue);
}

float KeyValueSaveService::LoadFloat(const std::string& key, float defaultValue) {
    return ProcessStore().GetFloat(key, defaultValue);
}

std::string KeyValueSaveService::LoadString(const std::string& key, const std::string& defaultValue) {
    return ProcessStore().GetString(key, defaultValue);
}

std::string KeyValueSaveService::LoadRecord(const std::string& key) { return ProcessStore().GetString(key); }

bool KeyValueSaveService::HasKey(const std::string& key) { return ProcessStore().HasKey(key); }

void KeyValueSaveService::DeleteKey(const std::string& key) {
    ProcessStore().DeleteKey(key);
    // The slot entry becomes -1 instead of being removed, so slot numbers stay dense and a running
    // walk keeps its place.
    detail::KeyIndex(*counts_).MarkDeleted(key);
}

void KeyValueSaveService::DeleteAll() { detail::KeyIndex(*counts_).DeleteAll(); }

KeyEnumerator KeyValueSaveService::GetAllKeys() { return detail::KeyIndex(*counts_).Walk(); }

RawValue KeyValueSaveService::LoadRaw(const std::string& key) {
    IRawStore& store = ProcessStore();
    int32_t a = store.GetInt(key, -1);
    int32_t b = store.GetInt(key, -2);
    // An integer entry gives a == b, while an absent key or another type gives -1 and -2. A stored
    // 5 returns here; a stored -1 fails this test but returns from the next, because b is then -1
    // and not -2.
    if (a != -1) return a;
    if (b != -2) return b;
    float c = store.GetFloat(key, -1);
    float d = store.GetFloat(key, -2);
    if (!Approximately(c, -1)) return c;
    if (!Approximately(d, -2)) return d;
    return store.GetString(key);
}

void KeyValueSaveService::SaveRaw(const std::string& key, const RawValue& value) {
    IRawStore& store = ProcessStore();
    // The text decides the entry type, not the variant's: the float 2.0 and the string "2" both
    // become the integer 2, 1.5 becomes a float, and an empty variant becomes an empty string
    // because empty text parses as no number.
    std::string text = ToText(value);
    if (auto i = TryParseInt(text)) store.SetInt(key, *i);
    else if (auto f = TryParseFloat(text)) store.SetFloat(key, *f);
    else store.SetString(key, text);
}

void KeyValueSaveService::SaveRaw(const std::string&, const std::string&) {
    throw framework::NotImplementedError("KeyValueSaveService::SaveRaw(key, text) is not implemented");
}

}  // namespace persistence
