#pragma once
// Process memory housekeeping.
namespace platform::Memory {

// Hands memory the allocator holds free back to the operating system (on glibc: malloc_trim).
// Worth calling after a large structure has gone (a level replaced by the next): the allocator
// keeps freed pages mapped, and over many levels the pages pinned between long-lived blocks add
// up to a resident size that creeps upwards although the live data does not grow. Costs about a
// millisecond; main thread or any thread. Does nothing where the allocator offers no such call.
void ReleaseFreeMemory();

}  // namespace platform::Memory
