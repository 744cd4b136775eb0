#include "persistence/SaveManager.h"

#include <memory>
#include <stdexcept>

#include "persistence/SaveConfig.h"

namespace persistence {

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
