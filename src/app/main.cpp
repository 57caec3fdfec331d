// The game's entry point: read the command line, run.
#include <cstdio>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "platform/sdl/SdlMain.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures and scratch rows of a quarter megabyte and more get pages of their own, given
    // back when they go: left to itself the allocator raises this bar to the largest block freed so
    // far and keeps atlases that were let go in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const CommandLine options = CommandLine::Parse(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "dressup: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return App::Run(options);
}
