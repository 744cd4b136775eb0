#include "persistence/SaveConfig.h"

#include "persistence/KeyValueSaveService.h"

namespace persistence {

SaveConfig::SaveConfig() : _backend(std::make_unique<KeyValueSaveService>()) {}
SaveConfig::~SaveConfig() = default;

}  // namespace persistence

SQUAD_CONFIG(persistence::SaveConfig);
