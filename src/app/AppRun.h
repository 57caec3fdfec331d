#pragma once
// One run of the game, in its three steps: StartUp (services, script, backend, audio, the first
// scene), RunFrames (the frame loop until the script ends, the frame limit, a quit or a signal) and
// ShutDown (the last screenshot, preferences, exit status, services put back).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"

class AppRun {
  public:
    explicit AppRun(const CommandLine& _options) : options(_options) {}
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Empty when the run can go on; otherwise the exit status of a run that stops before its first
    // frame (a bad script, an unknown scene, a backend that does not start).
    std::optional<int> StartUp();
    void RunFrames();
    // One turn of the frame loop; false when the run is over. The browser calls it once a frame.
    bool Frame();
    // The process exit status.
    int ShutDown();

  private:
    const CommandLine& options;
    float step = 0;
    int frameLimit = -1;
    int frame = 0;
    int endedBySignal = 0;
    std::chrono::steady_clock::time_point lastFrame;
    // Destroyed in reverse: the player first, the backend after the audio, as the run made them.
    PlayScript script;
    std::optional<SdlBackend> backend;
    std::optional<SdlAudio> audio;
    std::unique_ptr<ScriptPlayer> player;
};
