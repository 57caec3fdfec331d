// The game's entry point: command line, the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) Random::Seed(std::strtoull(argv[++i], nullptr, 10));
        else if (a == "--fixed-dt" && i + 1 < argc) Time::SetFixedFrameStep(std::strtof(argv[++i], nullptr));
    }
    Time::SetFixedFrameStep(Time::FixedFrameStep() > 0 ? Time::FixedFrameStep() : 1.f / 60.f);
    Engine::RunFrames(frames);
    std::printf("ran %d frames headless (%.2f s of game time)\n", frames, Time::GameTime());
    return 0;
}
