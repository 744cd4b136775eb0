#include "persistence/SaveManager.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "persistence/SaveConfig.h"

namespace persistence {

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
