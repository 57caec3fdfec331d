// The cover and the level select on the built content:
//  - BM_ColdStartToCover: wall time from starting the game's process (headless, 1080 x 1920) to the
//    frame in which the cover's "Play" is up and takes a tap; the script then ends the run, so the
//    time includes the process's exit (counter exit_ms: a run that quits on its first frame, which
//    is start-up and exit alone).
//  - BM_LevelSelectFrame: one frame of the level select with its clouds, traffic and glides moving
//    and a page turn started every turn_every frames (the turn lasts 0.35 s, 21 frames), with the
//    headless software renderer (draw=1) and without any backend (draw=0: the game's own CPU cost).
// Saves go to a temporary folder that is removed at exit.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/CoverScene.h"
#include "content/GameBoot.h"
#include "content/LevelSelectScene.h"
#include "content/TransitionScene.h"
#include "game/cache/Cache.h"
#include "game/scenes/PagedScrollRect.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"

extern char** environ;

namespace {
constexpr float Step = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The game's binary beside this benchmark's.
std::string GameBinary() {
    std::error_code e;
    return (std::filesystem::read_symlink("/proc/self/exe", e).parent_path() / "dressup").string();
}

// Runs the game headless with _script; seconds from the spawn to its exit, or -1 when it failed.
double RunGame(const std::string& _script, const std::string& _dataDir) {
    const std::string bin = GameBinary();
    std::vector<std::string> args = {bin,          "--headless", "--window", "1080x1920",
                                     "--data-dir", _dataDir,     "--script", _script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_ColdStartToCover(benchmark::State& _state) {
    TempDir dir;
    const std::string toCover = dir.path + "/cover.play", quit = dir.path + "/quit.play";
    std::ofstream(toCover) << "until-object Play 20\nexpect-interactable Play\n";
    std::ofstream(quit) << "quit\n";
    double exitSeconds = 0;
    int runs = 0;
    for (auto _ : _state) {
        // Every run starts with no saves, as a first start does.
        std::filesystem::remove_all(dir.path + "/data");
        const double seconds = RunGame(toCover, dir.path + "/data");
        const double bare = RunGame(quit, dir.path + "/bare");
        if (seconds < 0 || bare < 0) {
            _state.SkipWithError("the game did not run (is it built beside the benchmark?)");
            return;
        }
        _state.SetIterationTime(seconds);
        exitSeconds += bare;
        ++runs;
    }
    _state.counters["exit_ms"] = runs ? exitSeconds / runs * 1000 : 0;
}
BENCHMARK(BM_ColdStartToCover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

bool Seen(const std::string& _scene) {
    if (SceneManager::ActiveSceneName() != _scene || SceneManager::IsChangingScene()) return false;
    for (Scene* s : SceneManager::LoadedScenes())
        if (s->Name() == "Transition") return false;
    return true;
}

void BM_LevelSelectFrame(benchmark::State& _state) {
    const bool draw = _state.range(0) != 0;
    const int turnEvery = static_cast<int>(_state.range(1));
    ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
    TempDir dir;
    DataFolder::SetPath(dir.path);
    Log::SetSink([](LogLevel, std::string_view) {});
    Engine::Reset();
    Cache::ResetForTests();
    PreferenceStore::Reset();
    Time::SetFixedFrameStep(Step);
    Random::Seed(1);
    GameData::Settings = SaveSettings::DefaultSettings();
    GameData::Settings->Tutorial = false;  // the strip as on every later visit
    GameData::Settings->Save();
    GameData::CharacterList.reset();
    SceneData::LastLevel = 0;
    std::optional<SdlBackend> backend;
    if (draw) {
        backend.emplace();
        BackendOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        if (!backend->Start(options)) {
            _state.SkipWithError("no headless renderer");
            return;
        }
        backend->SetDrawListBuilder([](DrawList& _list) { UI::BuildDrawList(_list); });
    } else {
        Engine::SetBackend(nullptr);
        Screen::SetSize(1080, 1920);
    }
    GameBoot::RegisterBootScene();
    RegisterTransitionScene();
    RegisterCoverScene();
    RegisterLevelSelectScene();
    GameBoot::Enter(SceneNames::LevelSelect, 0);
    int frames = 0;
    auto frame = [&] {
        if (backend && frames > 0) backend->Present();
        Engine::Frame(Step);
        ++frames;
    };
    for (int i = 0; i < 2000 && !Seen(SceneNames::LevelSelect); ++i) frame();
    PagedScrollRect* paged = FindFirst<PagedScrollRect>();
    if (!paged) {
        _state.SkipWithError("the level select did not come up");
        return;
    }
    for (int i = 0; i < 60; ++i) frame();
    int n = 0, direction = 1;
    for (auto _ : _state) {
        if (turnEvery > 0 && n % turnEvery == 0) {
            if (paged->navIndex + direction < 0 || paged->navIndex + direction >= paged->pages)
                direction = -direction;
            direction > 0 ? paged->MoveRight() : paged->MoveLeft();
        }
        ++n;
        frame();
    }
    _state.counters["tweens"] = Tweens::ActiveCount();
    backend.reset();
    Engine::Reset();
    Engine::SetBackend(nullptr);
}
BENCHMARK(BM_LevelSelectFrame)
    ->ArgNames({"draw", "turn_every"})
    ->Args({0, 0})
    ->Args({0, 21})
    ->Args({1, 0})
    ->Args({1, 21})
    ->Unit(benchmark::kMicrosecond);
}  // namespace
