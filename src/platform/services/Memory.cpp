#include "platform/services/Memory.h"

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
void ResetCount() {
    Requests = 0;
}
void Reset() {
    Requests = 0;
    Handlers().clear();
}
}  // namespace Memory
