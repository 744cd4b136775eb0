#pragma once
// Internal: the index of saved keys kept in the process store beside the values (see
// KeyValueSaveService.h for the format). Each user passes the slot-count cache it owns.
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/KeyEnumerator.h"

namespace persistence::detail {

class KeyIndex {
public:
    explicit KeyIndex(std::optional<int32_t>& counts) : _counts(counts) {}

    static std::string IndexHolderKey(int32_t slot) { return "ss." + std::to_string(slot); }
    static std::string KeyHolderIndex(const std::string& key) { return "ss i." + key; }

    int32_t Counts();
    void SetCounts(int32_t value);
    // Gives the key the next slot unless it has an "ss i." entry already.
    void Register(const std::string& key);
    void MarkDeleted(const std::string& key);
    // Deletes every entry of the store and sets the count to 0.
    void DeleteAll();
    KeyEnumerator Walk();

private:
    std::optional<int32_t>& _counts;
};

}  // namespace persistence::detail
