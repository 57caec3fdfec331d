// A frame that redraws only where it changed must leave the same pixels as one drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/assets/Picture.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/DrawList.h"

namespace {
// A picture whose every pixel differs from its neighbours, with alpha, so a sample taken one pixel off
// or scaled another way shows.
PicturePtr Pattern(int _w, int _h, int _seed) {
    auto p = std::make_shared<Picture>(_w, _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            uint8_t* px = p->Row(y) + x * 4;
            px[0] = static_cast<uint8_t>(x * 37 + y * 11 + _seed);
            px[1] = static_cast<uint8_t>(x * 5 + y * 53 + _seed * 3);
            px[2] = static_cast<uint8_t>((x ^ y) * 29 + _seed * 7);
            px[3] = static_cast<uint8_t>(120 + (x * y + _seed) % 136);
        }
    return p;
}

struct Shape {
    Rect at;  // screen pixels, y up
    Color color = Color::White();
    const Picture* picture = nullptr;
    float turn = 0;  // pixels the top edge leans to the right (a quad that is not upright)
};

void Add(DrawList& _l, const Shape& _s) {
    const Rect r = _s.at;
    const Vec2 corners[4] = {{r.x, r.y},
                             {r.x + r.width, r.y},
                             {r.x + r.width + _s.turn, r.y + r.height},
                             {r.x + _s.turn, r.y + r.height}};
    const Rect source =
        _s.picture ? Rect{0, 0, static_cast<float>(_s.picture->width), static_cast<float>(_s.picture->height)}
                   : Rect{};
    _l.AddQuad(_s.picture, source, corners, _s.color);
}

// The renderer on SDL's software renderer drawing into a surface, as headless runs draw: either
// straight onto it (it keeps its pixels) or, as in a window, into a texture copied onto it.
class Harness {
  public:
    static constexpr int W = 240, H = 160;
    explicit Harness(bool _keepsPixels) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // pictures are filtered, as the game draws them
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        font.Open();
        drawer = std::make_unique<SdlRenderer>(renderer, &font);
        drawer->SetOutputKeepsPixels(_keepsPixels);
        drawer->SetClearColor(Color(0.2f, 0.1f, 0.3f, 1));
    }
    ~Harness() {
        drawer.reset();
        font.ClearCache();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool Ready() const { return drawer != nullptr; }
    // Draws _list over what the last frame left, as the backend does; the pixels afterwards.
    std::vector<uint8_t> Draw(const DrawList& _list, bool _whole = false) {
        if (_whole) drawer->ForgetLast();
        drew = !drawer->SameAsLast(_list, H);
        if (drew) drawer->Execute(_list, H);
        std::vector<uint8_t> rgb(static_cast<size_t>(W) * H * 3);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), W * 3);
        return rgb;
    }
    const RenderStats& Stats() const { return drawer->Stats(); }
    SdlRenderer& Drawer() { return *drawer; }
    bool drew = false;  // the last Draw drew (its list differed from the frame before)

  private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlFont font;
    std::unique_ptr<SdlRenderer> drawer;
};

// The scene: a backdrop bigger than the screen, scaled pictures, flat colours, a turned quad, texts,
// and a clipped strip (a scroll view) whose items it cuts.
struct Scene {
    PicturePtr backdrop = Pattern(64, 48, 1), sprite = Pattern(16, 16, 2), other = Pattern(9, 13, 3);
    std::vector<Shape> shapes;
    std::string label = "Hello 42";
    Vec2 labelAt{20, 150};
    float labelAlpha = 1;
    std::vector<Shape> clipped;
    Rect clip{120, 10, 100, 60};
    Scene() {
        shapes = {
            {{-20, -30, 280, 220}, Color::White(), backdrop.get()},  // past every edge, scaled
            {{30, 40, 37, 23}, Color::White(), sprite.get()},        // scaled up
            {{50.4f, 50.6f, 41, 29}, Color(1, 0.5f, 0.25f, 0.8f), other.get()},
            {{10, 90, 60, 30}, Color(0.1f, 0.9f, 0.4f, 0.6f)},         // flat
            {{150, 100, 40, 35}, Color::White(), sprite.get(), 9.5f},  // turned
            {{90, 95, 16, 16}, Color::White(), sprite.get()},          // at its own size
        };
        clipped = {{{110, 20, 50, 50}, Color::White(), other.get()},
                   {{180, 0, 60, 40}, Color(1, 1, 1, 0.7f), sprite.get()}};
    }
    void Draw(DrawList& _l) const {
        for (const Shape& s : shapes) Add(_l, s);
        _l.AddText(label, 18.5f, labelAt, Color(1, 1, 1, labelAlpha));  // a scaled line
        _l.PushClip(clip);
        for (const Shape& s : clipped) Add(_l, s);
        _l.AddText("Inside", 14, {130, 45}, Color::White());
        _l.PopClip();
    }
};

TEST(PartialRedraw, OnlyTheChangedAreasAreDrawnAndThePixelsMatchAWholeFrame) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool small = true;  // expected to redraw well under the whole screen
    };
    const Case cases[] = {
        {"a sprite moved", [](Scene& _s) { _s.shapes[1].at.x += 3; }},
        {"a sprite moved by a fraction", [](Scene& _s) { _s.shapes[2].at.y += 1.6f; }},
        {"a sprite faded", [](Scene& _s) { _s.shapes[2].color.a = 0.35f; }},
        {"a sprite tinted", [](Scene& _s) { _s.shapes[3].color.g = 0.2f; }},
        {"a sprite removed", [](Scene& _s) { _s.shapes.erase(_s.shapes.begin() + 5); }},
        {"a sprite added on top",
         [](Scene& _s) {
             _s.shapes.push_back({{60, 60, 30, 30}, Color::White(), _s.other.get()});
         }},
        {"one moved over another",
         [](Scene& _s) {
             _s.shapes[5].at = {40, 45, 16, 16};
         }},
        {"a change under another item", [](Scene& _s) { _s.shapes[1].color = Color(0.5f, 1, 1, 1); }},
        {"two swap places in the order", [](Scene& _s) { std::swap(_s.shapes[1], _s.shapes[2]); }},
        {"a turned quad turned further", [](Scene& _s) { _s.shapes[4].turn = 12.25f; }},
        {"the picture's pixels changed",
         [](Scene& _s) {
             _s.other->Row(3)[5] ^= 0xff;
             _s.other->MarkChanged();
         }},
        {"a text changed", [](Scene& _s) { _s.label = "Hello 43"; }},
        {"a text moved and faded",
         [](Scene& _s) {
             _s.labelAt.x += 2;
             _s.labelAlpha = 0.5f;
         }},
        {"a dot over a text",
         [](Scene& _s) {
             _s.shapes.push_back({{40, 132, 4, 4}, Color(1, 0, 0, 1)});
         }},
        {"a dot over a picture its clip cuts",
         [](Scene& _s) {
             _s.clipped.push_back({{135, 40, 6, 6}, Color(0, 0, 1, 0.5f)});
         }},
        {"an item cut by its clip moved", [](Scene& _s) { _s.clipped[1].at.x -= 5; }},
        {"the clip grew", [](Scene& _s) { _s.clip.width += 10; }},
        {"something on both sides of the screen",
         [](Scene& _s) {
             _s.shapes[3].at.x -= 2;
             _s.shapes[4].at.y += 2;
         }},
        {"the backdrop moved", [](Scene& _s) { _s.shapes[0].at.x += 1; }, false},
    };
    for (bool keepsPixels : {true, false}) {
        Harness h(keepsPixels);
        ASSERT_TRUE(h.Ready()) << SDL_GetError();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (keepsPixels ? ", drawn on the output" : ", kept in a texture"));
            Scene scene;
            DrawList list;
            scene.Draw(list);
            h.Draw(list, true);  // the frame before, drawn whole
            c.change(scene);
            list.Clear();
            scene.Draw(list);
            const std::vector<uint8_t> partial = h.Draw(list);
            ASSERT_TRUE(h.drew);
            const RenderStats stats = h.Stats();
            const std::vector<uint8_t> whole = h.Draw(list, true);
            EXPECT_TRUE(partial == whole);
            if (c.small)
                EXPECT_LT(stats.pixels, Harness::W * Harness::H / 3);
            else
                EXPECT_EQ(stats.pixels, Harness::W * Harness::H);
        }
    }
}

// The scratch picture a cut, scaled picture is drawn through can be as big as the screen: it goes
// once partial redraws have not needed it for a while, and one made again draws the same pixels.
TEST(PartialRedraw, TheScratchPictureGoesWhenIdleAndComesBackTheSame) {
    Harness h(true);
    ASSERT_TRUE(h.Ready()) << SDL_GetError();
    Scene scene;
    DrawList list;
    const auto redraw = [&](const std::function<void(Scene&)>& _change) {
        _change(scene);
        list.Clear();
        scene.Draw(list);
        return h.Draw(list);
    };
    scene.Draw(list);
    h.Draw(list, true);
    const auto cutScaled = [](Scene& _s) { _s.shapes[1].at.x += 3; };  // over the scaled backdrop
    const std::vector<uint8_t> first = redraw(cutScaled);
    ASSERT_GT(h.Drawer().ScratchBytes(), 0u) << "the case no longer goes through the scratch";
    uint64_t frames = 0;
    for (; frames <= SdlRenderer::ScratchIdleFrames + 1 && h.Drawer().ScratchBytes() > 0; ++frames) {
        redraw([&](Scene& _s) { _s.labelAlpha = frames % 2 ? 1.f : 0.5f; });  // a text, nothing scaled cut
        h.Drawer().EvictUnused();
    }
    EXPECT_EQ(h.Drawer().ScratchBytes(), 0u);
    EXPECT_GT(frames, SdlRenderer::ScratchIdleFrames / 2) << "kept while it may be needed again";

    scene = Scene();
    list.Clear();
    scene.Draw(list);
    h.Draw(list, true);
    const std::vector<uint8_t> again = redraw(cutScaled);
    EXPECT_TRUE(again == first);
    EXPECT_TRUE(again == h.Draw(list, true)) << "the same pixels as a whole frame";
}
}  // namespace
