#pragma once
// Makes allocations through new fail on purpose: while FailAllocationsFrom is above zero, every one of
// at least that many bytes throws std::bad_alloc (the test binary's operator new is replaced).
#include <atomic>
#include <cstddef>

extern std::atomic<std::size_t> FailAllocationsFrom;
