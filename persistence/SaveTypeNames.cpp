/*
 * Keeps one process-wide list of record type names, filled without duplicates and searched
 * linearly.
 */
#include "persistence/SaveTypeNames.h"

#include <algorithm>

namespace persistence {

namespace {
// Built on first use, so a registration run by another file's static initializer finds the list
// already constructed.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void SaveTypeNames::Register(std::string name) {
    auto& names = Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

bool SaveTypeNames::IsRecord(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> SaveTypeNames::Records() { return Names(); }

}  // namespace persistence
