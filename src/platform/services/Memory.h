#pragma once
// Requests to give unused memory back to the system (after a scene's heavy set-up, say).
#include <cstddef>

namespace Memory {
// Returns free heap pages to the system.
void ReclaimUnused();
// Requests since start or the last Reset (tests).
int ReclaimRequests();
// Asks for large pages under a big buffer not touched yet, so that filling it takes a few page faults
// instead of one per 4 KB (reading and writing a large save file). Only a hint; it may do nothing.
void PreferLargePages(void* _start, size_t _bytes);
// Forgets the count (tests).
void Reset();
}  // namespace Memory
