// What the interface hands the renderer: traversal order, skipping, clipping, alpha, and the exact
// quads of images (simple, trimmed, preserve-aspect, filled, sliced, turned).
#include <memory>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/assets/Picture.h"
#include "platform/assets/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UI.h"

namespace {
// Builds small scenes of images and compares the draw commands made from them with exact values.
// Tagged gives an image a red value that serves as its name, and Trace turns a command list back
// into a string of those names and clip marks, so order and omissions show in one comparison. The
// geometry tests take their quads from Quads, which rebuilds the list from the scene as it stands,
// without a frame in between.
class DrawListTest : public UiWorld {};

// An image whose colour's red channel names it in the command list.
Image* Tagged(const std::string& _name, SceneObject* _parent, float _tag) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->Rect().Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
    Image* i = o->AddComponent<Image>();
    i->color = {_tag, 0, 0, 1};
    return i;
}

// "q<tag>" per quad (tag = red * 10), "[" and "]" for clips.
std::string Trace(const DrawList& _list) {
    std::string s;
    for (const DrawCommand& c : _list.Commands()) {
        if (c.kind == DrawKind::Quad) {
            s += 'q';
            // Adding 0.5 rounds to nearest: 0.7 times 10 may come out just under 7, which a bare
            // cast would print as 6.
            s += std::to_string(static_cast<int>(c.color.r * 10 + 0.5f));
        }
        if (c.kind == DrawKind::PushClip) s += "[";
        if (c.kind == DrawKind::PopClip) s += "]";
        if (c.kind == DrawKind::Text) s += "t";
    }
    return s;
}

// Grows a box from corner 0 over the others, so the order of the corners does not matter.
Rect QuadBounds(const DrawCommand& _c) {
    float x0 = _c.corners[0].x, y0 = _c.corners[0].y, x1 = x0, y1 = y0;
    for (const Vec2& v : _c.corners) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Builds a new list on each call and returns copies, which outlive it. Clips and texts are
// dropped, so an index counts quads alone.
std::vector<DrawCommand> Quads() {
    DrawList list;
    UI::BuildDrawList(list);
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawKind::Quad) out.push_back(c);
    return out;
}

// _full is the size before trimming and _offset the gap from the full canvas's top-left corner.
// With full 100 x 100, pixels 50 x 20 and offset (30, 10), a 200 x 200 image shows them at x 30 *
// 2 = 60 and y (100 - 10 - 20) * 2 = 140.
SpritePtr MakeSprite(PicturePtr _pic, Rect _rect, Vec2 _full, Vec2 _offset, SpriteBorder _border = {}) {
    auto s = Sprite::Create(std::move(_pic), _rect);
    s->fullSize = _full;
    s->offset = _offset;
    s->border = _border;
    return s;
}
}  // namespace

// An inactive object, a disabled image and a switched-off canvas leave no quads, and the canvas
// takes its child c1 out too. A mask clips the children only: b's own quad 5 comes before the
// bracket.
TEST_F(DrawListTest, HierarchyOrderSkipsHiddenAndClipsMaskedChildren) {
    Image* a = Tagged("a", nullptr, 0.1f);
    Tagged("a1", a->Owner(), 0.2f);
    Tagged("a2", a->Owner(), 0.3f)->Owner()->SetActive(false);
    Tagged("a3", a->Owner(), 0.4f)->SetEnabled(false);
    Image* b = Tagged("b", nullptr, 0.5f);
    b->Owner()->AddComponent<RectMask>();
    Image* b1 = Tagged("b1", b->Owner(), 0.6f);
    Tagged("b1x", b1->Owner(), 0.7f);
    Image* c = Tagged("c", nullptr, 0.8f);
    c->Owner()->AddComponent<Canvas>()->SetEnabled(false);
    Tagged("c1", c->Owner(), 0.9f);

    DrawList list;
    UI::BuildDrawList(list);
    EXPECT_EQ(Trace(list), "q1q2q5[q6q7]");
    // The mask clips to its own rectangle; the pop leaves no clip.
    const auto& cmds = list.Commands();
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[3].kind, DrawKind::PushClip);
    ExpectRectNear(cmds[3].clip, {0, 0, 100, 100});
    EXPECT_FALSE(cmds[6].clipped);

    // Sorting order lifts a root canvas above the others; a nested mask intersects with the outer one.
    a->Owner()->AddComponent<Canvas>()->drawOrder = 5;
    // b1 now spans 50..150 on both axes, so its overlap with b's 0..100 is the 50 x 50 square at
    // (50, 50).
    b1->Owner()->Rect().Place({0, 0}, {50, 50}, {100, 100}, {0, 0});
    b1->Owner()->AddComponent<RectMask>();
    UI::BuildDrawList(list);
    EXPECT_EQ(Trace(list), "q5[q6[q7]]q1q2");
    ExpectRectNear(list.Commands()[3].clip, {50, 50, 50, 50});
    EXPECT_TRUE(list.Commands()[5].clipped);
    ExpectRectNear(list.Commands()[5].clip, {0, 0, 100, 100});
}

// A scene set up behind the loading screen has its canvas switched off: what it will show once
// switched on goes to the backend ahead, without what stays hidden below it, while the frame's own
// list still leaves the whole canvas out.
TEST_F(DrawListTest, WhatASwitchedOffCanvasWillShowGoesAhead) {
    Image* c = Tagged("c", nullptr, 0.1f);
    c->Owner()->AddComponent<Canvas>()->SetEnabled(false);
    Tagged("c1", c->Owner(), 0.2f);
    Tagged("c2", c->Owner(), 0.3f)->Owner()->SetActive(false);
    Image* inner = Tagged("c3", c->Owner(), 0.4f);
    inner->Owner()->AddComponent<Canvas>()->SetEnabled(false);  // a menu kept shut
    Tagged("c4", c->Owner(), 0.5f);
    std::vector<std::string> taken;
    UI::SetAheadTaker([&](const DrawList& _list) { taken.push_back(Trace(_list)); });
    UI::UploadAhead(c->Owner());
    // A null root delivers no list, so taken keeps its one entry.
    UI::UploadAhead(nullptr);
    EXPECT_EQ(taken, std::vector<std::string>{"q1q2q5"});
    DrawList list;
    UI::BuildDrawList(list);
    EXPECT_EQ(Trace(list), "");
    // Also ends the use of the lambda, which holds a reference to the local taken.
    UI::SetAheadTaker(nullptr);
    UI::UploadAhead(c->Owner());  // nobody takes it: nothing is built
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(DrawListTest, CanvasGroupAlphaAndStateTintMultiply) {
    Image* a = Tagged("a", nullptr, 1);
    a->color = {1, 1, 1, 0.8f};
    a->Owner()->AddComponent<ControlGroup>()->alpha = 0.5f;
    Image* child = Tagged("child", a->Owner(), 1);
    child->color = {1, 0.5f, 1, 1};
    child->stateTint = {0.5f, 0.5f, 0.5f, 0.5f};
    Image* invisible = Tagged("invisible", nullptr, 1);
    invisible->color = Color::Clear();  // still catches touches, draws nothing
    const auto q = Quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].color.a, 0.4f, 1e-6);
    EXPECT_NEAR(q[1].color.g, 0.25f, 1e-6);
    EXPECT_NEAR(q[1].color.a, 0.25f, 1e-6);
    // All three images cover (50, 50); the invisible one is last in drawing order and so wins the
    // touch.
    EXPECT_EQ(UI::HitTestTop({50, 50}), invisible);
}

TEST_F(DrawListTest, ImageQuads) {
    auto pic = std::make_shared<Picture>(128, 128);
    struct Case {
        std::string name;
        SpritePtr sprite;
        ImageType type;
        // The full canvas is scaled by the smaller ratio and centred: 50 x 100 in 200 x 100 keeps
        // scale 1 and starts at x 75, so pixels with offset 10 start at 85.
        bool preserveAspect;
        // The cut is measured on the full width, not on the trimmed pixels: 0.75 of 100 is 75, and
        // pixels starting at 50 keep 25 of their 50 columns.
        float fill;
        // The side that stays: half from the right keeps source x 50..100 and shows it at
        // 100..200.
        FillOrigin origin;
        Vec2 size;    // image at the bottom-left corner, pivot bottom-left
        Rect screen;  // expected quad
        Rect source;  // expected source rectangle
    };
    const Case cases[] = {
        {"untrimmed",
         MakeSprite(pic, {10, 20, 50, 40}, {50, 40}, {0, 0}),
         ImageType::Simple,
         false,
         1,
         FillOrigin::Left,
         {100, 80},
         {0, 0, 100, 80},
         {10, 20, 50, 40}},
        {"trimmed pixels keep their place in the full canvas",
         MakeSprite(pic, {0, 0, 50, 20}, {100, 100}, {30, 10}),
         ImageType::Simple,
         false,
         1,
         FillOrigin::Left,
         {200, 200},
         {60, 140, 100, 40},
         {0, 0, 50, 20}},
        {"preserve aspect of a wide sprite in a square",
         MakeSprite(pic, {0, 0, 100, 50}, {100, 50}, {0, 0}),
         ImageType::Simple,
         true,
         1,
         FillOrigin::Left,
         {200, 200},
         {0, 50, 200, 100},
         {0, 0, 100, 50}},
        {"preserve aspect of a tall trimmed sprite",
         MakeSprite(pic, {0, 0, 20, 40}, {50, 100}, {10, 30}),
         ImageType::Simple,
         true,
         1,
         FillOrigin::Left,
         {200, 100},
         {85, 30, 20, 40},
         {0, 0, 20, 40}},
        {"filled a quarter from the left",
         MakeSprite(pic, {0, 0, 100, 50}, {100, 50}, {0, 0}),
         ImageType::Filled,
         false,
         0.25f,
         FillOrigin::Left,
         {200, 100},
         {0, 0, 50, 100},
         {0, 0, 25, 50}},
        {"filled half from the right",
         MakeSprite(pic, {0, 0, 100, 50}, {100, 50}, {0, 0}),
         ImageType::Filled,
         false,
         0.5f,
         FillOrigin::Right,
         {200, 100},
         {100, 0, 100, 100},
         {50, 0, 50, 50}},
        {"filled cut inside the trimmed pixels",
         MakeSprite(pic, {0, 0, 50, 50}, {100, 50}, {50, 0}),
         ImageType::Filled,
         false,
         0.75f,
         FillOrigin::Left,
         {100, 50},
         {50, 0, 25, 50},
         {0, 0, 25, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("img");
        o->Rect().Place({0, 0}, {0, 0}, c.size, {0, 0});
        // Moves the pivot to the centre and the offset by half the size, which leaves the
        // rectangle itself where it was.
        if (c.preserveAspect) o->Rect().pivot = {0.5f, 0.5f}, o->Rect().anchorOffset = c.size / 2;
        Image* img = o->AddComponent<Image>();
        img->sprite = c.sprite;
        img->type = c.type;
        img->preserveAspect = c.preserveAspect;
        img->fillAmount = c.fill;
        img->fillOrigin = c.origin;
        const auto q = Quads();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].picture, pic.get());
        ExpectRectNear(QuadBounds(q[0]), c.screen);
        ExpectRectNear(q[0].source, c.source);
        // Corner 0 is the source's bottom-left, corner 2 its top-right.
        EXPECT_NEAR(q[0].corners[0].x, c.screen.x, 1e-3);
        EXPECT_NEAR(q[0].corners[0].y, c.screen.y, 1e-3);
        EXPECT_NEAR(q[0].corners[2].y, c.screen.y + c.screen.height, 1e-3);
        // The image must be gone before the next case, because Quads covers the whole interface
        // and exactly one is expected.
        SceneObject::Destroy(o);
        Frames(1);
    }
}

TEST_F(DrawListTest, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall) {
    auto pic = std::make_shared<Picture>(64, 64);
    SceneObject* o = SceneObject::Create("panel");
    o->Rect().Place({0, 0}, {0, 0}, {100, 60}, {0, 0});
    Image* img = o->AddComponent<Image>();
    img->sprite = MakeSprite(pic, {4, 8, 30, 30}, {30, 30}, {0, 0}, {10, 10, 10, 10});
    img->type = ImageType::Sliced;
    auto q = Quads();
    ASSERT_EQ(q.size(), 9u);
    // Bottom-left cell, centre, top-right cell (row by row from the bottom).
    ExpectRectNear(QuadBounds(q[0]), {0, 0, 10, 10});
    // Source y counts down from the picture's top, so the sprite's bottom border row is at 8 + 30
    // - 10 = 28.
    ExpectRectNear(q[0].source, {4, 28, 10, 10});
    ExpectRectNear(QuadBounds(q[4]), {10, 10, 80, 40});
    ExpectRectNear(q[4].source, {14, 18, 10, 10});
    ExpectRectNear(QuadBounds(q[8]), {90, 50, 10, 10});
    ExpectRectNear(q[8].source, {24, 8, 10, 10});

    img->fillCenter = false;
    EXPECT_EQ(Quads().size(), 8u);
    // The side borders need 10 + 10 but have 10, so each is halved to 5 on screen while its source
    // stays 10 wide. The height of 60 still has room for full borders.
    o->Rect().extraSize = {10, 60};  // narrower than both side borders
    img->fillCenter = true;
    q = Quads();
    ASSERT_EQ(q.size(), 6u);  // the middle column has no width left
    ExpectRectNear(QuadBounds(q[0]), {0, 0, 5, 10});
    ExpectRectNear(q[0].source, {4, 28, 10, 10});
    // With the middle column gone, index 1 is the bottom-right corner, whose source starts at 4 +
    // 30 - 10 = 24.
    ExpectRectNear(QuadBounds(q[1]), {5, 0, 5, 10});
    ExpectRectNear(q[1].source, {24, 28, 10, 10});
}

TEST_F(DrawListTest, TurnedImageAndFlatColour) {
    SceneObject* o = SceneObject::Create("turned");
    o->Rect().Place({0.5f, 0.5f}, {0, 0}, {100, 50});
    o->Rect().localEulerAngles = {0, 0, 90};
    Image* img = o->AddComponent<Image>();
    img->color = Color::Hex(0x336699);
    const auto q = Quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].picture, nullptr);
    EXPECT_EQ(q[0].color, Color::Hex(0x336699));
    // Turned a quarter anticlockwise about the centre (540, 960): (-50, -25) goes to (25, -50).
    EXPECT_NEAR(q[0].corners[0].x, 565, 1e-3);
    EXPECT_NEAR(q[0].corners[0].y, 910, 1e-3);
    // The opposite corner: (50, 25) goes to (-25, 50).
    EXPECT_NEAR(q[0].corners[2].x, 515, 1e-3);
    EXPECT_NEAR(q[0].corners[2].y, 1010, 1e-3);
}
