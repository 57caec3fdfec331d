// The game's entry point: read the command line, run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/sdl/SdlMain.h"

int main(int argc, char** argv) {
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
