#pragma once
// Requests to give unused memory back to the system (after a scene's heavy set-up, say).
#include <cstddef>
#include <functional>

namespace Memory {
// Runs the registered reclaim handlers, then returns free heap pages to the system.
void ReclaimUnused();
// Something that can drop memory it no longer needs on request (caches); runs on each request.
void AddReclaimHandler(std::function<void()> _handler);
// Requests since start or the last ResetCount (tests).
int ReclaimRequests();
void ResetCount();
// Asks for large pages under a big buffer not touched yet, so that filling it takes a few page faults
// instead of one per 4 KB (reading and writing a large save file). Only a hint; it may do nothing.
void PreferLargePages(void* _start, size_t _bytes);
// Forgets the count and every handler (tests).
void Reset();
}  // namespace Memory
