#include "app/AppRun.h"

#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Controls.h"
#include "app/ExitPaths.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "content/GameBoot.h"
#include "game/photo/PhotoAlbum.h"
#include "game/state/SceneNames.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/ContentArrival.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/sdl/DisplayLoss.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WebPlatform.h"
#include "platform/services/Application.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FilePicker.h"
#include "platform/services/GalleryService.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/ScreenCapture.h"
#include "platform/ui/UI.h"

namespace {
// Below the longest frame step time takes, so game time keeps pace with real time while quiet.
constexpr double LongestQuiet = Time::LongestFrameStep * 0.9;
// The game opens at its cover, as a player meets it.
const char* DefaultScene = SceneNames::Cover;

bool Screenshot(const std::string& _file) {
    const PicturePtr picture = ScreenCapture::Capture();
    std::string error = "no picture of the screen";
    if (!picture || !Png::Save(*picture, _file, &error)) {
        Log::Error("<<< App >>> Cannot write the screenshot " + _file + ": " + error);
        return false;
    }
    Log::Info("<<< App >>> Screenshot " + _file);
    return true;
}
// Headless, drawing costs most of a frame and nothing shows it: draw only what a screenshot or an
// end-of-frame routine (a snapshot) may read.
void DrawOnlyFramesThatAreRead(SdlBackend& _backend, const ScriptPlayer* _player) {
    _backend.SetDrawFilter([_player] {
        return (_player && _player->ScreenshotPending()) || RoutineScheduler::EndOfFrameWaiting();
    });
}
}  // namespace

std::optional<int> AppRun::StartUp() {
    SetUpServices();
    if (std::optional<int> stopped = ReadScript()) return stopped;
    App::RegisterScenes();
    const std::string first = options.scene.empty() ? DefaultScene : options.scene;
    if (!SceneManager::IsRegistered(first)) {
        std::string known;
        for (auto& n : SceneManager::RegisteredNames())
            known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
        std::fprintf(stderr, "dressup: no scene named \"%s\" (known: %s)\n", first.c_str(), known.c_str());
        return 2;
    }
    App::ReadAheadFor(first);
    if (!StartBackend()) return 1;
    StartAudio();
    SetUpPlay();
    if (GameBoot::IsGameScene(first))
        GameBoot::Enter(first, options.level);
    else
        SceneManager::LoadScene(first);
    return std::nullopt;
}

void AppRun::SetUpServices() {
    // A script or a headless run repeats exactly: fixed step and a fixed seed unless told otherwise.
    const bool repeatable = options.headless || !options.script.empty();
    step = options.fixedDt > 0 ? options.fixedDt : (repeatable ? 1.f / 60.f : 0.f);
    Time::SetFixedFrameStep(step);
    Random::Seed(options.seed
                     ? *options.seed
                     : (repeatable ? 1u
                                   : static_cast<uint64_t>(
                                         std::chrono::system_clock::now().time_since_epoch().count())));
    // Assets come from the build's content folder, wherever the game is started from.
    ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
    ::Clock::SetFixedDate(options.today);
    if (options.today) Log::Info("<<< App >>> Today is " + ::Clock::Format(*options.today, "yyyy-MM-dd"));
    GalleryService::SetPermission(options.galleryPermission);
    GalleryService::SetDialogAnswer(options.galleryRequest);
    if (!options.dataDir.empty()) {
        DataFolder::SetPath(options.dataDir);
        Log::Info("<<< App >>> Data folder " + options.dataDir);
    }
    // Left by a photo save that was killed midway.
    GalleryService::RemoveLeftovers(PhotoAlbum::AlbumName());
#if defined(__EMSCRIPTEN__)
    Application::SetUrlOpener(WebPlatform::OpenLink);
    FilePicker::SetArmer(WebPlatform::ArmFilePicker);
    ContentArrival::Install(WebPlatform::ContentStillComing);
#elif !defined(__ANDROID__)  // there the backend hands links to the system
    if (!options.headless)
        Application::SetUrlOpener([](const std::string& _url) { return Application::OpenWithDesktop(_url); });
    else  // headless runs never start a browser; tests read the links the system was handed from the log
        Application::SetUrlOpener([](const std::string& _url) {
            Log::Info("<<< App >>> The system opener received " + _url);
            return true;
        });
#endif
}

std::optional<int> AppRun::ReadScript() {
    // A malformed script stops the run before anything starts.
    if (options.script.empty()) return std::nullopt;
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dressup: cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    script = PlayScript::Parse(text.str());
    if (!script.Ok()) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine, script.error.c_str());
        return 2;
    }
    return std::nullopt;
}

bool AppRun::StartBackend() {
    // Before the backend starts, so that its own signal handling leaves these in place.
    ExitPaths::InstallSignalHandlers();
    backend.emplace();
    BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.title = Application::ProductName();
    backendOptions.safeArea = options.safeArea;
    if (!backend->Start(backendOptions)) {
        ExitPaths::RestoreSignalHandlers();
        std::fprintf(stderr, "dressup: the backend did not start\n");
        return false;
    }
    if (!options.headless) DisplayLoss::Watch(ExitPaths::OnDisplayLost);
    backend->SetDrawListBuilder([](DrawList& _list) { UI::BuildDrawList(_list); });
    backend->SetTextInputQuery([] { return Controls::TextInputWanted(); });
    return true;
}

void AppRun::StartAudio() {
    audio.emplace();
    // In a window the device is probed beside the first frames rather than before them.
    audio->Start(options.headless, !options.headless);
    AudioPlayer::SetBackend(&*audio);
    ResourceStore::RegisterAudioLoader([this](const std::string& _file) { return audio->Load(_file); });
}

void AppRun::SetUpPlay() {
    // Headless without a script has no window to close: stop after ten seconds unless told otherwise.
    frameLimit = options.frames;
    if (frameLimit < 0 && options.headless && options.script.empty()) {
        frameLimit = 600;
        Log::Info("<<< App >>> Headless without --frames or --script: running 600 frames");
    }
    if (!options.script.empty()) {
        player = std::make_unique<ScriptPlayer>(std::move(script), options.script, backend->Queue(), step);
        player->SetControlFinder([](const std::string& _name) { return Controls::Find(_name); });
        player->SetScreenshooter(Screenshot);
        player->SetTolerant(options.tolerant);
        player->SetClockedWaits(true);
        backend->SetRealInputEnabled(false);
    }
    if (options.drawEveryFrame)
        backend->SetDrawStillFrames(true);
    else if (options.headless)
        DrawOnlyFramesThatAreRead(*backend, player.get());
}

void AppRun::RunFrames() {
    while (Step()) Pace();
}

bool AppRun::Step() {
    // Between frames, so a save under way is never cut short.
    if ((endedBySignal = ExitPaths::SignalReceived()) != 0) {
        if (player) player->Interrupted("ended by signal " + std::to_string(endedBySignal));
        return false;
    }
    if (player) {
        player->BeforeFrame();
        if (player->Finished()) return false;
    }
    if (frameLimit >= 0 && frame >= frameLimit) {
        if (player) player->Interrupted("stopped after " + std::to_string(frameLimit) + " frames (--frames)");
        return false;
    }
    const auto now = FrameClock::now();
    const float real = frame > 0 ? std::chrono::duration<float>(now - frameStart).count() : 0.f;
    frameStart = now;
    if (audio) audio->Poll();
    Engine::Frame(real);
    ++frame;
    // Screenshots read the frame before it is shown.
    if (player) player->AfterFrame();
    shownNewFrame = backend->Present();
    if (Engine::QuitRequested()) {
        if (player) player->Interrupted("the game quit");
        return false;
    }
    return true;
}

void AppRun::Pace() {
    if (options.headless) return;
    // A fixed step keeps its own pace, counted from the frame's start so the wait for the display is
    // part of it. In real time a shown frame has waited for the display already (vsync), and the loop
    // never spins faster than 240 frames a second when the renderer has none; a frame with nothing new
    // to show waits for input or the display's next frame, or longer while nothing is under way.
    double period = step;
    if (step <= 0)
        period = shownNewFrame ? 1.0 / 240.0 : std::max(1.0 / 60.0, Engine::QuietSeconds(LongestQuiet));
    const double left = period - std::chrono::duration<double>(FrameClock::now() - frameStart).count();
    if (left <= 0) return;
    if (step > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    else
        backend->WaitForEvent(left);
}

int AppRun::ShutDown() {
    if (!options.screenshot.empty() && frame > 0) Screenshot(options.screenshot);
    // Volumes and the age answer survive the run even when nothing saved them since they changed.
    PreferenceStore::Save();
    backend->Present();
    int status = 0;
    if (player) {
        status = player->ExitCode();
        if (status != 0)
            std::fprintf(stderr, "%s\n", player->Message().c_str());
        else
            Log::Info("<<< App >>> Script " + options.script + " passed");
    }
    Log::Info("<<< App >>> Ran " + std::to_string(frame) + " frames, drew " +
              std::to_string(backend->FramesDrawn()));
    char textures[128];
    std::snprintf(textures, sizeof textures,
                  "<<< App >>> Textures hold %.1f MiB of pictures (at most %.1f MiB) and %.1f MiB of text",
                  static_cast<double>(backend->TextureBytes()) / (1 << 20),
                  static_cast<double>(backend->PeakTextureBytes()) / (1 << 20),
                  static_cast<double>(backend->TextTextureBytes()) / (1 << 20));
    Log::Info(textures);
    if (endedBySignal != 0) {
        Log::Info("<<< App >>> Ended cleanly on signal " + std::to_string(endedBySignal));
        status = 128 + endedBySignal;
    }
    Engine::Reset();
    AudioPlayer::SetBackend(nullptr);
    ResourceStore::RegisterAudioLoader(nullptr);
    Application::SetUrlOpener(nullptr);
    ::Clock::SetFixedDate(std::nullopt);
    ExitPaths::RestoreSignalHandlers();
    return status;
}
