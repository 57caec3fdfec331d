/*
 * Builds a demo scene of UI controls in code, drawing its own art. Build sets up a canvas and
 * stacks one card per topic, using small helpers that create a node, give it an image or label and
 * return it for further settings. DemoArt draws one picture on first use and shares the sprites
 * cut from it. Toggles, links and scrolling report through DemoStatus::Say, which looks up the
 * status line at the foot of the screen. Register only hands Build to the scene manager.
 */
#include "app/UiDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/assets/Picture.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// Palette of the demo.
constexpr Color Backdrop = Color::Hex(0xf4eef8);
constexpr Color Card = Color::Hex(0xffffff);
constexpr Color Ink = Color::Hex(0x3d3150);
constexpr Color Soft = Color::Hex(0x8a7f9c);
constexpr Color Pink = Color::Hex(0xe86a92);
constexpr Color Purple = Color::Hex(0x7b5ea7);
constexpr Color Mint = Color::Hex(0x5cc8a8);
constexpr Color Sun = Color::Hex(0xf6b84b);

// The demo's art, drawn here: one picture holding a rounded panel (nine-sliced), a disc and a star.
struct Art {
    SpritePtr panel, disc, star;
};

// _distance is signed, in pixels, and positive outside the shape: 0 gives 0.5, -0.5 gives 1 and
// 0.5 gives 0.
float Coverage(float _distance) { return std::clamp(0.5f - _distance, 0.f, 1.f); }  // 1 inside, soft 1 px edge

// The static is filled on the first call, so the picture is drawn once however many images use it.
// The shapes sit side by side: 64 for the panel, 64 for the disc and 128 for the star make up the
// width of 256.
const Art& DemoArt() {
    static const Art art = [] {
        auto pic = std::make_shared<Picture>(256, 128);
        pic->name = "UI Demo Art";
        auto put = [&](int _x, int _y, Color _c, float _a) {
            uint8_t* p = pic->Row(_y) + static_cast<size_t>(_x) * 4;
            p[0] = static_cast<uint8_t>(_c.r * 255);
            p[1] = static_cast<uint8_t>(_c.g * 255);
            p[2] = static_cast<uint8_t>(_c.b * 255);
            p[3] = static_cast<uint8_t>(std::clamp(_a, 0.f, 1.f) * 255);
        };
        // Rounded square 64 x 64, corner radius 24: white so tints colour it.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Distance to a 16 x 16 core in the middle, 0 within it. Halfway up the right
                // side, px = 63.5 gives 31.5 - 8 = 23.5, which lies exactly on the outline, so
                // that pixel is half covered.
                const float qx = std::max(std::abs(px - 32) - 8, 0.f), qy = std::max(std::abs(py - 32) - 8, 0.f);
                put(x, y, Color::White(), Coverage(std::sqrt(qx * qx + qy * qy) - 23.5f));
            }
        // Disc 64 x 64.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 32;
                // Radius 31 leaves room for the soft edge: the outermost pixel centres are just
                // over 31.5 from the middle and come out empty.
                put(64 + x, y, Color::White(), Coverage(std::sqrt(dx * dx + dy * dy) - 31));
            }
        // Five-pointed star 128 x 128, sun yellow to pink from top to bottom.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - 64, dy = static_cast<float>(y) + 0.5f - 66;
                // The angle is measured from the direction of the top row, so a = 0 is the upper
                // tip.
                const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, -dy);
                const float k = std::cos(5 * a);
                // cos(5a) peaks five times a turn, 72 degrees apart: the radius is 60 at the tips
                // and 16 in the notches. With the centre at row 66 the upper tip ends near row 6.
                const float edge = 38 + 22 * k;  // radius of the outline at this angle
                const float t = static_cast<float>(y) / 127.f;
                const Color c{Mathf::Lerp(Sun.r, Pink.r, t), Mathf::Lerp(Sun.g, Pink.g, t), Mathf::Lerp(Sun.b, Pink.b, t)};
                put(128 + x, y, c, Coverage(r - edge));
            }
        Art a;
        a.panel = Sprite::Create(pic, {0, 0, 64, 64});
        a.panel->name = "Panel";
        // The rounding reaches 24 pixels in from each side, so a border of 28 keeps it whole in
        // the corners and leaves 8 pixels in the middle to stretch.
        a.panel->border = {28, 28, 28, 28};
        a.disc = Sprite::Create(pic, {64, 0, 64, 64});
        a.disc->name = "Disc";
        a.star = Sprite::Create(pic, {128, 0, 128, 128});
        a.star->name = "Star";
        return a;
    }();
    return art;
}

SceneObject* Node(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                  Vec2 _pivot = {0.5f, 0.5f}) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->Rect().Place(_anchor, _position, _size, _pivot);
    return o;
}

Image* AddImage(SceneObject* _o, SpritePtr _sprite, Color _color, ImageType _type = ImageType::Simple) {
    Image* i = _o->AddComponent<Image>();
    i->sprite = std::move(_sprite);
    i->color = _color;
    i->type = _type;
    return i;
}

Text* AddLabel(SceneObject* _o, const std::string& _text, float _size, Color _color,
               TextAnchor _align = TextAnchor::MiddleLeft) {
    Text* t = _o->AddComponent<Text>();
    t->text = _text;
    t->fontSize = _size;
    t->color = _color;
    t->alignment = _align;
    // Keeps a caption from taking presses meant for the control under it. Text that must be tapped
    // turns this on again, as BuildText does for its link.
    t->raycastTarget = false;
    return t;
}

Text* Label(const std::string& _name, SceneObject* _parent, const std::string& _text, float _size, Color _color,
            Vec2 _anchor, Vec2 _position, Vec2 _boxSize, TextAnchor _align = TextAnchor::MiddleLeft) {
    return AddLabel(Node(_name, _parent, _anchor, _position, _boxSize), _text, _size, _color, _align);
}

// A white rounded card across the screen, its top _top units below the canvas top.
SceneObject* CardAt(const std::string& _name, SceneObject* _root, float _top, float _height, const std::string& _title) {
    SceneObject* c = Node(_name, _root, {0.5f, 1}, {0, -_top}, {1000, _height}, {0.5f, 1});
    AddImage(c, DemoArt().panel, Card, ImageType::Sliced)->raycastTarget = false;
    // Label places boxes by their centre. Moving the pivot makes {40, -34} the middle of the left
    // edge, so titles start 40 units in whatever the box width.
    Label(_name + " Title", c, _title, 30, Soft, {0, 1}, {40, -34}, {600, 40}, TextAnchor::MiddleLeft)
        ->Rect().pivot = {0, 0.5f};
    return c;
}

// Shows what the player did last, so a screenshot tells it.
class DemoStatus : public Component {
public:
    Ref<Text> label;
    // Looks the status line up on each call, so callers hold no pointer to it. Without one, or
    // without its label, the message is dropped.
    static void Say(const std::string& _what) {
        if (auto* s = FindObjectOfType<DemoStatus>(); s && s->label) s->label->text = _what;
    }
};

// Opens the link under a tap on the text.
class DemoLinks : public Component, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& _event) override {
        auto* text = GetComponent<Text>();
        const std::string target = text ? text->FindLinkAt(_event.position) : std::string();
        if (target.empty()) return;
        Application::OpenURL(target);
        DemoStatus::Say("Link: " + target);
    }
};

float OutQuad(float _t) { return 1 - (1 - _t) * (1 - _t); }
// Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float InOutQuad(float _t) { return _t < 0.5f ? 2 * _t * _t : 1 - std::pow(-2 * _t + 2, 2.f) / 2; }
float OutBounce(float _t) {
    // n is d squared, so the first curve reaches 1 at 1 / d. Each later arc is 1 at both ends and
    // dips to _peak between them: at 2 / d the second gives 0.25 + 0.75 and the third 0.0625 +
    // 0.9375, so they join without a jump.
    const float n = 7.5625f, d = 2.75f;
    auto arc = [&](float _x, float _peak) { return n * _x * _x + _peak; };
    if (_t < 1 / d) return n * _t * _t;
    if (_t < 2 / d) return arc(_t - 1.5f / d, 0.75f);
    if (_t < 2.5f / d) return arc(_t - 2.25f / d, 0.9375f);
    return arc(_t - 2.625f / d, 0.984375f);
}

// Moves each dot across its track with its own ease, there and back, from a frame routine.
class DemoEases : public Component {
public:
    Ref<SceneObject> dots[4];
    float travel = 560;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        float (*eases[4])(float) = {[](float _t) { return _t; }, OutQuad, InOutQuad, OutBounce};
        float t = 0;
        while (true) {
            t += Time::DeltaTime();
            const float cycle = std::fmod(t, 3.f);  // 1.2 s out, 0.3 s rest, 1.2 s back, 0.3 s rest
            // The clamps make the rests: out stays 1 from 1.2 to 1.5 s and back stays 1 from 2.7
            // to 3 s. At 0.6 s out is 0.5, so with a travel of 620 the linear dot is at 310 and
            // OutQuad at 465.
            const float out = std::clamp(cycle / 1.2f, 0.f, 1.f);
            const float back = std::clamp((cycle - 1.5f) / 1.2f, 0.f, 1.f);
            for (int i = 0; i < 4; ++i) {
                if (!dots[i]) continue;
                // The way back runs the ease afresh from the far end instead of replaying it in
                // reverse, so OutBounce bounces at the near end too.
                const float e = cycle < 1.5f ? eases[i](out) : 1 - eases[i](back);
                dots[i]->Rect().anchoredPosition.x = e * travel;
            }
            // Hands control back until the next frame; without it the endless loop would never
            // return.
            co_await NextFrame{};
        }
    }
};

Button* MakeButton(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                   const std::string& _caption, Color _color) {
    SceneObject* o = Node(_name, _parent, _anchor, _position, _size);
    AddImage(o, DemoArt().panel, _color, ImageType::Sliced);
    Button* b = o->AddComponent<Button>();
    Label(_name + " Caption", o, _caption, 36, Color::White(), {0.5f, 0.5f}, {0, 0}, _size, TextAnchor::MiddleCenter);
    return b;
}

void BuildImages(SceneObject* _root) {
    SceneObject* c = CardAt("Images Card", _root, 150, 250, "Image and sliced panels");
    AddImage(Node("Star", c, {0, 0}, {110, 100}, {150, 150}), DemoArt().star, Color::White())->preserveAspect = true;
    const float widths[3] = {110, 200, 330};
    float x = 230;
    for (int i = 0; i < 3; ++i) {
        // The lower left pivot makes x the left edge: the panels start at 230, 360 and 580, and
        // the last ends at 910 of the card's 1000. Heights are 60, 100 and 140, so one sprite is
        // seen at three proportions.
        SceneObject* p = Node("Sliced " + std::to_string(i + 1), c, {0, 0}, {x, 40}, {widths[i], 60 + 40.f * i}, {0, 0});
        AddImage(p, DemoArt().panel, i == 0 ? Mint : i == 1 ? Purple : Sun, ImageType::Sliced);
        x += widths[i] + 20;
    }
}

void BuildText(SceneObject* _root) {
    SceneObject* c = CardAt("Text Card", _root, 420, 190, "Text with a link");
    SceneObject* t = Node("Link Text", c, {0.5f, 0}, {0, 24}, {920, 110}, {0.5f, 0});
    AddLabel(t,
             "Labels wrap inside their box. Tap <link=\"https://example.org/dress-up-help\">this link</link> to open "
             "it in the browser.",
             36, Ink, TextAnchor::UpperLeft)
        ->raycastTarget = true;
    t->AddComponent<DemoLinks>();
}

void BuildButton(SceneObject* _root) {
    SceneObject* c = CardAt("Button Card", _root, 630, 170, "Button");
    Button* b = MakeButton("Demo Button", c, {0, 0}, {220, 65}, {360, 90}, "Press me", Pink);
    Text* count = Label("Click Count", c, "Not pressed yet", 34, Ink, {0, 0}, {640, 65}, {400, 60});
    Ref<Text> countRef(count);
    // Shared, so the count outlives this function and stays one number even if the listener is
    // copied. Each build of the scene starts a new one at 0.
    auto clicks = std::make_shared<int>(0);
    b->onClick.AddPersistentListener([countRef, clicks] {
        ++*clicks;
        if (countRef) countRef->text = "Pressed " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times");
    });
    Button* off = MakeButton("Disabled Button", c, {1, 0}, {-120, 65}, {180, 90}, "Off", Purple);
    off->SetInteractable(false);
}

void BuildToggles(SceneObject* _root) {
    SceneObject* c = CardAt("Toggle Card", _root, 820, 170, "Toggles in a group");
    auto* group = c->AddComponent<ToggleGroup>();
    SceneObject* swatch = Node("Swatch", c, {1, 0}, {-100, 65}, {110, 90});
    // Starts Pink to match the first toggle, the one switched on below.
    Image* swatchImage = AddImage(swatch, DemoArt().panel, Pink, ImageType::Sliced);
    const char* names[3] = {"Pink", "Mint", "Sun"};
    const Color colors[3] = {Pink, Mint, Sun};
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Node(std::string(names[i]) + " Toggle", c, {0, 0}, {130 + 240.f * i, 65}, {220, 80});
        AddImage(o, DemoArt().panel, Backdrop, ImageType::Sliced);
        SceneObject* box = Node("Box", o, {0, 0.5f}, {45, 0}, {56, 56});
        // Box and check ignore the pointer, so they don't take presses meant for the toggle's own
        // panel.
        AddImage(box, DemoArt().disc, Color::White())->raycastTarget = false;
        SceneObject* mark = Node("Check", box, {0.5f, 0.5f}, {0, 0}, {36, 36});
        Image* markImage = AddImage(mark, DemoArt().disc, colors[i]);
        markImage->raycastTarget = false;
        Label("Name", o, names[i], 32, Ink, {0, 0.5f}, {150, 0}, {120, 50});
        Toggle* t = o->AddComponent<Toggle>();
        t->graphic = markImage;
        t->isOn = i == 0;
        t->group = group;
        Ref<Image> swatchRef(swatchImage);
        const Color color = colors[i];
        const std::string name = names[i];
        t->onValueChanged.AddPersistentListener([swatchRef, color, name](bool _on) {
            // Only a toggle switched on acts; one switched off would otherwise put its own colour
            // in the swatch.
            if (!_on) return;
            if (swatchRef) swatchRef->color = color;
            DemoStatus::Say("Colour: " + name);
        });
    }
}

void BuildScroll(SceneObject* _root) {
    SceneObject* c = CardAt("Scroll Card", _root, 1010, 260, "Scroll view");
    SceneObject* view = Node("Scroll View", c, {0.5f, 0}, {0, 24}, {920, 170}, {0.5f, 0});
    AddImage(view, DemoArt().panel, Backdrop, ImageType::Sliced);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    const int count = 12;
    // Twelve items of 130 with gaps and end margins of 20 need 20 + 150 * 12 = 1820. The view
    // shows 920, which leaves 900 units to scroll.
    SceneObject* content = Node("Scroll Content", view, {0, 0.5f}, {0, 0}, {20 + 150.f * count, 170}, {0, 0.5f});
    for (int i = 0; i < count; ++i) {
        SceneObject* item = Node("Item " + std::to_string(i + 1), content, {0, 0.5f}, {20 + 150.f * i, 0}, {130, 130}, {0, 0.5f});
        const Color colors[4] = {Pink, Purple, Mint, Sun};
        AddImage(item, DemoArt().panel, colors[i % 4], ImageType::Sliced);
        Label("Number", item, std::to_string(i + 1), 44, Color::White(), {0.5f, 0.5f}, {0, 0}, {130, 130},
              TextAnchor::MiddleCenter);
    }
    scroll->content = content;
    scroll->onValueChanged.AddPersistentListener([](Vec2 _p) {
        DemoStatus::Say("Scrolled to " + std::to_string(static_cast<int>(std::lround(_p.x * 100))) + "%");
    });
}

void BuildEases(SceneObject* _root, float _top) {
    SceneObject* c = CardAt("Ease Card", _root, _top, 330, "Eases moved by a frame routine");
    auto* eases = c->AddComponent<DemoEases>();
    const char* names[4] = {"Linear", "OutQuad", "InOutQuad", "OutBounce"};
    const Color colors[4] = {Purple, Pink, Mint, Sun};
    for (int i = 0; i < 4; ++i) {
        const float y = -100 - 58.f * i;
        Label(std::string(names[i]) + " Label", c, names[i], 28, Soft, {0, 1}, {40, y}, {220, 40})->Rect().pivot = {0, 0.5f};
        SceneObject* track = Node(std::string(names[i]) + " Track", c, {0, 1}, {270, y}, {620, 8}, {0, 0.5f});
        AddImage(track, nullptr, Backdrop)->raycastTarget = false;
        SceneObject* dot = Node(std::string(names[i]) + " Dot", track, {0, 0.5f}, {0, 0}, {48, 48});
        AddImage(dot, DemoArt().disc, colors[i])->raycastTarget = false;
        eases->dots[i] = dot;
    }
    // Must match the track width above: dots are anchored at the track's left end, so 620 brings
    // their centres to its right end.
    eases->travel = 620;
}

void Build(Scene&) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->Rect().Stretch();
    AddImage(Node("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0}), nullptr, Backdrop)->Owner()->Rect().Stretch();
    Label("Title", root, "Interface demo", 64, Ink, {0.5f, 1}, {0, -80}, {1000, 90}, TextAnchor::MiddleCenter);
    // Each card's top is the previous top plus that card's height plus a gap of 20: 150 + 250 + 20
    // = 420, and so on to 1290. The tops are fixed numbers, so if a card grows, those below it
    // must be moved by hand.
    BuildImages(root);
    BuildText(root);
    BuildButton(root);
    BuildToggles(root);
    BuildScroll(root);
    BuildEases(root, 1290);
    SceneObject* status = Node("Status", root, {0.5f, 0}, {0, 60}, {1000, 70});
    auto* s = status->AddComponent<DemoStatus>();
    s->label = AddLabel(status, "Tap, drag and type to try the controls", 34, Purple, TextAnchor::MiddleCenter);
}
}  // namespace

namespace UiDemo {
// Calling this again does nothing once the name is registered.
void Register() {
    if (!SceneManager::IsRegistered(SceneName)) SceneManager::Register(SceneName, Build);
}
}  // namespace UiDemo
