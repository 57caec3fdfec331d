// The character carousel sliding while it draws the next neighbour, on the built content.
//  - BM_CarouselSlide: one slide per iteration, each one drawing a new neighbour of 30 layers (the 18
//    layers of a dressed character plus 12 more, each reading its own library). Cold: the asset
//    cache is emptied before every slide, so the neighbour's libraries come from the content folder
//    (decoded on the loader thread, handed over on the main thread). Cached: every library of every
//    character is in the asset cache. Counters: longest_frame_ms and mean_frame_ms (wall time of
//    the frames from the tap until the buttons come back), over_16ms (frames of the slides longer
//    than a 60 Hz frame), back_frames and back_ms (frames and game time from the tap until the buttons
//    come back; the slide itself takes 0.5 s), lib_reads (libraries read per slide).
//  - BM_CarouselIdleFrame: a frame of the same scene with nothing moving, for comparison.
// Runs with the headless software renderer at 1080 x 1920 (draw=1) and without any backend (draw=0),
// which leaves the game's own CPU cost apart from the rasterizer's. Frames are paced at 60 Hz as a
// phone's display paces them and advance the game by 1/60 s each; as in the game (and unlike a test
// or a scripted run with a fixed step) a frame never waits for a library being read, it takes it when
// it has arrived. The frame time counted is the frame's own work, without the wait for the next tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/CharacterCarousel.h"
#include "content/SceneKit.h"
#include "game/cache/Cache.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/libraries/SpriteLibrarySource.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"

namespace {
constexpr float Step = 1.f / 60.f;
constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int Characters = 8;
constexpr int FrameLimit = 4000;
const char* const SceneName = "Carousel Bench";
// Families with six or more libraries that the twelve further layers read.
const char* const ExtraFamilies[] = {"Hair", "Hair Back", "Eyebrows", "Nose", "Character", "Eyes"};

using Clock = std::chrono::steady_clock;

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

Ref<LayerAtlasLoaderPresent>& Carousel() {
    static Ref<LayerAtlasLoaderPresent> carousel;
    return carousel;
}

void BuildScene(Scene&) {
    using namespace Kit;
    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    AddImage(Stretched("Background", root), SpriteOf("Backgrounds/Photo Studio", "Background"));
    auto* empty = root->AddComponent<SceneEmptySprite>();
    empty->emptySprite = SpriteOf("UI/Fallback", "empty");
    empty->emptyHair = SpriteOf("UI/Fallback", "empty hair");
    CharacterCarousel::Layout layout;
    layout.finishedCharacters = true;
    LayerAtlasLoaderPresent* carousel =
        CharacterCarousel::Build(Node("Carousel Setup", nullptr), root, root, layout);
    // Twelve more layers per slot, each on a library of its own.
    for (const Ref<SceneObject>* slot :
         {&carousel->character1, &carousel->character2, &carousel->character3}) {
        SceneObject* holder = slot->Get()->Child(1);
        for (int j = 0; j < 12; ++j) {
            SceneObject* o = Stretched("Extra " + std::to_string(j + 1), holder);
            Image* img = AddImage(o, nullptr);
            img->preserveAspect = true;
            img->takesTouches = false;
            img->hideWhenEmpty = true;
            auto* layer = o->AddComponent<LayerAtlasPresent>();
            layer->canvas = img;
            layer->cache = true;
            layer->libraryCustomName = ExtraFamilies[j % 6];
        }
    }
    Carousel() = carousel;
}

// Character _k: every layer on a library that differs from her neighbours'.
std::shared_ptr<SaveCharacter> MakeCharacter(int _k) {
    auto c = std::make_shared<SaveCharacter>();
    c->Name = "Bench " + std::to_string(_k);
    auto add = [&](const char* _id, int _index, int _color) {
        c->Layers.push_back(std::make_shared<SaveLayer>(_id, _index, _color));
    };
    const int level = _k % 7;
    add("Character", _k % 8, -1);
    add("Nose", _k % 8, _k % 6);
    add("Eyes", _k % 6, _k % 6);
    add("Eyebrows", _k % 8, _k % 6);
    add("Lips", _k % 6, _k % 6);
    add("Hair", _k % 8, _k % 8);
    add("Hair Back", _k % 8, _k % 8);
    add("Blush", _k % 6, -1);
    add("Eyeshadow", (_k + 1) % 6, -1);
    add("Eyeliner", _k % 6, _k % 6);
    add("Lipstick", _k % 6, _k % 6);
    add("Bluza", level, _k % 4);
    add("Fusta", level, _k % 4);
    add("Pantaloni", level, -1);
    add("Rochie", level, -1);
    add("Shoes", level, _k % 4);
    add("Accessory", level, _k % 4);
    add("Bluza Coat", level, 4);
    // Two further layers per family, on two libraries her own layer of that family does not use.
    for (int j = 0; j < 12; ++j)
        add(("Extra " + std::to_string(j + 1)).c_str(), (_k + 1 + 2 * (j / 6)) % 6, 0);
    return c;
}

class Session {
  public:
    static Session& Get() {
        static Session session;
        return session;
    }
    bool Ready() const { return ready; }
    const std::string& Problem() const { return problem; }
    ~Session() {
        SpriteLibrarySource::Install({}, {});
        std::error_code ignored;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    Session() {
        Log::SetSink([](LogLevel _level, std::string_view _message) {
            if (_level == LogLevel::Error)
                std::fprintf(stderr, "[game error] %.*s\n", static_cast<int>(_message.size()),
                             _message.data());
        });
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        if (!std::filesystem::exists(ResourceStore::FullPath("catalog", ".json"))) {
            problem = std::string("no built content in ") + DRESSUP_ASSET_DIR;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            problem = "cannot make a temporary data folder";
            return;
        }
        dataDir = pattern;
        DataFolder::SetPath(dataDir);
        SpriteLibrarySource::Install(
            [](const std::string& _path) {
                ++LibraryReads();
                return ResourceStore::Load<SpriteLibrary>(_path);
            },
            CountedLoadAsync);
        SceneManager::Register(SceneName, BuildScene);
        ready = true;
    }
    bool ready = false;
    std::string problem;
    std::string dataDir;
};

class Drawing {
  public:
    explicit Drawing(bool _draw) {
        Screen::SetSize(Width, Height);
        if (!_draw) {
            Engine::SetBackend(nullptr);
            ok = true;
            return;
        }
        backend.emplace();
        BackendOptions options;
        options.headless = true;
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

// Every library of every character in the asset cache (read synchronously, not measured).
void CacheEverything() {
    LayerAtlasLoaderPresent* c = Carousel().Get();
    SceneObject* holder = c->character2.Get()->Child(1);
    for (const auto& character : GameData::CharacterList->BaseCharacters)
        for (LayerAtlasPresent* layer : holder->GetComponentsInChildren<LayerAtlasPresent>())
            for (const auto& saved : character->Layers)
                if (saved->ID == layer->Owner()->name) {
                    const std::string path = layer->GetLibraryPathAtIndex(saved->Index);
                    if (!Cache::Find(path))
                        if (SpriteLibraryPtr lib = ResourceStore::Load<SpriteLibrary>(path))
                            Cache::TryAdd(path, std::make_shared<SpriteAtlasWrapper>(lib));
                }
}

bool SetUpCarousel(Drawing& _drawing) {
    Engine::Reset();
    Cache::ResetForTests();
    Time::SetFixedFrameStep(0);  // the game's own mode: loads arrive when the loader thread is done
    GameData::CharacterList = std::make_shared<SaveCharacters>();
    for (int k = 0; k < Characters; ++k) GameData::CharacterList->BaseCharacters.push_back(MakeCharacter(k));
    GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    SceneData::sceneToLoad = SceneName;
    SceneManager::LoadScene(SceneName);
    _drawing.Frame();
    if (!Carousel()) return false;
    Carousel()->LoadingScreenEntrypoint();
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!LayerAtlasLoaderPresent::Loaded && Clock::now() < deadline) {
        _drawing.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // loads arrive in wall time
    }
    return LayerAtlasLoaderPresent::Loaded;
}

void BM_CarouselSlide(benchmark::State& _state) {
    const bool cached = _state.range(0) != 0;
    const bool draw = _state.range(1) != 0;
    Session& session = Session::Get();
    if (!session.Ready()) {
        _state.SkipWithError(session.Problem().c_str());
        return;
    }
    Drawing drawing(draw);
    if (!drawing.Ok() || !SetUpCarousel(drawing)) {
        _state.SkipWithError("the carousel did not come up");
        return;
    }
    if (cached) CacheEverything();
    bool leftwards = true;
    double longest = 0, total = 0, frames = 0, over = 0, reads = 0, backWall = 0;
    for (auto _ : _state) {
        LayerAtlasLoaderPresent* c = Carousel().Get();
        if (!c) {
            _state.SkipWithError("the carousel is gone");
            break;
        }
        // Turn round at the ends, so that every slide draws a neighbour.
        if (leftwards && c->Index() <= 1) leftwards = false;
        if (!leftwards && c->Index() >= Characters - 2) leftwards = true;
        if (!cached) Cache::Data.clear();
        const int readsBefore = LibraryReads();
        (leftwards ? c->left : c->right)->Invoke();
        int n = 0;
        double work = 0;
        const auto tapped = Clock::now();
        while (c->Sliding() && n < FrameLimit) {
            const auto start = Clock::now();
            drawing.Frame();
            const double spent = std::chrono::duration<double>(Clock::now() - start).count();
            work += spent;
            longest = std::max(longest, spent);
            if (spent > 1.0 / 60.0) ++over;
            ++n;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));  // the next display tick
        }
        const double untilBack = std::chrono::duration<double>(Clock::now() - tapped).count();
        _state.SetIterationTime(untilBack);
        backWall += untilBack;
        total += work;
        frames += n;
        reads += LibraryReads() - readsBefore;
    }
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, _state.iterations()));
    _state.counters["longest_frame_ms"] = longest * 1e3;
    _state.counters["mean_frame_ms"] = frames > 0 ? total / frames * 1e3 : 0;
    _state.counters["over_16ms"] = over;
    _state.counters["back_frames"] = frames / iterations;
    _state.counters["back_ms"] = backWall / iterations * 1e3;
    _state.counters["lib_reads"] = reads / iterations;
    _state.SetLabel(std::string(cached ? "cached" : "cold") + (draw ? ", drawn" : ", no drawing"));
    Engine::Reset();
    Time::SetFixedFrameStep(Step);
    Cache::ResetForTests();
    GameData::CharacterList.reset();
}
// For comparison: a frame of the same scene with nothing moving (what drawing it costs anyway).
void BM_CarouselIdleFrame(benchmark::State& _state) {
    const bool draw = _state.range(0) != 0;
    Session& session = Session::Get();
    if (!session.Ready()) {
        _state.SkipWithError(session.Problem().c_str());
        return;
    }
    Drawing drawing(draw);
    if (!drawing.Ok() || !SetUpCarousel(drawing)) {
        _state.SkipWithError("the carousel did not come up");
        return;
    }
    for (auto _ : _state) drawing.Frame();
    _state.SetLabel(draw ? "drawn" : "no drawing");
    Engine::Reset();
    Time::SetFixedFrameStep(Step);
    Cache::ResetForTests();
    GameData::CharacterList.reset();
}
BENCHMARK(BM_CarouselIdleFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CarouselSlide)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"cached", "draw"})
    ->UseManualTime()
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);
}  // namespace
