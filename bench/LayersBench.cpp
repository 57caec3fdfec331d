// Layers and cache: randomize over a full editing scene, frame-spread loads cached and not, and the
// pack routine over a long pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/cache/Cache.h"
#include "game/character/ButtonRandom.h"
#include "game/character/ButtonReset.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/libraries/SceneEmptySprite.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace {
constexpr float Step = 1.f / 60.f;

void FreshWorld() {
    Engine::Reset();
    Cache::ResetForTests();
    Time::SetFixedFrameStep(Step);
    Random::Seed(7);
    Log::SetSink([](LogLevel, std::string_view) {});
}

template <class T>
T* MakeLayer(const std::string& _name) {
    BuildScope scope;
    SceneObject* o = SceneObject::Create(_name);
    o->AddComponent<Image>();
    return o->AddComponent<T>();
}

Cache* MakeCache() {
    return SceneObject::Create("Cache")->AddComponent<Cache>();
}

// A tiny library file pair (P.json + P.png) under _root at resource path _path.
void WriteLibrary(const fs::path& _root, const std::string& _path, int _sprites) {
    const fs::path base = _root / _path;
    fs::create_directories(base.parent_path());
    Picture picture(8 * _sprites, 8);
    Png::Save(picture, base.string() + ".png");
    std::ofstream json(base.string() + ".json");
    json << R"({"type":"sprite-library","image":")" << base.filename().string()
         << R"(.png","filenameFormat":"s !!","sprites":[)";
    for (int i = 0; i < _sprites; ++i)
        json << (i ? "," : "") << R"({"name":"s )" << i << R"(","x":)" << 8 * i << R"(,"y":0,"w":8,"h":8})";
    json << "]}";
}

fs::path TempRoot(const char* _what) {
    fs::path root = fs::temp_directory_path() / (std::string("layers-bench-") + _what);
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

// Randomize over 30 registered full layers whose libraries are loaded (12 sprites each), with a
// reset button that re-checks on every change.
void BM_RandomizeThirtyLayers(benchmark::State& _state) {
    FreshWorld();
    FixtureLibraries libs;
    SceneObject::Create("Empty")->AddComponent<SceneEmptySprite>();
    auto* random = SceneObject::Create("Random")->AddComponent<ButtonRandom>();
    ButtonReset* reset = nullptr;
    {
        BuildScope scope;
        SceneObject* o = SceneObject::Create("Reset");
        o->AddComponent<Button>();
        reset = o->AddComponent<ButtonReset>();
    }
    for (int i = 0; i < 30; ++i) {
        const std::string name = "Layer " + std::to_string(i);
        libs.Add("Libraries/" + name + "/" + name + " 1", FixtureLibraries::Range(0, 12));
        auto* layer = MakeLayer<LayerAtlasFull>(name);
        layer->Initialize(0, -1);
        random->RegisterLayer(layer);
        reset->RegisterLayer(layer);
    }
    for (auto _ : _state) {
        random->Randomize();
        benchmark::ClobberMemory();
    }
    _state.counters["layers"] = 30;
    Engine::Reset();
}
BENCHMARK(BM_RandomizeThirtyLayers);

// One frame-spread library load: from the cache (finishes in the frame it starts) or from the resource
// store (a 12-sprite library file decoded on the worker, handed over on a later frame).
void BM_SlicedLoad(benchmark::State& _state) {
    const bool cached = _state.range(0) != 0;
    FreshWorld();
    const fs::path root = TempRoot("sliced");
    WriteLibrary(root, "Libraries/Eyes/Eyes 1", 12);
    const std::string previousRoot = ResourceStore::Root();
    ResourceStore::SetRoot(root.string());
    MakeCache();
    if (cached) Cache::TryAdd("Libraries/Eyes/Eyes 1", SpriteLibrarySource::Load("Libraries/Eyes/Eyes 1"));
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");
    layer->Index = 0;
    int64_t frames = 0;
    int64_t loads = 0;
    for (auto _ : _state) {
        layer->Reset();
        RoutineHandle h = layer->StartRoutine(layer->SlicedLoadLibrary());
        while (h.IsRunning()) {
            Engine::Frame(Step);
            ++frames;
        }
        ++loads;
        if (!layer->library) _state.SkipWithError("library not loaded");
    }
    _state.counters["frames/load"] = static_cast<double>(frames) / static_cast<double>(loads);
    ResourceStore::SetRoot(previousRoot);
    Engine::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_SlicedLoad)->Arg(1)->Arg(0)->ArgNames({"cached"})->Unit(benchmark::kMicrosecond);

// The pack routine over a pack of 200 library paths, from first frame to the last library cached:
// in-memory libraries (the routine's own cost) or library files through the resource store.
void BM_PackOf200(benchmark::State& _state) {
    const bool files = _state.range(0) != 0;
    FreshWorld();
    const fs::path root = TempRoot("pack");
    std::string text;
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        const std::string p = "Libraries/Pack/Item " + std::to_string(i + 1);
        paths.push_back(p);
        text += p + (i % 2 ? "\r\n" : "\n");
    }
    std::unique_ptr<FixtureLibraries> libs;
    if (files) {
        for (const auto& p : paths) WriteLibrary(root, p, 4);
    } else {
        libs = std::make_unique<FixtureLibraries>();
        for (const auto& p : paths) libs->Add(p, {1, 2, 3, 4});
    }
    const std::string previousRoot = ResourceStore::Root();
    ResourceStore::SetRoot(root.string());
    int64_t frames = 0;
    int64_t runs = 0;
    for (auto _ : _state) {
        _state.PauseTiming();
        Engine::Reset();
        Cache::ResetForTests();
        Cache* cache = MakeCache();
        auto pack = std::make_shared<TextAsset>();
        pack->text = text;
        cache->packs = {pack};
        _state.ResumeTiming();
        Cache::CacheNextPack();
        while (Cache::Data.size() < paths.size()) {
            Engine::Frame(Step);
            ++frames;
        }
        ++runs;
    }
    _state.counters["frames/pack"] = static_cast<double>(frames) / static_cast<double>(runs);
    ResourceStore::SetRoot(previousRoot);
    Engine::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_PackOf200)->Arg(0)->Arg(1)->ArgNames({"files"})->Unit(benchmark::kMillisecond);
}  // namespace
