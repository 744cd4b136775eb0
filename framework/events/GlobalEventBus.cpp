/*
 * Builds the process-wide bus under call_once, so concurrent first callers all get the same
 * instance.
 */
#include "framework/events/GlobalEventBus.h"

#include <mutex>

namespace framework {

GlobalEventBus* GlobalEventBus::_instance = nullptr;

GlobalEventBus& GlobalEventBus::Instance() {
    static std::once_flag made;
    std::call_once(made, [] { _instance = new GlobalEventBus(); });
    return *_instance;
}

}  // namespace framework
