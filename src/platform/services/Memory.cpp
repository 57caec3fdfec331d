/*
 * Hands free heap pages back through glibc's malloc_trim and counts the requests, and hints the
 * kernel towards large pages where MADV_HUGEPAGE exists.
 */
#include "platform/services/Memory.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
int Requests = 0;
}  // namespace

namespace Memory {
void ReclaimUnused() {
    ++Requests;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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
    // Begin was rounded up, end is rounded down: 3 MB starting at address 1 MB gives 2 MB to 4 MB,
    // one large page.
    const auto end = (reinterpret_cast<uintptr_t>(_start) + _bytes) & ~(Large - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)_start;
    (void)_bytes;
#endif
}

void Reset() {
    Requests = 0;
}
}  // namespace Memory
