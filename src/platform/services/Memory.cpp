#include "platform/services/Memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <vector>

#include "platform/core/Guard.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
int Requests = 0;
std::vector<std::function<void()>>& Handlers() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

namespace Memory {
void ReclaimUnused() {
    ++Requests;
    for (auto& h : Handlers()) Guarded("memory reclaim", h);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
void AddReclaimHandler(std::function<void()> _handler) {
    if (_handler) Handlers().push_back(std::move(_handler));
}
int ReclaimRequests() {
    return Requests;
}
void PreferLargePages(void* _start, size_t _bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t Large = uintptr_t{2} << 20;
    if (_bytes < Large) return;
    // Only whole large pages inside the buffer can be backed by one.
    const auto begin = (reinterpret_cast<uintptr_t>(_start) + Large - 1) & ~(Large - 1);
    const auto end = (reinterpret_cast<uintptr_t>(_start) + _bytes) & ~(Large - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)_start;
    (void)_bytes;
#endif
}

void ResetCount() {
    Requests = 0;
}
void Reset() {
    Requests = 0;
    Handlers().clear();
}
}  // namespace Memory
