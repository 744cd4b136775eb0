// Native file systems: the file written is the storage itself.
#include "platform/files/PersistentStorage.h"

namespace platform::PersistentStorage {

void Flush() {}

}  // namespace platform::PersistentStorage
