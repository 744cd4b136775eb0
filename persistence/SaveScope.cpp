#include "persistence/SaveScope.h"

#include <exception>

#include "persistence/KeyValueSaveService.h"
#include "persistence/KeyValueSavingType.h"

namespace persistence {

SaveScope::SaveScope() : _store(ProcessStore()), _exceptionsAtStart(std::uncaught_exceptions()) {
    _store.BeginTransaction();
}

SaveScope::~SaveScope() {
    if (!_store.EndTransaction(_cancelled || std::uncaught_exceptions() > _exceptionsAtStart)) return;
    // A discarded first save also took back its slot: the cached slot counts are read again.
    KeyValueSaveService::ForgetCachedCount();
    KeyValueSavingType::ForgetCachedCount();
}

}  // namespace persistence
