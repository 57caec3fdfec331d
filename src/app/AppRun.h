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
    // One frame: script input, the frame, screenshots, the frame shown; false when the run ends.
    // A host that calls back once a display frame (a browser) calls this alone.
    bool Step();
    // Between two steps in a window: waits so frames keep their pace.
    void Pace();
    // The process exit status.
    int ShutDown();

  private:
    // The steps of StartUp: clock, seed, folders and links; the script read and checked; the window
    // or off-screen renderer; the sound; the script player and what gets drawn.
    void SetUpServices();
    std::optional<int> ReadScript();
    bool StartBackend();
    void StartAudio();
    void SetUpPlay();

    const CommandLine& options;
    float step = 0;
    int frameLimit = -1;
    int frame = 0;
    int endedBySignal = 0;
    using FrameClock = std::chrono::steady_clock;
    FrameClock::time_point frameStart;
    bool shownNewFrame = false;
    // Destroyed in reverse: the player first, the backend after the audio, as the run made them.
    PlayScript script;
    std::optional<SdlBackend> backend;
    std::optional<SdlAudio> audio;
    std::unique_ptr<ScriptPlayer> player;
};
