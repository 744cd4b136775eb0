#include "persistence/SaveManager.h"

#include <exception>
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
    // The binding is tried once: when it failed, every later call fails with the same error,
    // even if the configuration appears meanwhile.
    static std::exception_ptr bindingError;
    if (bindingError) std::rethrow_exception(bindingError);
    if (!InternalService) {
        try {
            SaveConfig* config = SaveConfig::Instance();  // throws when the asset is missing
            if (!config || !config->Backend()) throw std::runtime_error("SaveConfig has no backend");
            InternalService = config->Backend();
        } catch (...) {
            bindingError = std::current_exception();
            throw;
        }
    }
    return *InternalService;
}

}  // namespace persistence
