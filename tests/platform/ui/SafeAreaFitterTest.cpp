/*
 * Checks the safe area in two stages: first the rectangle computed from screen size and insets, in
 * pixels and in canvas units, then objects with a fitter, whose world bounds must equal that
 * rectangle. Size and insets are set through Screen, and a frame has to run before the fitted
 * bounds are read.
 */
#include <cmath>
#include <limits>

#include "UiWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/SafeAreaFitter.h"

namespace {
class SafeAreaFitterTest : public UiWorld {
  protected:
    // The insets are held by Screen, not by the fixture, so they could carry over into the next
    // test without this reset.
    void TearDown() override {
        Screen::SetSafeAreaInsets({});
        UiWorld::TearDown();
    }
};

TEST_F(SafeAreaFitterTest, SafeRectIsTheScreenLessTheInsets) {
    struct Case {
        int w, h;
        Insets insets;
        Rect pixels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Insets run left, top, right, bottom, and y counts up from the bottom edge. In the last case
    // 300 + 100 must shrink to 199, so the bottom inset becomes 100 * 199 / 400 = 49.75.
    const Case cases[] = {
        {1080, 2400, {0, 120, 0, 60}, {0, 60, 1080, 2220}},
        {1080, 1920, {}, {0, 0, 1080, 1920}},
        {540, 960, {10, 20, 30, 40}, {10, 40, 500, 900}},
        // Nonsense from a platform counts as no inset; insets past the screen leave one pixel.
        {1080, 1920, {-5, nan, 0, std::numeric_limits<float>::infinity()}, {0, 0, 1080, 1920}},
        {100, 200, {0, 300, 0, 100}, {0, 49.75f, 100, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.insets);
        ExpectRectNear(Screen::SafeRect(), c.pixels);
        // The canvas is 1080 units wide at any screen width: at 540 pixels s is 0.5, so x 10
        // becomes 20.
        const float s = static_cast<float>(c.w) / 1080.f;
        ExpectRectNear(Screen::SafeCanvasRect(),
                       {c.pixels.x / s, c.pixels.y / s, c.pixels.width / s, c.pixels.height / s});
    }
}

TEST_F(SafeAreaFitterTest, FitsTheSafeRectWhateverItsParent) {
    Screen::SetSize(1080, 2400);
    Screen::SetSafeAreaInsets({30, 120, 10, 60});
    const Rect safe{30, 60, 1040, 2220};

    // Under a full-screen root, under a small scaled and moved panel, and as a root itself.
    SceneObject* root = SceneObject::Create("Root");
    root->Rect().Stretch();
    SceneObject* panel = SceneObject::Create("Panel", root);
    panel->Rect().Place({0.2f, 0.7f}, {15, -40}, {300, 200}, {0.3f, 0.8f});
    // Measured in this panel's units the safe area is 2080 x 1110, so copying the pixel size would
    // fail.
    panel->Rect().localScale = {0.5f, 2, 1};
    SceneObject* inRoot = SceneObject::Create("In Root", root);
    SceneObject* inPanel = SceneObject::Create("In Panel", panel);
    SceneObject* alone = SceneObject::Create("Alone");
    for (SceneObject* o : {inRoot, inPanel, alone}) {
        // An off-centre pivot exposes a fit that assumes the middle.
        o->Rect().pivot = {0.25f, 0.9f};
        o->AddComponent<SafeAreaFitter>();
    }
    Frames(1);
    for (SceneObject* o : {inRoot, inPanel, alone}) {
        SCOPED_TRACE(o->name);
        ExpectRectNear(o->Rect().WorldBounds(), safe, 0.01f);
    }

    // The platform may report new insets (the phone turned), the window may change size.
    Screen::SetSafeAreaInsets({0, 0, 0, 90});
    Screen::SetSize(540, 1200);
    Frames(1);
    for (SceneObject* o : {inRoot, inPanel, alone}) {
        SCOPED_TRACE(o->name);
        ExpectRectNear(o->Rect().WorldBounds(), {0, 90, 540, 1110}, 0.01f);
    }
}
}  // namespace
