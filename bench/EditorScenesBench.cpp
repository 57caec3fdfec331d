// The three editing scenes as a player meets them, on the built content:
//  - BM_EnterScene: frames and wall time from the frame in which "Transition" is requested to the
//    first frame the player sees (the loading screen gone, the editing scene active, no change
//    pending). Cold: a fresh process state, empty asset cache, entered through the boot scene as the
//    game starts. Cached: back into the running scene through "Transition" with the boot packs and the
//    level pack in the cache. Counters: frames, longest_frame_ms (the worst hitch of the loading
//    screen), lib_reads (sprite libraries read from the content folder meanwhile), cached_libs,
//    first_ms (the first entry of the run; the scene kit keeps the interface sprites it loaded for the
//    whole process, so only the first entry of a process also reads those), longest_median_ms (the
//    median over the entries of each one's longest frame), longest_cpu_ms (the same of the main
//    thread's CPU time, which leaves out the fixed step's wait for the loading thread) and
//    first_uploads (pictures the first frame the player sees still has to upload).
//  - BM_PanelAndBurstFrame: one frame with a tool's item panel open while bursts play, a new one
//    every burst_every frames (1: a burst each frame, about thirty overlapping; 30: one at a time).
// Both run with the headless software renderer at 1080 x 1920 (draw=1, with build/submit/raster
// split) and without any backend (draw=0), which leaves the game's own CPU cost apart from the
// rasterizer's; the entries also in a window of that size with the display's renderer (draw=2, where
// uploads go to the graphics driver; skipped without a display). Frames use a fixed 1/60 s step, so
// the game's own waits count as frames, not time.
// Saves and preferences go to a temporary folder that is removed at exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EditorScenes.h"
#include "content/GameBoot.h"
#include "content/TransitionScene.h"
#include "game/cache/Cache.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolFeatures.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SceneParticleFX.h"
#include "game/libraries/SpriteLibrarySource.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

namespace {
constexpr float Step = 1.f / 60.f;
constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int Level = 0;
// A scene that is not up after this many frames (over a minute of game time) counts as stuck.
constexpr int FrameLimit = 4000;
const char* const Scenes[] = {"Features", "Makeup", "Dressup"};
// The tool each scene's panel benchmark opens (a rich panel of that scene).
const char* const Tools[] = {"Hair", "Eyeshadow", "Bluza"};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point _from, Clock::time_point _to) {
    return std::chrono::duration<double>(_to - _from).count();
}

// Errors and warnings the game logs while a benchmark runs; errors go to standard error as well.
struct LogCounts {
    int warnings = 0;
    int errors = 0;
};
LogCounts& Logged() {
    static LogCounts counts;
    return counts;
}

// Sprite libraries the layers and the cache read from the content folder (the scenes' own interface
// sprites are not among them).
int& LibraryReads() {
    static int reads = 0;
    return reads;
}

Routine CountedLoadAsync(std::string _path, SpriteLibraryPtr& _result) {
    ++LibraryReads();
    auto request = ResourceStore::LoadAsync<SpriteLibrary>(_path);
    co_await Await(request);
    _result = request->asset;
}

// Once per process: the built content, a throw-away data folder (the player's saves stay untouched),
// the scenes the game registers, and the silent audio device the headless game uses.
class Session {
  public:
    static Session& Get() {
        static Session session;
        return session;
    }
    bool Ready() const { return ready; }
    const std::string& Problem() const { return problem; }

    ~Session() {
        AudioPlayer::SetBackend(nullptr);
        ResourceStore::RegisterAudioLoader(nullptr);
        SpriteLibrarySource::Install({}, {});
        std::error_code ignored;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    Session() {
        Log::SetSink([](LogLevel _level, std::string_view _message) {
            if (_level == LogLevel::Warning) ++Logged().warnings;
            if (_level == LogLevel::Error) {
                ++Logged().errors;
                std::fprintf(stderr, "[game error] %.*s\n", static_cast<int>(_message.size()),
                             _message.data());
            }
        });
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        if (!std::filesystem::exists(ResourceStore::FullPath("Packs/Level 0", ".txt"))) {
            problem =
                std::string("no built content in ") + DRESSUP_ASSET_DIR + " (configure with the assets on)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            problem = "cannot make a temporary data folder";
            return;
        }
        dataDir = pattern;
        SpriteLibrarySource::Install(
            [](const std::string& _path) {
                ++LibraryReads();
                return ResourceStore::Load<SpriteLibrary>(_path);
            },
            CountedLoadAsync);
        DataFolder::SetPath(dataDir);
        PreferenceStore::Reset();

        GameBoot::RegisterBootScene();
        RegisterTransitionScene();
        RegisterEditorScenes();

        audio.Start(true);
        AudioPlayer::SetBackend(&audio);
        ResourceStore::RegisterAudioLoader([this](const std::string& _file) { return audio.Load(_file); });
        ready = true;
    }

    bool ready = false;
    std::string problem;
    std::string dataDir;
    SdlAudio audio;
};

// No backend at all (0), the headless software renderer at phone size (1), or a window of that size
// with the display's renderer (2; needs a display, e.g. a virtual one: xvfb-run).
class Drawing {
  public:
    explicit Drawing(int _how) {
        if (_how == 0) {
            Engine::SetBackend(nullptr);
            Screen::SetSize(Width, Height);
            ok = true;
            return;
        }
        backend.emplace();
        BackendOptions options;
        options.headless = _how == 1;
        options.width = Width;
        options.height = Height;
        ok = backend->Start(options);
        if (ok) backend->SetDrawListBuilder([](DrawList& _list) { UI::BuildDrawList(_list); });
    }
    ~Drawing() {
        backend.reset();
        Engine::SetBackend(nullptr);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    bool Ok() const { return ok; }
    SdlBackend* Backend() { return backend ? &*backend : nullptr; }

    // One frame as the game's loop runs it: the previous frame shown, then the next one made.
    void Frame() {
        if (backend && frames > 0) backend->Present();
        Engine::Frame(Step);
        ++frames;
    }

  private:
    std::optional<SdlBackend> backend;
    bool ok = false;
    int frames = 0;
};

// A fresh process: no scenes, no routines, an empty asset cache, no game state.
void FreshProcess() {
    Engine::Reset();
    Cache::ResetForTests();
    LayerAtlasLoader::Loaded = true;
    GameData::Settings.reset();
    GameData::CharacterList.reset();
    GameData::CurrentCharacter.reset();
    GameData::characterIndexToOverwrite = -1;
    GameData::characterChange = false;
    GameData::Level = 0;
    SceneData::sceneToLoad = "Level Select";
    SceneData::LastLevel = 0;
    PreferenceStore::Reset();
    Time::SetFixedFrameStep(Step);
    Random::Seed(1);
    Screen::SetSize(Width, Height);
}

bool TransitionLoaded() {
    for (Scene* s : SceneManager::LoadedScenes())
        if (s->Name() == "Transition") return true;
    return false;
}

bool PlayerSees(const std::string& _scene) {
    return SceneManager::ActiveSceneName() == _scene && !SceneManager::IsChangingScene() &&
           !TransitionLoaded();
}

struct Entry {
    bool ok = false;
    int frames = 0;         // from the frame of the request to the first frame the player sees, both counted
    double seconds = 0;     // wall time of those frames
    double longest = 0;     // the longest of them (the hitch the player may notice)
    double longestCpu = 0;  // the most CPU time the main thread spent in one of them
    int libraryReads = 0;   // sprite libraries read from the content folder meanwhile
    int firstUploads = 0;   // pictures uploaded by the first frame the player sees
};

// CPU time of the calling thread. With the fixed step a frame waits for the loading thread to deliver
// what it asked for (so runs repeat exactly); a real frame would not wait, so this leaves the wait out.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> _values) {
    if (_values.empty()) return 0;
    std::sort(_values.begin(), _values.end());
    const size_t n = _values.size();
    return n % 2 ? _values[n / 2] : (_values[n / 2 - 1] + _values[n / 2]) / 2;
}

// Steps frames until the player sees _scene. With _requested the request for "Transition" was made
// before the next frame; otherwise counting starts with the frame at whose end "Transition" comes.
Entry RunUntilSeen(Drawing& _drawing, const std::string& _scene, bool _requested) {
    Entry e;
    bool counting = _requested;
    int readsBefore = LibraryReads();
    for (int i = 0; i < FrameLimit; ++i) {
        if (!counting) readsBefore = LibraryReads();
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        _drawing.Frame();
        const double spent = Seconds(start, Clock::now());
        const double cpu = ThreadSeconds() - cpuStart;
        if (!counting && SceneManager::ActiveSceneName() == "Transition") counting = true;
        if (!counting) continue;
        ++e.frames;
        e.seconds += spent;
        e.longest = std::max(e.longest, spent);
        e.longestCpu = std::max(e.longestCpu, cpu);
        if (PlayerSees(_scene)) {
            e.ok = true;
            if (SdlBackend* b = _drawing.Backend()) e.firstUploads = b->Stats().uploads;
            e.libraryReads = LibraryReads() - readsBefore;
            return e;
        }
    }
    return e;
}

// The background caching (packs, level pack) done: nothing asked of the store for a while.
void RunUntilQuiet(Drawing& _drawing) {
    int quiet = 0;
    for (int i = 0; i < FrameLimit && quiet < 30; ++i) {
        _drawing.Frame();
        quiet = ResourceStore::PendingCount() == 0 ? quiet + 1 : 0;
    }
}

// The level pack in the asset cache, as the scenes before "Dressup" leave it; false when a library of
// the pack could not be cached.
bool CacheLevelPack(Drawing& _drawing) {
    TextAssetPtr pack = ResourceStore::Load<TextAsset>("Packs/Level " + std::to_string(Level));
    if (!pack) return false;
    const std::vector<std::string> paths = Cache::SplitPackLines(pack->text);
    auto all = [&] {
        for (const std::string& p : paths)
            if (!Cache::Find(p)) return false;
        return true;
    };
    if (all()) return true;
    Cache::CacheLevel(Level);
    RunUntilQuiet(_drawing);
    return all();
}

// The game started at _scene the way a player reaches it (boot scene, then "Transition").
Entry EnterCold(Drawing& _drawing, const std::string& _scene) {
    FreshProcess();
    GameBoot::Enter(_scene, Level);
    return RunUntilSeen(_drawing, _scene, false);
}

// Back into the running scene through "Transition", as the game goes from scene to scene.
Entry EnterAgain(Drawing& _drawing, const std::string& _scene) {
    SceneData::sceneToLoad = _scene;
    SceneManager::LoadScene("Transition");
    return RunUntilSeen(_drawing, _scene, true);
}

std::string Failure(const std::string& _scene, const char* _what) {
    return "\"" + _scene + "\" " + _what + " within " + std::to_string(FrameLimit) + " frames";
}

void BM_EnterScene(benchmark::State& _state) {
    const std::string scene = Scenes[_state.range(0)];
    const bool cached = _state.range(1) != 0;
    const int how = static_cast<int>(_state.range(2));
    const bool draw = how != 0;
    Session& session = Session::Get();
    if (!session.Ready()) {
        _state.SkipWithError(session.Problem().c_str());
        return;
    }
    Drawing drawing(how);
    if (!drawing.Ok()) {
        _state.SkipWithError(how == 2 ? "no window (is there a display?)" : "headless backend did not start");
        return;
    }
    Logged() = {};
    double frames = 0, libraries = 0, longest = 0, reads = 0, first = -1, firstUploads = 0;
    std::vector<double> longests, cpus;
    for (auto _ : _state) {
        Entry e;
        if (cached) {
            // Not timed: a cold start, the background caching left to finish, the level pack cached.
            _state.PauseTiming();
            const bool up = EnterCold(drawing, scene).ok;
            if (up) RunUntilQuiet(drawing);
            const bool levelCached = up && CacheLevelPack(drawing);
            _state.ResumeTiming();
            if (!up) {
                _state.SkipWithError(Failure(scene, "never became visible").c_str());
                break;
            }
            if (!levelCached) {
                _state.SkipWithError("the level pack could not be cached");
                break;
            }
            libraries += static_cast<double>(Cache::Data.size());
            e = EnterAgain(drawing, scene);
        } else {
            e = EnterCold(drawing, scene);
        }
        if (!e.ok) {
            _state.SkipWithError(Failure(scene, "never became visible").c_str());
            break;
        }
        _state.SetIterationTime(e.seconds);
        frames += e.frames;
        reads += e.libraryReads;
        longest = std::max(longest, e.longest);
        longests.push_back(e.longest);
        cpus.push_back(e.longestCpu);
        firstUploads += e.firstUploads;
        if (first < 0) first = e.seconds;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, _state.iterations()));
    _state.counters["frames"] = frames / n;
    _state.counters["cached_libs"] = libraries / n;
    _state.counters["longest_frame_ms"] = longest * 1e3;
    _state.counters["longest_median_ms"] = Median(longests) * 1e3;
    _state.counters["longest_cpu_ms"] = Median(cpus) * 1e3;
    if (draw) _state.counters["first_uploads"] = firstUploads / n;
    _state.counters["lib_reads"] = reads / n;
    _state.counters["first_ms"] = first * 1e3;
    _state.counters["log_errors"] = Logged().errors;
    _state.counters["log_warnings"] = Logged().warnings;
    _state.SetLabel(scene + (cached ? " cached" : " cold") + (how == 2 ? " window" : ""));
    FreshProcess();
}

// Opens the named tool (the first tool when none has that name) with a tap on its toggle; returns the
// name of the tool that is on, or nothing.
std::string OpenTool(const std::string& _scene, const std::string& _tool) {
    PointerEvent tap;
    tap.position = {Width * 0.1f, Height * 0.5f};
    tap.pressPosition = tap.position;
    if (_scene == "Dressup") {
        std::vector<ToolFeatures*> tools = FindAll<ToolFeatures>();
        if (tools.empty()) return {};
        ToolFeatures* pick = tools.front();
        for (ToolFeatures* t : tools)
            if (t->Owner()->name == _tool) pick = t;
        if (!pick->toggle) return {};
        pick->toggle->OnPointerClick(tap);
        return pick->IsOn() ? pick->Owner()->name : std::string();
    }
    std::vector<ToolButtonNew*> tools = FindAll<ToolButtonNew>();
    if (tools.empty()) return {};
    ToolButtonNew* pick = tools.front();
    for (ToolButtonNew* t : tools)
        if (t->Owner()->name == _tool) pick = t;
    if (!pick->toggle) return {};
    pick->toggle->OnPointerClick(tap);
    return pick->IsOn() ? pick->Owner()->name : std::string();
}

bool PanelOpen(const std::string& _scene) {
    if (_scene == "Dressup") {
        for (ToolFeatures* t : FindAll<ToolFeatures>())
            if (t->IsOn() && t->panel && t->panel->Owner()->ShownWithParents()) return true;
        return false;
    }
    for (ToolButtonNew* t : FindAll<ToolButtonNew>())
        if (t->IsOn() && t->panel && t->panel->Owner()->ShownWithParents()) return true;
    return false;
}

// range(1): a new burst every this many frames (1: a burst each frame, so about duration / step of them
// overlap; 30: one burst playing at a time, as a player's taps make them).
void BM_PanelAndBurstFrame(benchmark::State& _state) {
    const std::string scene = Scenes[_state.range(0)];
    const int every = static_cast<int>(_state.range(1));
    const bool draw = _state.range(2) != 0;
    Session& session = Session::Get();
    if (!session.Ready()) {
        _state.SkipWithError(session.Problem().c_str());
        return;
    }
    Drawing drawing(draw ? 1 : 0);
    if (!drawing.Ok()) {
        _state.SkipWithError("headless backend did not start");
        return;
    }
    Logged() = {};
    if (!EnterCold(drawing, scene).ok) {
        _state.SkipWithError(Failure(scene, "never became visible").c_str());
        FreshProcess();
        return;
    }
    RunUntilQuiet(drawing);
    const std::string tool = OpenTool(scene, Tools[_state.range(0)]);
    if (tool.empty()) {
        _state.SkipWithError(("no tool could be switched on in \"" + scene + "\"").c_str());
        FreshProcess();
        return;
    }
    for (int i = 0; i < 90; ++i) drawing.Frame();  // the panel's opening scroll played out
    if (!PanelOpen(scene) || !SceneParticleFX::Instance) {
        _state.SkipWithError(("no open panel or no particle component in \"" + scene + "\"").c_str());
        FreshProcess();
        return;
    }
    const Vec2 at{Width * 0.5f, Height * 0.55f};
    int frame = 0;
    // Two burst lifetimes first, so the measured frames see the steady number of live particles.
    for (int i = 0; i < 60; ++i, ++frame) {
        if (frame % every == 0) SceneParticleFX::Instance->CreateParticleBurst(at, 0, 0, false);
        drawing.Frame();
    }
    double build = 0, submit = 0, raster = 0, particles = 0;
    for (auto _ : _state) {
        if (frame++ % every == 0) SceneParticleFX::Instance->CreateParticleBurst(at, 0, 0, false);
        drawing.Frame();
        if (SdlBackend* b = drawing.Backend()) {
            build += b->Times().buildSeconds;
            submit += b->Times().submitSeconds;
            raster += b->Times().rasterSeconds;
        }
        _state.PauseTiming();
        double live = 0;
        for (ParticleBurst* burst : FindAll<ParticleBurst>())
            live += static_cast<double>(burst->Owner()->ChildCount());
        particles += live;
        _state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, _state.iterations()));
    _state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    _state.counters["particles"] = particles / n;
    if (draw) {
        _state.counters["build_ms"] = build / n * 1e3;    // draw list from the scene
        _state.counters["submit_ms"] = submit / n * 1e3;  // draw list to renderer commands
        _state.counters["raster_ms"] = raster / n * 1e3;  // software rasterizer
    }
    _state.counters["log_errors"] = Logged().errors;
    _state.SetLabel(scene + " panel " + tool);
    FreshProcess();
}
}  // namespace

BENCHMARK(BM_EnterScene)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0, 2}})
    ->ArgNames({"scene", "cached", "draw"})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelAndBurstFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 30}, {1, 0}})
    ->ArgNames({"scene", "burst_every", "draw"})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
