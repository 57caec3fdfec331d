// Rectangle layout with exact numbers: anchors times the parent's rectangle plus offsets, pivots,
// nesting, and the canvas following the screen's aspect ratio.
#include <functional>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/core/LayoutRect.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/LayoutGroup.h"

namespace {
// Places objects by anchors, pivots, offsets and sizes and compares the resulting rectangles with
// exact screen pixels. In the case table each builder runs after the screen size is set, because
// the canvas it is laid out on depends on that size. The later tests let an aspect keeper or a
// layout group change such a placement and measure again. Tests that loop over scenes destroy each
// one before the next.
class LayoutTest : public UiWorld {};

struct LayoutCase {
    std::string name;
    int screenWidth, screenHeight;
    // Builds the objects and returns the one to measure.
    std::function<SceneObject*()> build;
    Rect expected;  // screen pixels, origin bottom-left
};

// With equal anchors _extraSize is the size itself; with anchors apart it is added to the span
// between them, so {-100, 200} on an anchor along the top gives 980 x 200. _pos is the pivot's
// distance from the anchor point, or from the point at the pivot's fraction between the two
// anchors.
SceneObject* Make(SceneObject* _parent, Vec2 _aMin, Vec2 _aMax, Vec2 _pivot, Vec2 _pos, Vec2 _extraSize) {
    SceneObject* o = SceneObject::Create("o", _parent);
    LayoutRect& r = o->Rect();
    r.anchorMin = _aMin;
    r.anchorMax = _aMax;
    r.pivot = _pivot;
    r.anchorOffset = _pos;
    r.extraSize = _extraSize;
    return o;
}

SceneObject* TopBar() {
    // The width follows the canvas and the top edge sticks to the screen's: on 720 x 1600 the
    // scale is 720 / 1080, so the 200 units become 133.33 pixels and the bar starts at 1466.67.
    return Make(nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
}
SceneObject* BottomButton() {
    return Make(nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {300, 150});
}
SceneObject* MiddleBand() {
    // Takes the middle half of the height: 480..1440 of 1920, 600..1800 of 2400. The -80 leaves 40
    // on each side.
    return Make(nullptr, {0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0, 0}, {-80, 0});
}
}  // namespace

TEST_F(LayoutTest, ExactRectangles) {
    const LayoutCase cases[] = {
        {"full stretch",
         1080,
         1920,
         [] {
             return Make(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         },
         {0, 0, 1080, 1920}},
        {"stretch with margins",
         1080,
         1920,
         [] {
             SceneObject* o = SceneObject::Create("o");
             // The order is left, bottom, right, top: 1080 - 10 - 30 = 1040 wide and 1920 - 20 -
             // 40 = 1860 high.
             o->Rect().Stretch(10, 20, 30, 40);
             return o;
         },
         {10, 20, 1040, 1860}},
        {"point anchor centre",
         1080,
         1920,
         [] {
             return Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         },
         {440, 910, 200, 100}},
        {"point anchor top-right, pivot top-right",
         1080,
         1920,
         [] {
             return Make(nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
         },
         {970, 1850, 100, 50}},
        {"pivot bottom-left at the centre",
         1080,
         1920,
         [] {
             return Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5}, {100, 100});
         },
         {545, 965, 100, 100}},
        {"horizontal stretch along the top",
         1080,
         1920,
         [] {
             return Make(nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 200});
         },
         {50, 1670, 980, 200}},
        {"nested in a parent with an off-centre pivot",
         1080,
         1920,
         [] {
             // The parent spans (0, -125) to (400, 175), since its pivot at (100, 100) has 0.25 *
             // 400 to its left and 0.75 * 300 below. The child's anchors are fractions of that
             // rectangle, wherever the pivot lies.
             SceneObject* p = Make(nullptr, {0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 100}, {400, 300});
             return Make(p, {0.25f, 0.5f}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         },
         {100, 25, 200, 150}},
        {"nested in a scaled parent",
         1080,
         1920,
         [] {
             SceneObject* p = Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
             // Scaled about its centre the parent spans 340..740 by 760..1160; the child inherits
             // the scale, so its 50 units are 100 pixels.
             p->Rect().localScale = {2, 2, 1};
             return Make(p, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
         },
         {640, 1060, 100, 100}},
        {"three levels deep with offsets",
         1080,
         1920,
         [] {
             SceneObject* a = Make(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});  // 40 margin
             SceneObject* b = Make(a, {0, 0}, {0.5f, 1}, {0, 0}, {10, 0}, {0, -100});
             return Make(b, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {60, 60});
         },
         // a: (40,40)-(1040,1880); b: x 50..550, y 40..1780 (height 1740); c centred on b's bottom.
         {270, 60, 60, 60}},
        {"top bar 16:9", 1080, 1920, TopBar, {0, 1720, 1080, 200}},
        {"top bar 18:9", 1080, 2160, TopBar, {0, 1960, 1080, 200}},
        {"top bar 20:9", 1080, 2400, TopBar, {0, 2200, 1080, 200}},
        {"top bar 20:9 on a 720 pixel wide screen", 720, 1600, TopBar, {0, 1466.6667f, 720, 133.3333f}},
        {"top bar 16:9 on a 540 pixel wide window", 540, 960, TopBar, {0, 860, 540, 100}},
        {"bottom button 18:9", 1080, 2160, BottomButton, {390, 25, 300, 150}},
        {"bottom button 20:9 on a 720 pixel wide screen", 720, 1600, BottomButton, {260, 16.6667f, 200, 100}},
        {"middle band 16:9", 1080, 1920, MiddleBand, {40, 480, 1000, 960}},
        {"middle band 20:9", 1080, 2400, MiddleBand, {40, 600, 1000, 1200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenWidth, c.screenHeight);
        SceneObject* o = c.build();
        ExpectRectNear(o->Rect().WorldBounds(), c.expected, 2e-3f);
        // Some builders return a nested object, so the whole tree is removed from its root.
        SceneObject::Destroy(o->Root());
        Frames(1);
    }
}

// The scale is the width / 1080 and the canvas height is the screen height divided by it: 2880 /
// (4 / 3) = 2160. The canvas itself stays 1080 wide.
TEST_F(LayoutTest, CanvasFollowsTheAspectRatio) {
    const struct {
        int w, h;
        float scale, canvasHeight;
    } cases[] = {{1080, 1920, 1, 1920},  {1080, 2160, 1, 2160},        {1080, 2400, 1, 2400},
                 {540, 960, 0.5f, 1920}, {720, 1600, 2.f / 3.f, 2400}, {1440, 2880, 4.f / 3.f, 2160}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(Screen::ScaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(Screen::CanvasSize().x, 1080, 1e-3);
        EXPECT_NEAR(Screen::CanvasSize().y, c.canvasHeight, 1e-2) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutTest, WorldPositionRoundTripsThroughNestedPivots) {
    SceneObject* p = Make(nullptr, {0.2f, 0.1f}, {0.8f, 0.5f}, {0.3f, 0.6f}, {15, -25}, {-40, 60});
    p->Rect().localScale = {1.5f, 0.5f, 1};
    SceneObject* c = Make(p, {0, 1}, {0, 1}, {0, 1}, {7, -9}, {80, 40});
    const Vec3 before = c->Rect().WorldPosition();
    c->Rect().SetWorldPosition(before + Vec3{30, -12, 0});
    EXPECT_NEAR(c->Rect().WorldPosition().x, before.x + 30, 1e-3);
    EXPECT_NEAR(c->Rect().WorldPosition().y, before.y - 12, 1e-3);
    // Moving in the parent's space scales by the parent's scale: 30 px / 1.5 and -12 px / 0.5.
    EXPECT_NEAR(c->Rect().anchorOffset.x, 27, 1e-3);
    // The move adds -24 to the -9 it started from, as x went from 7 by 20 to 27.
    EXPECT_NEAR(c->Rect().anchorOffset.y, -33, 1e-3);
    const Vec2 centre = c->Rect().WorldBounds().Center();
    EXPECT_TRUE(c->Rect().ContainsScreenPoint(centre));
    EXPECT_FALSE(c->Rect().ContainsScreenPoint(centre + Vec2{c->Rect().WorldBounds().width, 0}));
}

TEST_F(LayoutTest, KeepAspectModes) {
    struct Case {
        // FitInParent takes the largest box inside 600 x 400 and EnvelopeParent the smallest one
        // covering it: at ratio 1 these are 400 x 400 and 600 x 600. Each result stays centred on
        // (400, 300).
        AspectMode mode;
        // Width divided by height: at 0.5 a width of 200 gives a height of 400, and at 4 a height
        // of 100 gives a width of 400.
        float ratio;
        Rect expected;
    };
    // Parent 600 x 400 at (100, 100); child starts as a 200 x 100 box at the parent's centre.
    const Case cases[] = {
        {AspectMode::WidthControlsHeight, 0.5f, {300, 100, 200, 400}},
        {AspectMode::HeightControlsWidth, 4, {200, 250, 400, 100}},
        {AspectMode::FitInParent, 2, {100, 150, 600, 300}},
        {AspectMode::FitInParent, 1, {200, 100, 400, 400}},
        {AspectMode::EnvelopeParent, 2, {0, 100, 800, 400}},
        {AspectMode::EnvelopeParent, 1, {100, 0, 600, 600}},
    };
    for (const Case& c : cases) {
        SceneObject* p = Make(nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 400});
        SceneObject* o = Make(p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* f = o->AddComponent<KeepAspect>();
        f->aspectMode = c.mode;
        f->SetAspectRatio(c.ratio);
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.ratio);
        ExpectRectNear(o->Rect().WorldBounds(), c.expected);
        SceneObject::Destroy(p);
        Frames(1);
    }
}

TEST_F(LayoutTest, LayoutGroupsPlaceChildrenAndFitTheirContent) {
    // A content object hung from the top-left corner, 400 wide.
    auto content = [] {
        SceneObject* c = SceneObject::Create("content");
        // Hung by its top-left pivot, the content keeps its top at 1920 when Apply changes its
        // height.
        c->Rect().Place({0, 1}, {0, 0}, {400, 0}, {0, 1});
        return c->AddComponent<LayoutGroup>();
    };
    LayoutGroup* column = content();
    column->paddingLeft = column->paddingRight = column->paddingTop = column->paddingBottom = 10;
    column->spacing = {0, 5};
    std::vector<SceneObject*> items;
    for (float h : {50.f, 60.f, 70.f}) {
        SceneObject* o = SceneObject::Create("item", column->Owner());
        o->Rect().extraSize = {30, h};
        items.push_back(o);
    }
    // An inactive child takes neither a slot nor spacing, as the height summed below shows.
    SceneObject* hidden = SceneObject::Create("hidden", column->Owner());
    hidden->SetActive(false);
    SceneObject::Create("last", column->Owner())->Rect().extraSize = {30, 20};
    // From the top: 1920 - 10 - 50 = 1860, then 5 + 60 lower is 1795 and 5 + 70 lower is 1720. The
    // items' width of 30 is widened to 400 - 10 - 10 = 380.
    column->Apply();
    ExpectRectNear(items[0]->Rect().WorldBounds(), {10, 1860, 380, 50});
    ExpectRectNear(items[1]->Rect().WorldBounds(), {10, 1795, 380, 60});
    ExpectRectNear(items[2]->Rect().WorldBounds(), {10, 1720, 380, 70});
    EXPECT_NEAR(column->Rect().Size().y, 10 + 50 + 5 + 60 + 5 + 70 + 5 + 20 + 10, 1e-3);
    // Applying again changes nothing (children keep their slots).
    column->Apply();
    ExpectRectNear(items[1]->Rect().WorldBounds(), {10, 1795, 380, 60});

    LayoutGroup* grid = content();
    grid->kind = LayoutKind::Grid;
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    for (int i = 0; i < 7; ++i) SceneObject::Create("cell", grid->Owner());
    // Three cells take 320 and a fourth would need 430. Cell 4 is in the second row and column, at
    // y 1920 - 100 - 10 - 100 = 1710.
    grid->Apply();  // three columns fit in 400
    ExpectRectNear(grid->Owner()->Child(4)->Rect().WorldBounds(), {110, 1710, 100, 100});
    ExpectRectNear(grid->Owner()->Child(6)->Rect().WorldBounds(), {0, 1600, 100, 100});
    EXPECT_NEAR(grid->Rect().Size().y, 320, 1e-3);
    // A set count replaces the computed one: cell 4 now opens the third row.
    grid->columns = 2;
    grid->Apply();
    ExpectRectNear(grid->Owner()->Child(4)->Rect().WorldBounds(), {0, 1600, 100, 100});

    LayoutGroup* row = content();
    row->kind = LayoutKind::Horizontal;
    // Children keep their own heights and align to the top, so b's bottom is at 1920 - 30 = 1890.
    row->expandCrossAxis = false;
    row->spacing = {20, 0};
    SceneObject::Create("a", row->Owner())->Rect().extraSize = {50, 40};
    SceneObject::Create("b", row->Owner())->Rect().extraSize = {70, 30};
    row->Apply();
    ExpectRectNear(row->Owner()->Child(1)->Rect().WorldBounds(), {70, 1890, 70, 30});
    EXPECT_NEAR(row->Rect().Size().x, 140, 1e-3);
}
