/*
 * Draws its own art and lays out one page of cards, each showing some kind of control wired so
 * that its effect can be seen. Register() hands Build() to the scene manager, and Build() makes
 * the canvas and the page and then calls one function per card. Controls answer inside their own
 * card or through DemoStatus::Say, which writes to the status line at the foot of the page.
 * Listeners that touch an object hold a Ref and test it first, and counters they share live on the
 * heap because the building function has long returned when they run.
 */
#include "content/UiDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/SceneKit.h"
#include "game/effects/ButtonShrinkOnClick.h"
#include "game/effects/ToggleShrinkOnClick.h"
#include "platform/assets/Picture.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/services/Application.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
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

// The demo's art, drawn here: one picture holding a rounded panel (nine-sliced), a disc and a flower.
struct Art {
    SpritePtr panel, disc, flower;
};

// Takes the signed distance to an outline in pixels, negative inside, and gives the alpha: -0.5 or
// less is 1, exactly on the outline is 0.5, and 0.5 or more is 0.
float Coverage(float _distance) {
    return std::clamp(0.5f - _distance, 0.f, 1.f);
}  // 1 inside, soft 1 px edge

// The picture is drawn on the first call and shared by later ones through the function's static.
// The offsets used while drawing (0, 64 and 128 across) must match the sprite rectangles cut out
// at the end.
const Art& DemoArt() {
    static const Art art = [] {
        auto pic = std::make_shared<Picture>(256, 128);
        pic->name = "UI Demo Art";
        auto put = [&](int _x, int _y, Color _c, float _a) {
            // Four bytes per pixel, with no bounds check: _x must stay in 0 to 255 and _y in 0 to
            // 127. Only alpha is clamped, so the colour parts must already lie between 0 and 1.
            uint8_t* p = pic->Row(_y) + static_cast<size_t>(_x) * 4;
            p[0] = static_cast<uint8_t>(_c.r * 255);
            p[1] = static_cast<uint8_t>(_c.g * 255);
            p[2] = static_cast<uint8_t>(_c.b * 255);
            p[3] = static_cast<uint8_t>(std::clamp(_a, 0.f, 1.f) * 255);
        };
        // Rounded square 64 x 64, corner radius 24: white so tints colour it.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Half a pixel is added to measure from pixel centres, which keeps the shape
                // symmetric about 32.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Distance to an inner square reaching 8 units either way from the centre; beyond
                // its corners this gives round arcs. At pixel (0, 31) the distance is 23.5, on the
                // outline, so alpha is 0.5; at (0, 0) it is about 33.2, so alpha is 0.
                const float qx = std::max(std::abs(px - 32) - 8, 0.f),
                            qy = std::max(std::abs(py - 32) - 8, 0.f);
                put(x, y, Color::White(), Coverage(std::sqrt(qx * qx + qy * qy) - 23.5f));
            }
        // Disc 64 x 64.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Radius 31 in a 64 pixel square keeps the soft edge inside the sprite: the
                // outermost pixel of the middle row lies about 31.5 from the centre and comes out
                // clear.
                const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 32;
                put(64 + x, y, Color::White(), Coverage(std::sqrt(dx * dx + dy * dy) - 31));
            }
        // Five-petalled flower 128 x 128, sun yellow to pink from top to bottom.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - 64, dy = static_cast<float>(y) + 0.5f - 66;
                // With the arguments in this order the angle starts at straight up instead of to
                // the right, so one petal points upwards.
                const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, -dy);
                const float k = std::cos(5 * a);
                // The cosine peaks five times per turn, every 72 degrees. The outline reaches 38 +
                // 22 = 60 at a petal's tip and falls to 38 - 22 = 16 between two petals, so the
                // top petal ends 60 above the centre at 66, still inside the sprite.
                const float edge = 38 + 22 * k;  // radius of the outline at this angle
                const float t = static_cast<float>(y) / 127.f;
                const Color c{Mathf::Lerp(Sun.r, Pink.r, t), Mathf::Lerp(Sun.g, Pink.g, t),
                              Mathf::Lerp(Sun.b, Pink.b, t)};
                put(128 + x, y, c, Coverage(r - edge));
            }
        Art a;
        a.panel = Sprite::Create(pic, {0, 0, 64, 64});
        a.panel->name = "Panel";
        // The rounded corners fit within the 28 pixel border and keep their shape; only the 64 - 2
        // * 28 = 8 pixels in the middle stretch. A larger corner radius would need a larger
        // border.
        a.panel->border = {28, 28, 28, 28};
        a.disc = Sprite::Create(pic, {64, 0, 64, 64});
        a.disc->name = "Disc";
        a.flower = Sprite::Create(pic, {128, 0, 128, 128});
        a.flower->name = "Flower";
        return a;
    }();
    return art;
}

// _position runs from the anchor point in the parent to the new object's pivot, with y growing
// upwards. Objects hung from a top edge therefore have a negative y, and those placed from a
// bottom edge a positive one.
SceneObject* Node(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                  Vec2 _pivot = {0.5f, 0.5f}) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->Rect().Place(_anchor, _position, _size, _pivot);
    return o;
}

// A null sprite is allowed and is used for plain areas of colour such as the backdrop and the ease
// tracks.
Image* AddImage(SceneObject* _o, SpritePtr _sprite, Color _color, ImageType _type = ImageType::Simple) {
    Image* i = _o->AddComponent<Image>();
    i->sprite = std::move(_sprite);
    i->color = _color;
    i->type = _type;
    return i;
}

// Touches are turned off so that a tap on a caption reaches the control beneath it. A text that
// wants taps itself has to turn them on again afterwards.
Text* AddLabel(SceneObject* _o, const std::string& _text, float _size, Color _color,
               TextAnchor _align = TextAnchor::MiddleLeft) {
    Text* t = _o->AddComponent<Text>();
    t->text = _text;
    t->fontSize = _size;
    t->color = _color;
    t->alignment = _align;
    t->takesTouches = false;
    return t;
}

// The box is centred on _position. Callers that want _position to be the left edge change the
// pivot of the returned text's rectangle.
Text* Label(const std::string& _name, SceneObject* _parent, const std::string& _text, float _size,
            Color _color, Vec2 _anchor, Vec2 _position, Vec2 _boxSize,
            TextAnchor _align = TextAnchor::MiddleLeft) {
    return AddLabel(Node(_name, _parent, _anchor, _position, _boxSize), _text, _size, _color, _align);
}

// A white rounded card across the screen, its top _top units below the canvas top.
SceneObject* CardAt(const std::string& _name, SceneObject* _root, float _top, float _height,
                    const std::string& _title) {
    // Anchor and pivot are both at the top centre, so a card grows downwards and a change of
    // _height leaves its top where it is.
    SceneObject* c = Node(_name, _root, {0.5f, 1}, {0, -_top}, {1000, _height}, {0.5f, 1});
    AddImage(c, DemoArt().panel, Card, ImageType::Sliced)->takesTouches = false;
    // Moving the pivot makes x = 40 the left edge of the title. With the centred pivot the 600
    // wide box would begin at 40 - 300 = -260, outside the card.
    Label(_name + " Title", c, _title, 30, Soft, {0, 1}, {40, -34}, {600, 40}, TextAnchor::MiddleLeft)
        ->Rect()
        .pivot = {0, 0.5f};
    return c;
}

// Shows what the player did last, so a screenshot tells it.
class DemoStatus : public Component {
  public:
    Ref<Text> label;
    // Looks the status line up on each call, so callers need no pointer to it. Without a
    // DemoStatus or its label the message is dropped, and a new message replaces the last one.
    static void Say(const std::string& _what) {
        if (auto* s = FindFirst<DemoStatus>(); s && s->label) s->label->text = _what;
    }
};

// Tells swipes and the back key, as the game's screens will react to them.
class DemoGestures : public Component {
  protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) DemoStatus::Say("Back key");
        for (const Touch& t : Input::Touches()) {
            // Following finger 0 alone keeps a second finger from overwriting the start point.
            if (t.fingerId != 0) continue;
            if (t.phase == TouchPhase::Began) start = t.position;
            if (t.phase != TouchPhase::Ended) continue;
            const Vec2 d = t.position - start;
            // A swipe must cover more than 30% of the screen's width, in the vertical direction
            // too, and more than twice its sideways drift. With a width of 1000, a move of (400,
            // 150) counts as right, while (400, 250) is neither direction because 400 is less than
            // 2 * 250.
            const float minimum = static_cast<float>(Screen::Width()) * 0.3f;
            if (std::abs(d.x) > minimum && std::abs(d.x) > 2 * std::abs(d.y))
                DemoStatus::Say(d.x < 0 ? "Swiped left" : "Swiped right");
            else if (std::abs(d.y) > minimum && std::abs(d.y) > 2 * std::abs(d.x))
                DemoStatus::Say(d.y > 0 ? "Swiped up" : "Swiped down");
        }
    }

  private:
    Vec2 start;
};

// Opens the link under a tap on the text.
class DemoLinks : public Component, public PointerClickHandler {
  public:
    // A missing Text and a tap beside the link both leave the target empty, and then nothing is
    // opened or reported.
    void OnPointerClick(const PointerEvent& _event) override {
        auto* text = GetComponent<Text>();
        const std::string target = text ? text->FindLinkAt(_event.position) : std::string();
        if (target.empty()) return;
        Application::OpenURL(target);
        DemoStatus::Say("Link: " + target);
    }
};

// Moves each dot across its track with its own ease, there and back, from a frame routine.
class DemoEases : public Component {
  public:
    // The index ties a curve to its dot, label and colour, so a fifth curve also needs the array
    // sizes and loops here and in BuildEases() changed.
    static constexpr Ease Curves[4] = {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce};
    Ref<SceneObject> dots[4];
    float travel = 560;

  protected:
    void Start() override { StartRoutine(Run()); }

  private:
    // Does one step per frame and then waits; without the wait at the end the loop would never
    // give control back. It reads travel and dots afresh each time, so both may still be set after
    // the component is added.
    Routine Run() {
        float t = 0;
        while (true) {
            t += Time::DeltaTime();
            // At t = 3.6 the cycle is at 0.6, so out is 0.5 and the linear dot stands halfway. At
            // cycle 2.1 back is (2.1 - 1.5) / 1.2 = 0.5. The clamps hold the dots still during
            // both rests.
            const float cycle = std::fmod(t, 3.f);  // 1.2 s out, 0.3 s rest, 1.2 s back, 0.3 s rest
            const float out = std::clamp(cycle / 1.2f, 0.f, 1.f);
            const float back = std::clamp((cycle - 1.5f) / 1.2f, 0.f, 1.f);
            for (int i = 0; i < 4; ++i) {
                if (!dots[i]) continue;
                // The way back plays the curve again from the far end instead of running it in
                // reverse, so an ease that starts fast does so in both directions.
                const float e =
                    cycle < 1.5f ? Eases::Evaluate(Curves[i], out) : 1 - Eases::Evaluate(Curves[i], back);
                dots[i]->Rect().anchorOffset.x = e * travel;
            }
            co_await NextFrame{};
        }
    }
};

Button* MakeButton(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                   const std::string& _caption, Color _color) {
    SceneObject* o = Node(_name, _parent, _anchor, _position, _size);
    // The panel is the button's touch surface, since the caption added below takes no touches.
    AddImage(o, DemoArt().panel, _color, ImageType::Sliced);
    Button* b = o->AddComponent<Button>();
    o->AddComponent<ButtonShrinkOnClick>();
    Label(_name + " Caption", o, _caption, 36, Color::White(), {0.5f, 0.5f}, {0, 0}, _size,
          TextAnchor::MiddleCenter);
    return b;
}

void BuildImages(SceneObject* _root) {
    SceneObject* c = CardAt("Images Card", _root, 140, 230, "Image and sliced panels");
    AddImage(Node("Flower", c, {0, 0}, {110, 95}, {140, 140}), DemoArt().flower, Color::White())
        ->preserveAspect = true;
    // Three sizes of one sprite show that slicing keeps the corners intact. The left edges fall at
    // 230, 360 and 580, and the last panel ends at 910 on the 1000 wide card.
    const float widths[3] = {110, 200, 330};
    float x = 230;
    for (int i = 0; i < 3; ++i) {
        SceneObject* p =
            Node("Sliced " + std::to_string(i + 1), c, {0, 0}, {x, 30}, {widths[i], 60 + 40.f * i}, {0, 0});
        AddImage(p, DemoArt().panel, i == 0 ? Mint : i == 1 ? Purple : Sun, ImageType::Sliced);
        x += widths[i] + 20;
    }
}

void BuildText(SceneObject* _root) {
    SceneObject* c = CardAt("Text Card", _root, 385, 170, "Text with a link");
    SceneObject* t = Node("Link Text", c, {0.5f, 0}, {0, 12}, {920, 96}, {0.5f, 0});
    // AddLabel() turned touches off; they go back on here because DemoLinks has to receive the
    // tap.
    AddLabel(t,
             "Labels wrap inside their box. Tap <link=\"https://example.org/dress-up-help\">this link</link> "
             "to open "
             "it in the browser.",
             36, Ink, TextAnchor::UpperLeft)
        ->takesTouches = true;
    t->AddComponent<DemoLinks>();
}

void BuildButton(SceneObject* _root) {
    SceneObject* c = CardAt("Button Card", _root, 570, 150, "Button");
    Button* b = MakeButton("Demo Button", c, {0, 0}, {220, 55}, {360, 80}, "Press me", Pink);
    Text* count = Label("Click Count", c, "Not pressed yet", 34, Ink, {0, 0}, {640, 55}, {400, 60});
    Ref<Text> countRef(count);
    // The count is held by a shared pointer, so it outlives this function and stays one number
    // even if the listener is copied.
    auto clicks = std::make_shared<int>(0);
    b->onClick.AddPersistentListener([countRef, clicks] {
        ++*clicks;
        // The number goes up even if the label is gone. The first press reads "Pressed 1 time",
        // the next "Pressed 2 times".
        if (countRef)
            countRef->text = "Pressed " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times");
    });
    Button* off = MakeButton("Disabled Button", c, {1, 0}, {-120, 55}, {180, 80}, "Off", Purple);
    off->SetInteractable(false);
}

void BuildToggles(SceneObject* _root) {
    SceneObject* c = CardAt("Toggle Card", _root, 735, 150, "Toggles in a group");
    auto* group = c->AddComponent<ToggleGroup>();
    SceneObject* swatch = Node("Swatch", c, {1, 0}, {-100, 55}, {110, 80});
    // Starts pink to match the first toggle, whose initial state is set before its listener exists
    // and so is not reported.
    Image* swatchImage = AddImage(swatch, DemoArt().panel, Pink, ImageType::Sliced);
    const char* names[3] = {"Pink", "Mint", "Sun"};
    const Color colors[3] = {Pink, Mint, Sun};
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Node(std::string(names[i]) + " Toggle", c, {0, 0}, {130 + 240.f * i, 55}, {220, 76});
        AddImage(o, DemoArt().panel, Backdrop, ImageType::Sliced);
        SceneObject* box = Node("Box", o, {0, 0.5f}, {45, 0}, {56, 56});
        AddImage(box, DemoArt().disc, Color::White())->takesTouches = false;
        SceneObject* mark = Node("Check", box, {0.5f, 0.5f}, {0, 0}, {36, 36});
        Image* markImage = AddImage(mark, DemoArt().disc, colors[i]);
        markImage->takesTouches = false;
        Label("Name", o, names[i], 32, Ink, {0, 0.5f}, {150, 0}, {120, 50});
        Toggle* t = o->AddComponent<Toggle>();
        o->AddComponent<ToggleShrinkOnClick>();
        t->graphic = markImage;
        // State and group are set before the listener is added, so building the card leaves the
        // status line alone.
        t->isOn = i == 0;
        t->group = group;
        Ref<Image> swatchRef(swatchImage);
        const Color color = colors[i];
        const std::string name = names[i];
        t->onValueChanged.AddPersistentListener([swatchRef, color, name](bool _on) {
            // Changes to off are ignored, so going from Pink to Mint is told once, by Mint.
            if (!_on) return;
            if (swatchRef) swatchRef->color = color;
            DemoStatus::Say("Colour: " + name);
        });
    }
}

void BuildScroll(SceneObject* _root) {
    SceneObject* c = CardAt("Scroll Card", _root, 900, 230, "Scroll view");
    SceneObject* view = Node("Scroll View", c, {0.5f, 0}, {0, 20}, {920, 150}, {0.5f, 0});
    AddImage(view, DemoArt().panel, Backdrop, ImageType::Sliced);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    const int count = 12;
    // The content is 20 + 150 * 12 = 1820 wide in a 920 wide view, which leaves 900 units to
    // scroll. Items are 120 wide in steps of 150, so the gaps are 30.
    SceneObject* content =
        Node("Scroll Content", view, {0, 0.5f}, {0, 0}, {20 + 150.f * count, 150}, {0, 0.5f});
    for (int i = 0; i < count; ++i) {
        SceneObject* item = Node("Item " + std::to_string(i + 1), content, {0, 0.5f}, {20 + 150.f * i, 0},
                                 {120, 120}, {0, 0.5f});
        const Color colors[4] = {Pink, Purple, Mint, Sun};
        AddImage(item, DemoArt().panel, colors[i % 4], ImageType::Sliced);
        Label("Number", item, std::to_string(i + 1), 44, Color::White(), {0.5f, 0.5f}, {0, 0}, {120, 120},
              TextAnchor::MiddleCenter);
    }
    scroll->content = content;
    // Tell whole percents only: an elastic spring-back creeps toward its rest for a while.
    auto shown = std::make_shared<int>(-1);
    // The last told percentage starts at -1, which no clamped value can equal, so a first report
    // of 0% still gets through. Positions 0.504 and 0.496 both round to 50, and the second of them
    // is not told again.
    scroll->onValueChanged.AddPersistentListener([shown](Vec2 _p) {
        // The clamp is needed because an elastic view can be pulled past its ends, where the
        // position leaves the range 0 to 1.
        const int percent = static_cast<int>(std::lround(std::clamp(_p.x, 0.f, 1.f) * 100));
        if (percent == *shown) return;
        *shown = percent;
        DemoStatus::Say("Scrolled to " + std::to_string(percent) + "%");
    });
}

void BuildChoices(SceneObject* _root) {
    SceneObject* c = CardAt("Choice Card", _root, 1145, 150, "Dropdown and slider");
    // Dropdown: option 0 is the "nothing chosen" placeholder.
    SceneObject* d = Node("Colour Dropdown", c, {0, 0}, {40, 55}, {440, 76}, {0, 0.5f});
    AddImage(d, DemoArt().panel, Backdrop, ImageType::Sliced);
    Text* caption = Label("Caption", d, "", 34, Ink, {0, 0.5f}, {30, 0}, {340, 60});
    caption->Rect().pivot = {0, 0.5f};
    Label("Arrow", d, "v", 34, Purple, {1, 0.5f}, {-40, 0}, {40, 60}, TextAnchor::MiddleCenter);
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    // The listener below uses the chosen number as an index into this list, so the placeholder
    // must stay first.
    dropdown->options = {"Choose a colour", "Pink", "Mint", "Sun", "Purple"};
    dropdown->itemHeight = 80;
    dropdown->fontSize = 34;
    dropdown->itemTextColor = Ink;
    dropdown->selectedItemColor = Color::Hex(0xf3d6e1);
    // Testing for more than 0 skips the placeholder and also keeps a negative number from being
    // cast to a huge index.
    dropdown->onValueChanged.AddPersistentListener([dropdown = Ref<Dropdown>(dropdown)](int _v) {
        if (dropdown && _v > 0) DemoStatus::Say("Chose " + dropdown->options[static_cast<size_t>(_v)]);
    });

    // Slider with a fill and a handle, its value shown beside it.
    SceneObject* s = Node("Volume Slider", c, {0, 0}, {540, 55}, {300, 60}, {0, 0.5f});
    AddImage(s, DemoArt().panel, Backdrop, ImageType::Sliced);
    SceneObject* fillArea = Node("Fill Area", s, {0, 0}, {0, 0}, {0, 0});
    fillArea->Rect().Stretch();
    SceneObject* fill = Node("Fill", fillArea, {0, 0}, {0, 0}, {0, 0});
    // Covers the left half of its area, from anchor 0 to 0.5 with no extra size, which agrees with
    // the starting value of 0.5.
    fill->Rect().anchorMin = {0, 0};
    fill->Rect().anchorMax = {0.5f, 1};
    fill->Rect().extraSize = {0, 0};
    AddImage(fill, DemoArt().panel, Mint, ImageType::Sliced)->takesTouches = false;
    SceneObject* handleArea = Node("Handle Area", s, {0, 0}, {0, 0}, {0, 0});
    // The inset of 30 at each side keeps the 64 wide handle almost within the 300 wide bar: its
    // centre runs from 30 to 270, so it overhangs the ends by 2.
    handleArea->Rect().Stretch(30, 0, 30, 0);
    SceneObject* handle = Node("Handle", handleArea, {0.5f, 0.5f}, {0, 0}, {64, 64});
    AddImage(handle, DemoArt().disc, Purple)->takesTouches = false;
    auto* slider = s->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->value = 0.5f;
    // The text is written out by hand because the slider's value was set before the listener was
    // attached; change the two together.
    Text* value =
        Label("Slider Value", c, "50%", 34, Ink, {0, 0}, {900, 55}, {110, 60}, TextAnchor::MiddleCenter);
    slider->onValueChanged.AddPersistentListener([value = Ref<Text>(value)](float _v) {
        if (value) value->text = std::to_string(static_cast<int>(std::lround(_v * 100))) + "%";
    });
}

void BuildInput(SceneObject* _root) {
    SceneObject* c = CardAt("Input Card", _root, 1310, 150, "Input field (up to 16 characters)");
    SceneObject* f = Node("Name Field", c, {0, 0}, {40, 55}, {600, 76}, {0, 0.5f});
    AddImage(f, DemoArt().panel, Backdrop, ImageType::Sliced);
    // Hint and typed text share the same box, size and left edge, so typing begins exactly where
    // the hint stood.
    Text* placeholder = Label("Placeholder", f, "Type a name...", 34, Soft, {0, 0.5f}, {30, 0}, {540, 60});
    placeholder->Rect().pivot = {0, 0.5f};
    Text* text = Label("Text", f, "", 34, Ink, {0, 0.5f}, {30, 0}, {540, 60});
    text->Rect().pivot = {0, 0.5f};
    auto* field = f->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = 16;
    field->caretColor = Purple;
    Text* greeting = Label("Greeting", c, "", 34, Purple, {0, 0}, {680, 55}, {320, 60});
    greeting->Rect().pivot = {0, 0.5f};
    // Submitting an empty field clears the greeting; submitting "Ann" shows "Hello, Ann!".
    field->onSubmit.AddPersistentListener([greeting = Ref<Text>(greeting)](const std::string& _name) {
        if (greeting) greeting->text = _name.empty() ? "" : "Hello, " + _name + "!";
    });
}

void BuildEases(SceneObject* _root, float _top) {
    SceneObject* c = CardAt("Ease Card", _root, _top, 300, "Eases moved by a frame routine");
    auto* eases = c->AddComponent<DemoEases>();
    const Color colors[4] = {Purple, Pink, Mint, Sun};
    for (int i = 0; i < 4; ++i) {
        const std::string name = Eases::Name(DemoEases::Curves[i]);
        // Rows lie 52 apart, at -95, -147, -199 and -251. The last dot reaches 24 further, to
        // -275, inside the card's 300.
        const float y = -95 - 52.f * i;
        Label(name + " Label", c, name, 28, Soft, {0, 1}, {40, y}, {220, 40})->Rect().pivot = {0, 0.5f};
        SceneObject* track = Node(name + " Track", c, {0, 1}, {270, y}, {620, 8}, {0, 0.5f});
        AddImage(track, nullptr, Backdrop)->takesTouches = false;
        // Centred on the track's left end, so the horizontal offset set by DemoEases is the
        // distance of the dot's centre along the track.
        SceneObject* dot = Node(name + " Dot", track, {0, 0.5f}, {0, 0}, {48, 48});
        AddImage(dot, DemoArt().disc, colors[i])->takesTouches = false;
        eases->dots[i] = dot;
    }
    // Equal to the track's width above, so that a dot comes to rest with its centre on the track's
    // right end.
    eases->travel = 620;
}

void Build(Scene&) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->Rect().Stretch();
    AddImage(Node("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0}), nullptr, Backdrop)
        ->Owner()
        ->Rect()
        .Stretch();
    // The controls keep clear of the screen's cut-outs; the backdrop fills it.
    // Laid out for a 16:9 phone; a shorter screen (a 4:3 tablet) shows the same page a little smaller.
    SceneObject* area = Kit::SafeArea(root);
    const float room = Screen::SafeCanvasRect().height;
    SceneObject* safe = Node("Page", area, {0.5f, 1}, {0, 0}, {Screen::ReferenceWidth, 1920}, {0.5f, 1});
    // Shrinks the page evenly towards its top centre, where its pivot is: a room of 1440 gives a
    // scale of 0.75. Taller screens keep full size and leave the spare space at the bottom, and a
    // height of zero is ignored so that the page cannot vanish.
    if (room > 0 && room < 1920) safe->Rect().localScale = {room / 1920, room / 1920, 1};
    Label("Title", safe, "Interface demo", 64, Ink, {0.5f, 1}, {0, -80}, {1000, 90},
          TextAnchor::MiddleCenter);
    // Each card begins 15 units below the end of the one before: the first spans 140 to 370 and
    // the second starts at 385. The last ends at 1475 + 300 = 1775, above the status line, which
    // starts at 1795. A taller card means moving those below it.
    BuildImages(safe);
    BuildText(safe);
    BuildButton(safe);
    BuildToggles(safe);
    BuildScroll(safe);
    BuildChoices(safe);
    BuildInput(safe);
    BuildEases(safe, 1475);
    SceneObject* status = Node("Status", safe, {0.5f, 0}, {0, 90}, {1000, 70});
    auto* s = status->AddComponent<DemoStatus>();
    status->AddComponent<DemoGestures>();
    // Set last, so anything said while the page is being built finds no label and is dropped.
    s->label =
        AddLabel(status, "Tap, drag and type to try the controls", 34, Purple, TextAnchor::MiddleCenter);
}
}  // namespace

namespace UiDemo {
void Register() {
    // The check lets Register() be called more than once; a builder already registered under this
    // name stays in place.
    if (!SceneManager::IsRegistered(SceneName)) SceneManager::Register(SceneName, Build);
}
}  // namespace UiDemo
