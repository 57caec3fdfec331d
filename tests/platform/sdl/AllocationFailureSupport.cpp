// The test binary's operator new and delete: plain malloc and free, failing on purpose when asked.
// Kept in a file of their own so that no caller sees them inlined.
#include <cstdlib>
#include <new>

#include "platform/sdl/AllocationFailure.h"

std::atomic<std::size_t> FailAllocationsFrom{0};

void* operator new(std::size_t _bytes) {
    const std::size_t from = FailAllocationsFrom.load(std::memory_order_relaxed);
    if (from > 0 && _bytes >= from) throw std::bad_alloc();
    if (void* p = std::malloc(_bytes ? _bytes : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* _p) noexcept {
    std::free(_p);
}
void operator delete(void* _p, std::size_t) noexcept {
    std::free(_p);
}
