#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Picture.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Screen.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFont.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Memory.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "support/TestWorld.h"

namespace {
// An axis-aligned quad covering _screen; without a picture a flat colour.
void AddRect(DrawList& _list, Rect _screen, Color _color, const Picture* _picture = nullptr,
             Rect _source = {}) {
    const Vec2 corners[4] = {_screen.Min(),
                             {_screen.x + _screen.width, _screen.y},
                             _screen.Max(),
                             {_screen.x, _screen.y + _screen.height}};
    _list.AddQuad(_picture, _source, corners, _color);
}
// The headless backend drawing a hand-made draw list, read back through the screen capture.
class SdlBackendTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        BackendOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 100;
        ASSERT_TRUE(backend.Start(o));
        backend.SetClearColor(Color::Black());
        backend.SetDrawListBuilder([this](DrawList& _list) {
            if (draw) draw(_list);
        });
    }
    // The pixel at (x, y) from the top-left corner of a capture.
    static std::array<int, 3> At(const Picture& _p, int _x, int _y) {
        const uint8_t* px = _p.Row(_y) + _x * 3;
        return {px[0], px[1], px[2]};
    }
    SdlBackend backend;
    std::function<void(DrawList&)> draw;
};

TEST_F(SdlBackendTest, CaptureIsTheScreensSizeInRgbWithYUpDrawing) {
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 100);
    // A red quad in the bottom-left quarter (y up), a flat blue one top-right.
    auto red = std::make_shared<Picture>(2, 2);
    for (size_t i = 0; i < red->pixels.size(); i += 4) red->pixels[i] = red->pixels[i + 3] = 255;
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 50}, Color::White(), red.get(), {0, 0, 2, 2});
        AddRect(_l, {100, 50, 100, 50}, Color(0, 0, 1, 1));
    };
    Frames(1);
    const PicturePtr shot = ScreenCapture::Capture();
    ASSERT_EQ(shot->width, 200);
    ASSERT_EQ(shot->height, 100);
    EXPECT_EQ(shot->format, PixelFormat::RGB24);
    EXPECT_EQ(shot->pixels.size(), 200u * 100u * 3u);
    EXPECT_EQ(At(*shot, 10, 90), (std::array<int, 3>{255, 0, 0}));   // bottom-left
    EXPECT_EQ(At(*shot, 190, 10), (std::array<int, 3>{0, 0, 255}));  // top-right
    EXPECT_EQ(At(*shot, 10, 10), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(SdlBackendTest, APhonesActivityEventsAndTheDesktopWindowsReachTheLifecycle) {
    TempFolder data;
    const std::string previous = DataFolder::Path();
    DataFolder::SetPath(data.Path());
    Memory::Reset();
    auto send = [&](Uint32 _type, Uint8 _window = 0) {
        SDL_Event e{};
        e.type = _type;
        e.window.event = _window;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(1);
    };
    // Each change of state says so once in the log.
    auto changes = [&] {
        return std::make_pair(LogCount("<<< App >>> In the background"),
                              LogCount("<<< App >>> Back in the foreground"));
    };
    send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(changes(), std::make_pair(1, 0));
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(changes(), std::make_pair(1, 1));
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(changes(), std::make_pair(2, 1));
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(changes(), std::make_pair(2, 2));
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(changes(), std::make_pair(3, 2));
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(changes(), std::make_pair(3, 3));
    send(SDL_APP_LOWMEMORY);
    EXPECT_EQ(Memory::ReclaimRequests(), 1);
    // A play script drives the app alone: the real window's events are not its events.
    backend.SetRealInputEnabled(false);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(changes(), std::make_pair(3, 3));
    Memory::Reset();
    DataFolder::SetPath(previous);
}

TEST_F(SdlBackendTest, ChangedPicturesAreUploadedAgainAndTintsApply) {
    auto pic = std::make_shared<Picture>(1, 1);
    pic->pixels = {255, 255, 255, 255};
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 200, 100}, Color(1, 0.5f, 0, 1), pic.get(), {0, 0, 1, 1});
    };
    Frames(1);
    EXPECT_EQ(At(*ScreenCapture::Capture(), 100, 50), (std::array<int, 3>{255, 128, 0}));
    pic->pixels = {0, 255, 0, 255};
    pic->MarkChanged();
    Frames(1);
    EXPECT_EQ(backend.Stats().uploads, 1);
    EXPECT_EQ(At(*ScreenCapture::Capture(), 100, 50), (std::array<int, 3>{0, 128, 0}));
    backend.SetDrawStillFrames(true);
    Frames(1);
    EXPECT_EQ(backend.Stats().uploads, 0);  // unchanged: the texture is reused
}

// A still screen costs no drawing: a frame is drawn only when its pixels would differ from the last
// one drawn, and what a capture reads stays right either way.
TEST_F(SdlBackendTest, AFrameIsDrawnOnlyWhenItsPixelsWouldChange) {
    auto pic = std::make_shared<Picture>(1, 1);
    pic->pixels = {255, 255, 255, 255};
    struct Case {
        const char* what;
        std::function<void(DrawList&)> next;  // drawn after the base frame
        bool drawn;
    };
    const auto base = [&](DrawList& _l, float _x, Color _color) {
        AddRect(_l, Rect{_x, 0, 100, 100}, _color, pic.get(), {0, 0, 1, 1});
        _l.AddText("Hi", 20, {150, 90}, Color::White());
    };
    const Color tint(1, 0.5f, 0, 1);
    const Vec2 turned[4] = {{10.1f, 0}, {110, 5}, {105, 100}, {5, 95}};
    const Case cases[] = {
        {"the same list", [&](DrawList& _l) { base(_l, 0, tint); }, false},
        {"moved less than half a pixel", [&](DrawList& _l) { base(_l, 0.3f, tint); }, false},
        {"a tint change below one step", [&](DrawList& _l) { base(_l, 0, Color(1, 0.5f + 0.0005f, 0, 1)); },
         false},
        {"moved a pixel", [&](DrawList& _l) { base(_l, 1, tint); }, true},
        {"a tint one step off", [&](DrawList& _l) { base(_l, 0, Color(1, 0.5f + 1.f / 255, 0, 1)); }, true},
        {"another text",
         [&](DrawList& _l) {
             AddRect(_l, Rect{0, 0, 100, 100}, tint, pic.get(), {0, 0, 1, 1});
             _l.AddText("Ho", 20, {150, 90}, Color::White());
         },
         true},
        {"a clip",
         [&](DrawList& _l) {
             _l.PushClip({0, 0, 50, 100});
             base(_l, 0, tint);
             _l.PopClip();
         },
         true},
        {"a turned quad moved a little",
         [&](DrawList& _l) {
             base(_l, 0, tint);
             _l.AddQuad(nullptr, {}, turned, Color::White());
         },
         true},
        {"the picture's pixels changed",
         [&](DrawList& _l) {
             pic->MarkChanged();
             base(_l, 0, tint);
         },
         true},
    };
    for (const Case& c : cases) {
        draw = [&](DrawList& _l) { base(_l, 0, tint); };
        backend.SetClearColor(Color::Black());  // forgets the last frame: the base is drawn
        Frames(1);
        const int64_t before = backend.FramesDrawn();
        draw = c.next;
        Frames(1);
        EXPECT_EQ(backend.FramesDrawn() - before, c.drawn ? 1 : 0) << c.what;
    }
    // Skipped or not, a capture reads the screen as it stands.
    draw = [&](DrawList& _l) { base(_l, 0, tint); };
    Frames(2);
    EXPECT_EQ(At(*ScreenCapture::Capture(), 50, 50), (std::array<int, 3>{255, 128, 0}));
}

// Pixels the screen may have lost (a window exposed again, the renderer's targets or device reset)
// are drawn whole again on the next frame, whatever changed since.
TEST_F(SdlBackendTest, AfterTheScreensPixelsAreLostTheNextFrameIsDrawnWhole) {
    float x = 0;
    draw = [&](DrawList& _l) { AddRect(_l, Rect{x, 0, 20, 20}, Color::White()); };
    Frames(1);
    x = 5;
    Frames(1);
    EXPECT_LT(backend.Stats().pixels, 200 * 100 / 4);  // a small change: a small area
    for (Uint32 type :
         {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}, Uint32{SDL_WINDOWEVENT}}) {
        SDL_Event e{};
        e.type = type;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const int64_t before = backend.FramesDrawn();
        Frames(1);
        EXPECT_EQ(backend.FramesDrawn() - before, 1) << type;
        EXPECT_EQ(backend.Stats().pixels, 200 * 100) << type;
    }
    EXPECT_EQ(At(*ScreenCapture::Capture(), 10, 90), (std::array<int, 3>{255, 255, 255}));
}

// A sprite atlas's pixels go once its texture holds them, and the texture stays while the picture
// lives, however long it is not drawn; a picture the game may read keeps its pixels.
TEST_F(SdlBackendTest, AnAtlasLetsItsPixelsGoOnceItsTextureHoldsThem) {
    auto atlas = std::make_shared<Picture>(1, 1);
    atlas->pixels = {0, 0, 255, 255};
    atlas->uploadOnly = true;
    auto drawnOn = std::make_shared<Picture>(1, 1);  // a picture the game may still read
    drawnOn->pixels = {255, 0, 0, 255};
    bool both = true;
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 100}, Color::White(), atlas.get(), {0, 0, 1, 1});
        if (both) AddRect(_l, Rect{100, 0, 100, 100}, Color::White(), drawnOn.get(), {0, 0, 1, 1});
    };
    Frames(1);
    EXPECT_TRUE(atlas->PixelsReleased());
    EXPECT_TRUE(atlas->pixels.empty());
    EXPECT_FALSE(drawnOn->PixelsReleased());
    EXPECT_EQ(drawnOn->pixels.size(), 4u);
    // Long unseen, then back: drawn from the texture it kept.
    draw = [&](DrawList& _l) { AddRect(_l, Rect{0, 0, 1, 1}, Color::White()); };
    for (int i = 0; i < 320; ++i) {
        backend.SetClearColor(Color::Black());  // every frame drawn, so unused textures are looked at
        Frames(1);
    }
    both = false;
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 100}, Color::White(), atlas.get(), {0, 0, 1, 1});
    };
    Frames(1);
    EXPECT_EQ(At(*ScreenCapture::Capture(), 50, 50), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(backend.Stats().uploads, 0);
}

// A reset display device takes every texture with it. An atlas whose pixels went once uploaded is
// read again from its file and drawn as before; one whose file is gone meanwhile is left out, said
// once in the log, and the rest of the frame is drawn.
TEST_F(SdlBackendTest, AfterALostDeviceAtlasesAreReadAgainFromTheirFiles) {
    TempFolder assets;
    const std::string previousRoot = ResourceStore::Root();
    ResourceStore::SetRoot(assets.Path());
    // Two sprites side by side: red on the left, blue on the right (the other atlas's blue is a shade
    // apart, so the two files do not share one picture).
    auto writeAtlas = [&](const std::string& _name, uint8_t _blue) {
        Picture art(2, 1);
        art.pixels = {255, 0, 0, 255, 0, 0, _blue, 255};
        std::vector<uint8_t> png;
        ASSERT_TRUE(Png::Encode(art, png));
        assets.Write(_name + ".png", std::string(png.begin(), png.end()));
        assets.Write(_name + ".json",
                     R"({"type": "sprite-library", "image": ")" + _name +
                         R"(.png", "sprites": [{"name": "all", "x": 0, "y": 0, "w": 2, "h": 1}]})");
    };
    writeAtlas("kept", 255);
    writeAtlas("gone", 254);
    SpriteAtlasPtr kept = ResourceStore::Load<SpriteAtlas>("kept");
    SpriteAtlasPtr gone = ResourceStore::Load<SpriteAtlas>("gone");
    ASSERT_TRUE(kept && gone);
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 50}, Color::White(), kept->picture.get(), {0, 0, 2, 1});
        AddRect(_l, Rect{0, 50, 100, 50}, Color::White(), gone->picture.get(), {0, 0, 2, 1});
        AddRect(_l, Rect{150, 0, 50, 100}, Color(0, 1, 0, 1));
    };
    Frames(1);
    ASSERT_TRUE(kept->picture->PixelsReleased() && gone->picture->PixelsReleased());
    std::filesystem::remove(assets.File("gone.png"));

    for (int reset = 0; reset < 2; ++reset) {
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(2);
        const PicturePtr shot = ScreenCapture::Capture();
        EXPECT_EQ(At(*shot, 20, 75), (std::array<int, 3>{255, 0, 0})) << "reset " << reset;
        EXPECT_EQ(At(*shot, 80, 75), (std::array<int, 3>{0, 0, 255})) << "reset " << reset;
        EXPECT_EQ(At(*shot, 50, 25), (std::array<int, 3>{0, 0, 0})) << "reset " << reset;
        EXPECT_EQ(At(*shot, 175, 50), (std::array<int, 3>{0, 255, 0})) << "reset " << reset;
        EXPECT_TRUE(kept->picture->PixelsReleased());  // let go again once uploaded
        EXPECT_EQ(LogCount("cannot read \"gone\" again"), reset + 1);
    }
    EXPECT_EQ(backend.TextureBytes(), 2u * 4u);  // the kept atlas alone
    ResourceStore::SetRoot(previousRoot);
}

// What a hidden canvas will show is uploaded after the frames before it, a band of rows at a time,
// so the first frame that draws it uploads nothing. A picture drawn before its turn, changed since
// or gone meanwhile is still drawn right.
TEST_F(SdlBackendTest, PicturesToComeAreUploadedAheadInBands) {
    auto filled = [](int _size, std::array<uint8_t, 4> _rgba) {
        auto p = std::make_shared<Picture>(_size, _size);
        for (size_t i = 0; i < p->pixels.size(); ++i) p->pixels[i] = _rgba[i % 4];
        return p;
    };
    PicturePtr big = filled(512, {0, 0, 255, 255});  // a megabyte: four bands
    big->uploadOnly = true;
    PicturePtr early = filled(1, {0, 255, 0, 255}), changed = filled(1, {255, 255, 255, 255}),
               gone = filled(1, {255, 0, 0, 255});
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Canvas>()->SetEnabled(false);
    Image* last = nullptr;
    for (const PicturePtr& p : {big, early, changed, gone}) {
        SceneObject* o = SceneObject::Create("image", hidden);
        o->Rect().Place({0, 0}, {0, 0}, {10, 10}, {0, 0});
        last = o->AddComponent<Image>();
        last->sprite = Sprite::Create(p, {0, 0, static_cast<float>(p->width), static_cast<float>(p->height)});
    }
    UI::UploadAhead(hidden);
    UI::UploadAhead(hidden);  // queued once
    last->sprite.reset();
    gone.reset();
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 100}, Color::White(), early.get(), {0, 0, 1, 1});
    };
    Frames(1);
    EXPECT_EQ(backend.Stats().uploads, 1);  // drawn before its turn: uploaded whole as drawn
    // The rest over as many frames as the budget takes (one here unless the machine is very busy).
    int finished = backend.Stats().uploadedAhead, bands = backend.Stats().bandsAhead;
    // Until both are in: on a busy machine the budget can end a frame between the two.
    for (int i = 0; i < 20 && (!big->PixelsReleased() || finished < 2); ++i) {
        Frames(1);
        finished += backend.Stats().uploadedAhead;
        bands += backend.Stats().bandsAhead;
    }
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(bands, 4 + 1);
    EXPECT_TRUE(big->PixelsReleased());
    changed->pixels = {0, 0, 0, 255};
    changed->MarkChanged();
    draw = [&](DrawList& _l) {
        AddRect(_l, Rect{0, 0, 100, 100}, Color::White(), big.get(), {0, 0, 512, 512});
        AddRect(_l, Rect{100, 0, 100, 100}, Color::White(), changed.get(), {0, 0, 1, 1});
        AddRect(_l, Rect{100, 0, 50, 50}, Color::White(), early.get(), {0, 0, 1, 1});
    };
    Frames(1);
    EXPECT_EQ(backend.Stats().uploads, 1);  // only the changed one
    const PicturePtr shot = ScreenCapture::Capture();
    EXPECT_EQ(At(*shot, 50, 50), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(At(*shot, 175, 25), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(At(*shot, 125, 75), (std::array<int, 3>{0, 255, 0}));
}

// However small the budget, every call uploads a band, and a texture half made stays through the
// frames' clean-ups until it is whole.
TEST(SdlRendererTest, AHalfMadeTextureStaysUntilItsLastBand) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(sdl);
    {
        SdlRenderer renderer(sdl, nullptr);
        auto big = std::make_shared<Picture>(512, 512);  // four bands
        big->uploadOnly = true;
        DrawList list;
        AddRect(list, Rect{0, 0, 64, 64}, Color::White(), big.get(), {0, 0, 512, 512});
        renderer.Prepare(list);
        int calls = 0;
        bool done = false;
        while (!done && calls < 20) {
            done = renderer.UploadAhead(0);
            renderer.EvictUnused(0);
            ++calls;
        }
        EXPECT_EQ(calls, 4);
        EXPECT_TRUE(big->PixelsReleased());
        renderer.Execute(list, 64);
        EXPECT_EQ(renderer.Stats().uploads, 0);
        EXPECT_EQ(renderer.TextureCount(), 1u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(SdlBackendTest, ClipsCutQuadsAndQuadsOfOneTextureShareABatch) {
    draw = [&](DrawList& _l) {
        _l.PushClip({0, 0, 50, 100});
        AddRect(_l, {0, 0, 200, 100}, Color::White());
        _l.PopClip();
        AddRect(_l, {150, 0, 10, 10}, Color(0, 1, 0, 1));
        AddRect(_l, {170, 0, 10, 10}, Color(0, 1, 0, 1));
    };
    Frames(1);
    const PicturePtr shot = ScreenCapture::Capture();
    EXPECT_EQ(At(*shot, 49, 50), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(At(*shot, 50, 50), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(At(*shot, 155, 95), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(backend.Stats().quads, 3);
    EXPECT_EQ(backend.Stats().batches, 2);  // the clip change splits; the two green quads go together
}

TEST_F(SdlBackendTest, TextDrawsInTheLineBoxWithTheInstalledFont) {
    ASSERT_TRUE(backend.Font().IsOpen());
    EXPECT_EQ(&FontProvider::Current(), &backend.Font());
    EXPECT_GT(backend.Font().TextWidth("Hello", 40), backend.Font().TextWidth("Hi", 40));
    draw = [&](DrawList& _l) { _l.AddText("Hello", 40, {10, 90}, Color::White()); };
    Frames(1);
    const PicturePtr shot = ScreenCapture::Capture();
    int lit = 0, outside = 0;
    const int lineBottom = 10 + static_cast<int>(backend.Font().LineHeight(40));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(*shot, x, y)[0] > 128) (y >= 10 && y < lineBottom && x >= 10 ? lit : outside)++;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(backend.Font().CachedLines(), 1u);
}
}  // namespace

namespace {
TEST_F(SdlBackendTest, LinesShareOnePageThatStartsOverWhenFull) {
    // Alone, a label looks like this...
    draw = [&](DrawList& _l) { _l.AddText("Check 42", 30, {5, 60}, Color::White()); };
    Frames(1);
    const PicturePtr alone = ScreenCapture::Capture();
    // ...and the same after enough other lines (drawn off-screen) to fill the page more than once.
    draw = [&](DrawList& _l) {
        for (int i = 0; i < 1500; ++i)
            _l.AddText("Other line number " + std::to_string(i), 30, {-2000, 60}, Color::White());
        _l.AddText("Check 42", 30, {5, 60}, Color::White());
    };
    Frames(1);
    EXPECT_LT(backend.Font().CachedLines(), 1501u);  // the page started over
    EXPECT_EQ(ScreenCapture::Capture()->pixels, alone->pixels);
    // Labels in a row share the page: one texture, one batch.
    draw = [&](DrawList& _l) {
        for (int i = 0; i < 20; ++i)
            _l.AddText("Row " + std::to_string(i), 20, {5, 95.f - 4 * i}, Color::White());
    };
    Frames(1);
    backend.SetDrawStillFrames(true);
    Frames(1);
    EXPECT_EQ(backend.Stats().texts, 20);
    EXPECT_EQ(backend.Stats().batches, 1);
    EXPECT_EQ(backend.Stats().textureSwitches, 1);
}
}  // namespace
