/*
 * Gives a new save configuration a default backend and serializer, both owned by it, and exposes
 * the two owning pointers by name to a field visitor, so an asset can name other implementations.
 */
#include "persistence/SaveConfig.h"

#include "persistence/JsonSerializer.h"
#include "persistence/KeyValueSaveService.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

SaveConfig::SaveConfig()
    : _backend(std::make_unique<KeyValueSaveService>()), _serializer(std::make_unique<JsonSerializer>()) {}
SaveConfig::~SaveConfig() = default;

void SaveConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("Backend", _backend);
    v.Field("Serializer", _serializer);
}

}  // namespace persistence

SQUAD_CONFIG(persistence::SaveConfig);
SQUAD_REGISTER_POLYMORPHIC(persistence::IRawSaveService, persistence::KeyValueSaveService);
