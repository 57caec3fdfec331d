#pragma once
// One run of the game from its command line: backend, audio, services, the first scene, the frame
// loop and, with --script, the play script. Returns the process exit status.
#include <string>

#include "app/CommandLine.h"

namespace App {
int Run(const CommandLine& _options);
// Scenes the app knows until the game's own exist (the demo scenes).
void RegisterScenes();
// Starts reading what the first scene's first frame shows, beside the backend's start.
void ReadAheadFor(const std::string& _firstScene);
}  // namespace App
