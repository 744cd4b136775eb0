#include "persistence/SaveManager.h"

#include <memory>
#include <stdexcept>

#include "framework/config/SingletonStore.h"
#include "persistence/SaveConfig.h"

namespace persistence {

namespace {
// The framework's serializable singletons read their saved objects through this facade.
const bool singletonReaderInstalled = [] {
    framework::SingletonStore::InstallReader([](const std::string& key) { return SaveManager::Service().LoadRecord(key); });
    return true;
}();
}  // namespace

IRawSaveService& SaveManager::Service() {
    static IRawSaveService* InternalService = nullptr;
    if (!InternalService) {
        SaveConfig* config = SaveConfig::Instance();  // throws when the asset is missing
        if (!config || !config->Backend()) throw std::runtime_error("SaveConfig has no backend");
        InternalService = config->Backend();
    }
    return *InternalService;
}

}  // namespace persistence
