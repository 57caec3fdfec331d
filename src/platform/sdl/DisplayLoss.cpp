#include "platform/sdl/DisplayLoss.h"

#include <cstdio>
#include <cstdlib>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/core/Log.h"

namespace {
std::function<void()>& OnLost() {
    static std::function<void()> onLost;
    return onLost;
}

[[maybe_unused]] int ConnectionLost(void*) {
    Log::Error("<<< Backend >>> The display server went away; ending the game");
    if (OnLost()) OnLost()();
    std::fflush(stdout);
    std::fflush(stderr);
    // Returning would let the X library end the process itself, mid-frame.
    std::_Exit(1);
}
}  // namespace

namespace DisplayLoss {
void Watch(std::function<void()> _onLost) {
    OnLost() = std::move(_onLost);
#if defined(__linux__) && !defined(__ANDROID__)
    // Only the copy already loaded for the window counts; nothing is loaded here.
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetIOErrorHandler"));
    if (set) set(&ConnectionLost);
    ::dlclose(x11);  // the window's own reference keeps it loaded
#endif
}
}  // namespace DisplayLoss
