// Photos at full phone size (1080 x 1920): the frames and time from a tap on the camera until the
// preview is on the screen; the PNG encode of one photo with its character chunk; and the longest
// main-thread frame while a photo is being saved (the encode runs on a worker).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "content/PhotoScenes.h"
#include "content/SceneKit.h"
#include "game/photo/ButtonSnapshot.h"
#include "game/photo/MenuPhoto.h"
#include "game/photo/PhotoExport.h"
#include "game/state/GameData.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/GalleryService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"

namespace {
using Clock = std::chrono::steady_clock;

// A picture like a photo of the studio: soft gradients with fine detail, which is what a PNG encoder
// finds hard (flat colour would flatter it).
PicturePtr PhotoLike() {
    auto p = std::make_shared<Picture>(1080, 1920, PixelFormat::RGB24);
    uint32_t noise = 12345;
    for (int y = 0; y < p->height; ++y) {
        uint8_t* row = p->Row(y);
        for (int x = 0; x < p->width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 29);
            row[x * 3 + 0] = static_cast<uint8_t>((x / 5 + n) & 0xff);
            row[x * 3 + 1] = static_cast<uint8_t>((y / 8 + n) & 0xff);
            row[x * 3 + 2] = static_cast<uint8_t>(((x + y) / 11) & 0xff);
        }
    }
    return p;
}

SaveCharacter Her() {
    SaveCharacter c;
    c.Name = "Ana";
    c.Level = 3;
    for (const char* id : {"Hair Back", "Character",  "Blush", "Eyeshadow", "Eyes",      "Eyeliner",
                           "Eyebrows",  "Nose",       "Lips",  "Lipstick",  "Skin Tone", "Eye Color",
                           "Lip Color", "Hair Color", "Shoes", "Pantaloni", "Fusta",     "Bluza",
                           "Rochie",    "Bluza Coat", "Hair",  "Accessory"})
        c.Layers.push_back(std::make_shared<SaveLayer>(id, 3, 2));
    return c;
}

struct Headless {
    SdlBackend backend;
    bool ok = false;
    Headless() {
        Log::SetQuietBelow(LogLevel::Warning);
        Engine::Reset();
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        Time::SetFixedFrameStep(1.f / 60.f);
        BackendOptions o;
        o.headless = true;  // 1080 x 1920
        ok = backend.Start(o);
        backend.SetDrawListBuilder([](DrawList& _list) { UI::BuildDrawList(_list); });
        backend.SetDrawStillFrames(true);  // every frame costs its drawing, as on a screen that moves
    }
    ~Headless() { Engine::Reset(); }
};

// A studio-like screen: a full-screen picture under the camera control with the game's preview.
ButtonSnapshot* BuildScreen() {
    static const PicturePtr backdrop = PhotoLike();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->Rect().Stretch();
    SceneObject* bg = SceneObject::Create("Background", root);
    bg->Rect().Stretch();
    // The astronaut's workplace, as in a real photo; the detailed stand-in when the art is not built.
    SpritePtr art = Kit::SpriteOf("Backgrounds/Level 3", "Background");
    bg->AddComponent<Image>()->sprite = art ? art : Sprite::Create(backdrop, {0, 0, 1080, 1920});
    return PhotoContent::AddSnapshotButton(root, {0.5f, 0}, {0, 150});
}

void BM_SnapshotToPreview(benchmark::State& _state) {
    Headless h;
    if (!h.ok) {
        _state.SkipWithError("headless backend did not start");
        return;
    }
    if (!SceneManager::IsRegistered("Bench Snapshot"))
        SceneManager::Register("Bench Snapshot", [](Scene&) { BuildScreen(); });
    SceneManager::LoadScene("Bench Snapshot");
    Engine::RunFrames(3);
    double frames = 0, seconds = 0;
    for (auto _ : _state) {
        ButtonSnapshot* snap = FindFirst<ButtonSnapshot>();
        const auto start = Clock::now();
        snap->Snapshot();
        int n = 0;
        // Shown: the preview exists and one frame has drawn it.
        while (!FindFirst<MenuPhoto>() && n < 10) {
            Engine::Frame(1.f / 60.f);
            ++n;
        }
        Engine::Frame(1.f / 60.f);
        ++n;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        frames += n;
        _state.PauseTiming();
        for (MenuPhoto* m : FindAll<MenuPhoto>()) SceneObject::Destroy(m->Owner());
        Engine::Frame(1.f / 60.f);
        _state.ResumeTiming();
    }
    _state.counters["frames"] = frames / static_cast<double>(_state.iterations());
    _state.counters["ms"] = seconds / static_cast<double>(_state.iterations()) * 1e3;
}
BENCHMARK(BM_SnapshotToPreview)->Unit(benchmark::kMillisecond)->Iterations(10);

// _state.range(0): 0 a captured frame of the game's art, 1 the detailed stand-in (the hard case).
void BM_EncodeWithCharacter(benchmark::State& _state) {
    PicturePtr photo;
    if (_state.range(0) == 0) {
        Headless h;
        if (!SceneManager::IsRegistered("Bench Snapshot"))
            SceneManager::Register("Bench Snapshot", [](Scene&) { BuildScreen(); });
        SceneManager::LoadScene("Bench Snapshot");
        Engine::RunFrames(3);
        FindFirst<ButtonSnapshot>()->Snapshot();
        Engine::RunFrames(1);
        photo = FindFirst<ButtonSnapshot>()->texture;
    } else {
        photo = PhotoLike();
    }
    const SaveCharacter her = Her();
    size_t bytes = 0;
    for (auto _ : _state) {
        std::vector<uint8_t> png = PhotoExport::Encode(*photo, &her);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    _state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    _state.counters["width"] = photo ? photo->width : 0;
}
BENCHMARK(BM_EncodeWithCharacter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The encoder's settings on both kinds of picture: range(0) the picture as above, range(1) the zlib
// level, range(2) the libpng filter flags (8 none, 16 sub, 32 up, 64 average, 128 Paeth, 248 all).
void BM_EncodeSettings(benchmark::State& _state) {
    static PicturePtr art, detailed;
    if (!art) {
        Headless h;
        if (!SceneManager::IsRegistered("Bench Snapshot"))
            SceneManager::Register("Bench Snapshot", [](Scene&) { BuildScreen(); });
        SceneManager::LoadScene("Bench Snapshot");
        Engine::RunFrames(3);
        FindFirst<ButtonSnapshot>()->Snapshot();
        Engine::RunFrames(1);
        art = FindFirst<ButtonSnapshot>()->texture;
        detailed = PhotoLike();
    }
    const Picture& photo = _state.range(0) == 0 ? *art : *detailed;
    Png::EncodeOptions options;
    options.level = static_cast<int>(_state.range(1));
    options.filters = static_cast<int>(_state.range(2));
    size_t bytes = 0;
    for (auto _ : _state) {
        std::vector<uint8_t> png;
        Png::Encode(photo, png, options);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    _state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_EncodeSettings)
    ->ArgsProduct({{0, 1}, {1, 2, 3, 6}, {8, 16, 32, 248}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// From the save until the photo is on disk, frame by frame: the longest frame is what the player feels.
void BM_SaveWhilePlaying(benchmark::State& _state) {
    Headless h;
    if (!h.ok) {
        _state.SkipWithError("headless backend did not start");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "dressup-bench-photos";
    GalleryService::SetPicturesFolder(folder.string());
    GalleryService::SetPermission(GalleryPermission::Granted);
    if (!SceneManager::IsRegistered("Bench Snapshot"))
        SceneManager::Register("Bench Snapshot", [](Scene&) { BuildScreen(); });
    SceneManager::LoadScene("Bench Snapshot");
    Engine::RunFrames(3);
    const PicturePtr photo = PhotoLike();
    const auto her = std::make_shared<SaveCharacter>(Her());
    // The same screen without a save, for comparison.
    double calm = 0;
    std::vector<double> calmFrames, saveFrames;  // medians show what the save adds beside the noise
    for (int i = 0; i < 60; ++i) {
        const auto f0 = Clock::now();
        Engine::Frame(1.f / 60.f);
        calmFrames.push_back(std::chrono::duration<double>(Clock::now() - f0).count());
        calm = std::max(calm, calmFrames.back());
    }
    double longest = 0, total = 0, frames = 0, finishing = 0;
    for (auto _ : _state) {
        bool done = false;
        const auto start = Clock::now();
        PhotoExport::Save(photo, her, "Pictures/Bench", "bench.png",
                          [&](bool, const std::string&) { done = true; });
        while (!done) {
            const auto f0 = Clock::now();
            Engine::Frame(1.f / 60.f);
            const double took = std::chrono::duration<double>(Clock::now() - f0).count();
            longest = std::max(longest, took);
            saveFrames.push_back(took);
            if (done) finishing += took;  // the frame that hears the photo is on disk
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a 60 Hz frame
        }
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    GalleryService::SetPicturesFolder("");
    _state.counters["longest_frame_ms"] = longest * 1e3;
    _state.counters["longest_frame_without_save_ms"] = calm * 1e3;
    const auto median = [](std::vector<double> _v) {
        if (_v.empty()) return 0.0;
        std::nth_element(_v.begin(), _v.begin() + static_cast<long>(_v.size() / 2), _v.end());
        return _v[_v.size() / 2];
    };
    _state.counters["median_frame_ms"] = median(saveFrames) * 1e3;
    _state.counters["median_frame_without_save_ms"] = median(calmFrames) * 1e3;
    _state.counters["finishing_frame_ms"] = finishing / static_cast<double>(_state.iterations()) * 1e3;
    _state.counters["frames_until_written"] = frames / static_cast<double>(_state.iterations());
    _state.counters["ms_until_written"] = total / static_cast<double>(_state.iterations()) * 1e3;
}
BENCHMARK(BM_SaveWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(5);

// A scene left right after Save: how long its first read (a workplace backdrop, read on the worker
// as a scene load reads its pictures) takes from the tap until it is in. range(0): 0 no save before
// it, 1 a photo saved in the same frame.
void BM_LoadRightAfterSave(benchmark::State& _state) {
    Headless h;
    if (!h.ok) {
        _state.SkipWithError("headless backend did not start");
        return;
    }
    // As on a phone: deliveries come when the worker is done, not at the next step of a script.
    Time::SetFixedFrameStep(0);
    const auto folder = std::filesystem::temp_directory_path() / "dressup-bench-photos-load";
    GalleryService::SetPicturesFolder(folder.string());
    GalleryService::SetPermission(GalleryPermission::Granted);
    const PicturePtr photo = PhotoLike();
    const auto her = std::make_shared<SaveCharacter>(Her());
    const bool save = _state.range(0) == 1;
    double loads = 0, writes = 0;
    for (auto _ : _state) {
        bool written = !save;
        const auto start = Clock::now();
        if (save)
            PhotoExport::Save(photo, her, "Pictures/Bench", "bench.png",
                              [&](bool, const std::string&) { written = true; });
        auto request = ResourceStore::LoadAsync<SpriteLibrary>("Backgrounds/Level 3");
        double loaded = 0;
        while (!request->isDone || !written) {
            Engine::Frame(1.f / 60.f);
            if (request->isDone && loaded == 0)
                loaded = std::chrono::duration<double>(Clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        loads += loaded;
        writes += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    GalleryService::SetPicturesFolder("");
    _state.counters["load_ms"] = loads / static_cast<double>(_state.iterations()) * 1e3;
    if (save) _state.counters["save_and_load_ms"] = writes / static_cast<double>(_state.iterations()) * 1e3;
}
BENCHMARK(BM_LoadRightAfterSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);
}  // namespace
