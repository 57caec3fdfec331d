// A headless frame of 2,000 sprites from one atlas and 200 text labels on the software renderer:
// frames per second, texture switches per frame, and the CPU time spent making the frame (draw
// list, renderer commands) apart from the time the rasterizer spends drawing it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/assets/Picture.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
constexpr int Sprites = 2000;
constexpr int Labels = 200;

// One 1024 x 1024 atlas of 64 cells of 128 x 128, each a different colour with a soft edge.
std::vector<SpritePtr> MakeAtlas() {
    auto pic = std::make_shared<Picture>(1024, 1024);
    pic->name = "Bench Atlas";
    std::vector<SpritePtr> sprites;
    for (int cell = 0; cell < 64; ++cell) {
        const int cx = (cell % 8) * 128, cy = (cell / 8) * 128;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                uint8_t* p = pic->Row(cy + y) + static_cast<size_t>(cx + x) * 4;
                const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
                const bool inside = dx * dx + dy * dy < 60 * 60;
                p[0] = static_cast<uint8_t>(cell * 4);
                p[1] = static_cast<uint8_t>(255 - cell * 3);
                p[2] = static_cast<uint8_t>(x * 2);
                p[3] = inside ? 255 : 0;
            }
        auto s = Sprite::Create(pic, {static_cast<float>(cx), static_cast<float>(cy), 128, 128});
        s->name = "Cell " + std::to_string(cell);
        sprites.push_back(s);
    }
    return sprites;
}

// _interleaved: a label after every ten sprites (texture changes all the time); else all sprites,
// then all labels. _turned: every sprite at its own angle (the rasterizer's slow path).
void BuildScene(bool _interleaved, bool _turned) {
    static const std::vector<SpritePtr> atlas = MakeAtlas();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->Rect().Stretch();
    Random::Seed(7);
    int labels = 0;
    auto addLabel = [&] {
        SceneObject* o = SceneObject::Create("Label", root);
        o->Rect().Place({0, 0}, {Random::Range(0.f, 900.f), Random::Range(0.f, 1850.f)}, {300, 60}, {0, 0});
        Text* t = o->AddComponent<Text>();
        t->text = "Label " + std::to_string(labels++);
        t->fontSize = 32;
        t->color = Color::Black();
    };
    for (int i = 0; i < Sprites; ++i) {
        SceneObject* o = SceneObject::Create("Sprite", root);
        const float size = Random::Range(40.f, 160.f);
        o->Rect().Place({0, 0}, {Random::Range(0.f, 1080.f), Random::Range(0.f, 1920.f)}, {size, size});
        if (_turned) o->Rect().localEulerAngles.z = Random::Range(0.f, 360.f);
        Image* img = o->AddComponent<Image>();
        img->sprite = atlas[static_cast<size_t>(Random::Range(0, static_cast<int>(atlas.size())))];
        img->color = Color(1, 1, 1, Random::Range(0.5f, 1.f));
        if (_interleaved && i % 10 == 9 && labels < Labels) addLabel();
    }
    while (labels < Labels) addLabel();
}

void BM_HeadlessFrame(benchmark::State& _state) {
    const bool interleaved = _state.range(0) != 0, turned = _state.range(1) != 0;
    Log::SetQuietBelow(LogLevel::Warning);
    Engine::Reset();
    Time::SetFixedFrameStep(1.f / 60.f);
    SdlBackend backend;
    BackendOptions o;
    o.headless = true;
    if (!backend.Start(o)) {
        _state.SkipWithError("headless backend did not start");
        return;
    }
    backend.SetDrawListBuilder([](DrawList& _list) { UI::BuildDrawList(_list); });
    backend.SetDrawStillFrames(true);  // the scene stands still: time its drawing all the same
    const std::string scene =
        std::string("Bench ") + (interleaved ? "interleaved" : "grouped") + (turned ? " turned" : "");
    if (!SceneManager::IsRegistered(scene))
        SceneManager::Register(scene, [interleaved, turned](Scene&) { BuildScene(interleaved, turned); });
    SceneManager::LoadScene(scene);
    Engine::RunFrames(3);  // load, then warm the texture and line caches

    double build = 0, submit = 0, raster = 0, switches = 0, batches = 0, quads = 0, texts = 0;
    for (auto _ : _state) {
        Engine::Frame(1.f / 60.f);
        const FrameTimes& t = backend.Times();
        build += t.buildSeconds;
        submit += t.submitSeconds;
        raster += t.rasterSeconds;
        const RenderStats& s = backend.Stats();
        switches += s.textureSwitches;
        batches += s.batches;
        quads += s.quads;
        texts += s.texts;
    }
    const double n = static_cast<double>(_state.iterations());
    _state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    _state.counters["switches/frame"] = switches / n;
    _state.counters["batches/frame"] = batches / n;
    _state.counters["quads"] = quads / n;
    _state.counters["texts"] = texts / n;
    _state.counters["build_ms"] = build / n * 1e3;    // draw list from the scene
    _state.counters["submit_ms"] = submit / n * 1e3;  // draw list to renderer commands
    _state.counters["cpu_frame_ms"] = (build + submit) / n * 1e3;
    _state.counters["raster_ms"] = raster / n * 1e3;  // software rasterizer
    Engine::Reset();
}
BENCHMARK(BM_HeadlessFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"interleaved", "turned"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
