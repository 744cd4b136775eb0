/*
 * Returns free glibc heap memory to the system, keeping no padding.
 */
#include "platform/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::Memory {

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform::Memory
