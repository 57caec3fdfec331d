#pragma once
// The game's command line: how tests, benchmarks and reviewers start a run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/services/Clock.h"
#include "platform/services/GalleryService.h"

struct CommandLine {
    bool headless = false;
    int width = 0, height = 0;  // 0: the backend's default
    std::string scene;          // empty: the default scene
    int level = 0;              // the job an editing scene starts with
    std::string script;
    std::optional<uint64_t> seed;
    float fixedDt = 0;  // 0: real time in a window, 1/60 s headless or scripted
    std::string dataDir;
    int frames = -1;  // -1: until the script ends or the window closes
    GalleryPermission galleryPermission = GalleryPermission::Granted;
    GalleryDialogAnswer galleryRequest = GalleryDialogAnswer::Grant;
    std::string screenshot;         // taken after the last frame
    Insets safeArea;                // pixels kept free of controls, as a phone's cut-outs do
    std::optional<DateTime> today;  // the calendar day the run takes as today (the clock keeps its time)
    bool help = false;
    bool tolerant = false;        // for random play: taps of absent controls are skipped
    bool drawEveryFrame = false;  // headless runs otherwise draw only the frames something reads

    // Empty error when the arguments (without the program name) make sense.
    static CommandLine Parse(const std::vector<std::string>& _args, std::string& _error);
    static const char* Usage();
};
