/*
 * Builds a single screen that shows off particle bursts, a sparkle shower, button sounds and a
 * settings menu with two volume sliders. Registration hands BuildScene to the scene manager; the
 * builder sets up audio, then the canvas from back to front: backdrop, glows, controls, effects
 * layer. Images get their look through KitSkin, which takes a kit sprite if there is one and
 * otherwise a white shape painted in code and tinted. Button and backdrop handlers reach the
 * effects through SceneParticleFX::Instance at the moment of the press, so they can be wired
 * before that component is added.
 */
#include "content/EffectsDemo.h"
#include "game/state/SceneNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/SceneKit.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/SFX.h"
#include "game/effects/ButtonShrinkOnClick.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SceneParticleFX.h"
#include "game/legal/ButtonMulti.h"
#include "game/scenes/MenuSettings.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/services/AudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* SceneName = SceneNames::EffectsDemo;

// Colours of the demo.
constexpr Color Backdrop = Color::Hex(0x2a1f4d);
// Partly transparent, so the backdrop colour still shows through at the brightest point of a glow.
constexpr Color BackdropGlow = Color::Hex(0x4b3a86, 0.55f);
constexpr Color Card = Color::Hex(0xfff7fb);
constexpr Color Ink = Color::Hex(0x3a2d5c);
constexpr Color ButtonPink = Color::Hex(0xff6fa8);
constexpr Color ButtonLilac = Color::Hex(0x9b7bff);
// Tints for the painted twinkle only; kit particles are drawn in white and ignore the colour
// picked for them.
constexpr std::array<Color, 5> Sparkles = {Color::Hex(0xff7ab8), Color::Hex(0xffd166), Color::Hex(0x7be0ad),
                                           Color::Hex(0x6ec6ff), Color::Hex(0xc9a4ff)};

// Pictures drawn here rather than loaded, so the demo looks right before any content is built.
uint8_t ToByte(float _v) {
    // The clamp keeps the cast in range and the added half rounds to nearest: 0.5 becomes 128, 1
    // becomes 255.5 and is cut to 255.
    return static_cast<uint8_t>(std::clamp(_v, 0.f, 1.f) * 255.f + 0.5f);
}

// Paints a square white picture whose alpha comes from _alphaAt, so the colour of the Image alone
// decides how it looks. The shapes passed in this file are mirror-symmetric on both axes, so it
// makes no difference whether row 0 is the top or the bottom. A _border is needed only for sprites
// drawn sliced.
SpritePtr PaintedSprite(int _size, const std::function<float(float, float)>& _alphaAt,
                        SpriteBorder _border = {}) {
    auto picture = std::make_shared<Picture>(_size, _size);
    for (int y = 0; y < _size; ++y) {
        uint8_t* row = picture->Row(y);
        for (int x = 0; x < _size; ++x) {
            // Centre of the pixel in -1..1.
            const float u = (x + 0.5f) / _size * 2 - 1;
            // Sampling at pixel centres never quite reaches the ends: with 64 pixels the first is
            // -0.984 and the last 0.984.
            const float v = (y + 0.5f) / _size * 2 - 1;
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = ToByte(_alphaAt(u, v));
        }
    }
    SpritePtr sprite = Sprite::Create(picture, {0, 0, static_cast<float>(_size), static_cast<float>(_size)});
    sprite->border = _border;
    return sprite;
}

// A soft glow with a four-pointed twinkle.
const SpritePtr& SparkleSprite() {
    // Painted on the first call and kept for the rest of the run; the other painted sprites work
    // the same way.
    static const SpritePtr sprite = PaintedSprite(96, [](float _u, float _v) {
        const float r = std::sqrt(_u * _u + _v * _v);
        const float glow = std::pow(std::max(0.f, 1 - r), 2.2f);
        // Solid out to a radius of 0.2, then fading to nothing at 0.32.
        const float core = std::clamp((0.32f - r) / 0.12f, 0.f, 1.f);
        // A ray is brightest at the centre and thins out along its length. The factor 14 makes it
        // vanish at 1/14 of the half size to either side, about 3.4 of 48 pixels here.
        const float rayH = std::max(0.f, 1 - std::abs(_v) * 14) * std::max(0.f, 1 - std::abs(_u));
        const float rayV = std::max(0.f, 1 - std::abs(_u) * 14) * std::max(0.f, 1 - std::abs(_v));
        // Taking the largest part instead of the sum keeps overlapping parts from exceeding 1 and
        // flattening the centre.
        return std::max({glow, core, rayH, rayV});
    });
    return sprite;
}

// A round-cornered rectangle for nine-slicing.
const SpritePtr& RoundedSprite() {
    static const SpritePtr sprite = PaintedSprite(
        64,
        [](float _u, float _v) {
            const float px = std::abs(_u) * 32, py = std::abs(_v) * 32;  // pixels from the centre
            const float corner = 32 - 24;                                // radius 24
            // Both are zero within 8 pixels of the centre lines, so straight edges and corners
            // share one distance formula.
            const float dx = std::max(0.f, px - corner), dy = std::max(0.f, py - corner);
            // Gives a one-pixel soft rim on the curve. In the middle of an edge px is 31.5 and dx
            // 23.5, so alpha is 24.5 - 23.5 = 1; in the outermost corner the distance is about
            // 33.2 and alpha is 0.
            return std::clamp(24.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        },
        {28, 28, 28, 28});
    return sprite;
}

const SpritePtr& GlowSprite() {
    static const SpritePtr sprite = PaintedSprite(128, [](float _u, float _v) {
        // Falls to zero at the rim, so the square outline of the picture never shows; halfway out
        // alpha is about 0.33.
        return std::pow(std::max(0.f, 1 - std::sqrt(_u * _u + _v * _v)), 1.6f);
    });
    return sprite;
}

const SpritePtr& DiscSprite() {
    static const SpritePtr sprite = PaintedSprite(
        64, [](float _u, float _v) { return std::clamp((1 - std::sqrt(_u * _u + _v * _v)) * 32, 0.f, 1.f); });
    return sprite;
}

// The interface kit of the game when it is built; the painted stand-ins otherwise.
SpritePtr KitSprite(const std::string& _name, const SpritePtr& _painted) {
    // Loaded once, on the first request. A failed load is kept as well, so the warning appears a
    // single time and a kit that turns up later is not noticed.
    static const SpriteLibraryPtr kit = [] {
        SpriteLibraryPtr library = ResourceStore::Load<SpriteLibrary>("UI/Kit");
        if (!library || !library->atlas)
            Log::Warning("<<< Effects Demo >>> No interface kit; using painted sprites");
        return library;
    }();
    SpritePtr sprite = kit && kit->atlas ? kit->atlas->GetSprite(_name) : nullptr;
    // A kit lacking just this one name also ends in the painted sprite, so kit and painted
    // pictures can mix on one screen.
    return sprite ? sprite : _painted;
}

// A kit sprite drawn as it is, or a painted one tinted with the demo's colour.
struct Skin {
    SpritePtr sprite;
    // White leaves the sprite's own colours unchanged; any other value tints it.
    Color color;
};
Skin KitSkin(const std::string& _name, const SpritePtr& _painted, Color _tint) {
    // Null is passed as the fallback so that a missing kit sprite can be told apart from a painted
    // one, which needs the tint.
    SpritePtr kit = KitSprite(_name, nullptr);
    return kit ? Skin{kit, Color::White()} : Skin{_painted, _tint};
}

// A missing clip is logged and returned as null, so the scene still gets built without it.
AudioClipPtr LoadClip(const std::string& _path) {
    AudioClipPtr clip = ResourceStore::Load<AudioClip>(_path);
    if (!clip) Log::Warning("<<< Effects Demo >>> No sound at \"" + _path + "\"");
    return clip;
}

// Bursts wherever the backdrop is pressed; controls above it take their own touches.
class DemoTapSurface : public Component, public PointerDownHandler {
  public:
    void OnPointerDown(const PointerEvent& _event) override {
        // Looked up at each press; with no effects component alive the tap does nothing.
        if (SceneParticleFX::Instance)
            SceneParticleFX::Instance->CreateParticleBurst(_event.position, 0, 0, false);
    }
};

Image* AddImage(SceneObject* _object, Color _color, const SpritePtr& _sprite = nullptr,
                bool _sliced = false) {
    auto* image = _object->AddComponent<Image>();
    image->color = _color;
    image->sprite = _sprite;
    if (_sliced) image->type = ImageType::Sliced;
    return image;
}
Image* AddImage(SceneObject* _object, const Skin& _skin, bool _sliced = false) {
    return AddImage(_object, _skin.color, _skin.sprite, _sliced);
}

Text* AddLabel(SceneObject* _parent, const std::string& _name, const std::string& _text, float _size,
               Color _color, TextAnchor _alignment = TextAnchor::MiddleCenter) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->Rect().Stretch();
    auto* label = o->AddComponent<Text>();
    label->text = _text;
    label->fontSize = _size;
    label->color = _color;
    label->alignment = _alignment;
    // The label covers its whole parent, so it must let presses through to the button or track
    // beneath.
    label->takesTouches = false;
    return label;
}

// _label serves as both object name and caption. The button is returned without a click action;
// the caller adds its own to onClick.
Button* AddButton(SceneObject* _parent, const std::string& _label, Vec2 _anchor, Vec2 _position, Vec2 _size,
                  bool _lilac = false) {
    SceneObject* o = SceneObject::Create(_label, _parent);
    o->Rect().Place(_anchor, _position, _size);
    AddImage(o,
             _lilac ? KitSkin("Button Wide Lilac", RoundedSprite(), ButtonLilac)
                    : KitSkin("Button Wide", RoundedSprite(), ButtonPink),
             true);
    auto* button = o->AddComponent<Button>();
    o->AddComponent<ButtonShrinkOnClick>();
    AddLabel(o, "Label", _label, 50, Color::White());
    return button;
}

// Each particle picks its own shape and colour, so a burst sparkles in several.
Template<Image> ParticleTemplate(float _size) {
    // _size is captured by value because the template runs this long after ParticleTemplate has
    // returned.
    return Template<Image>([_size](SceneObject& _root) {
        static constexpr std::array<const char*, 3> Shapes = {"Particle Star", "Particle Sparkle",
                                                              "Particle Heart"};
        _root.name = "Particle";
        _root.Rect().extraSize = {_size, _size};
        const auto pick = [](size_t _count) {
            // The result indexes an array directly, so this relies on Range leaving out its upper
            // bound: pick(5) must give 0 to 4.
            return static_cast<size_t>(Random::Range(0, static_cast<int>(_count)));
        };
        // Kit particles come in their own colours; the painted twinkle is white and takes a tint, and
        // one particle in four is a twinkle so that every burst has a few bright points.
        const size_t shape = pick(Shapes.size() + 1);
        const Color tint = Sparkles[pick(Sparkles.size())];
        const Skin skin = shape < Shapes.size() ? KitSkin(Shapes[shape], SparkleSprite(), tint)
                                                : Skin{SparkleSprite(), tint};
        Image* image = AddImage(&_root, skin);
        image->takesTouches = false;  // taps go through the sparkles
        return image;
    });
}

Template<ParticleBurst> BurstTemplate() {
    return Template<ParticleBurst>([](SceneObject& _root) {
        _root.name = "Particle Burst";
        // The root is a mere point, so the burst has no extent of its own; only its particles have
        // a size.
        _root.Rect().extraSize = {0, 0};
        auto* burst = _root.AddComponent<ParticleBurst>();
        burst->particle = ParticleTemplate(72);
        burst->amount = 24;
        burst->duration = 0.7f;
        return burst;
    });
}

Template<SFX> SfxTemplate() {
    return Template<SFX>([](SceneObject& _root) {
        _root.name = "SFX";
        _root.AddComponent<AudioPlayer>();
        return _root.AddComponent<SFX>();
    });
}

Slider* AddVolumeSlider(SceneObject* _parent, const std::string& _label, float _y) {
    SceneObject* row = SceneObject::Create(_label, _parent);
    row->Rect().Place({0.5f, 1}, {0, _y}, {720, 150});
    AddLabel(row, "Label", _label, 46, Ink, TextAnchor::UpperLeft);

    SceneObject* track = SceneObject::Create(_label + " Slider", row);
    // The track, not the row, carries the Slider, so the name and percentage above it are outside
    // the control.
    track->Rect().Place({0.5f, 0}, {0, 40}, {720, 28});
    AddImage(track, KitSkin("Slider Track", RoundedSprite(), Color::Hex(0xe4dcf5)), true);

    SceneObject* fillArea = SceneObject::Create("Fill Area", track);
    fillArea->Rect().Stretch();
    SceneObject* fill = SceneObject::Create("Fill", fillArea);
    fill->Rect().Stretch();
    // The fill lets touches through, so a press on the coloured part lands on the track.
    AddImage(fill, KitSkin("Slider Fill", RoundedSprite(), ButtonPink), true)->takesTouches = false;

    SceneObject* handleArea = SceneObject::Create("Handle Area", track);
    handleArea->Rect().Stretch();
    SceneObject* handle = SceneObject::Create("Handle", handleArea);
    handle->Rect().extraSize = {76, 76};
    AddImage(handle, KitSkin("Slider Knob", DiscSprite(), Color::White()));

    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handle->GetComponent<Image>();

    // The volume in percent beside the name, following the knob.
    Ref<Text> percent = AddLabel(row, "Percent", "", 46, ButtonLilac, TextAnchor::UpperRight);
    const auto show = [percent](float _value) {
        // Rounds instead of truncating: 0.456 shows as 46%, not 45%.
        if (percent) percent->text = std::to_string(static_cast<int>(std::lround(_value * 100))) + "%";
    };
    // The label starts empty and the listener runs only on a change, so the first value is written
    // by hand.
    show(slider->value);
    slider->onValueChanged.AddPersistentListener(show);
    return slider;
}

// The settings menu as a template: a dimmed screen with a card holding the two sliders.
Template<MenuSettings> SettingsTemplate() {
    return Template<MenuSettings>([](SceneObject& _root) {
        _root.name = "Settings Menu";
        _root.Rect().Stretch();
        AddImage(&_root, Color(0.08f, 0.05f, 0.16f, 0.6f));  // swallows taps behind the menu

        SceneObject* card = SceneObject::Create("Card", Kit::SafeArea(&_root));
        card->Rect().Place({0.5f, 0.5f}, {0, 0}, {860, 760});
        AddImage(card, KitSkin("Panel", RoundedSprite(), Card), true);

        SceneObject* title = SceneObject::Create("Title", card);
        title->Rect().Place({0.5f, 1}, {0, -90}, {760, 100});
        AddLabel(title, "Text", "Settings", 72, Ink);

        auto* menu = _root.AddComponent<MenuSettings>();
        menu->musicSlider = AddVolumeSlider(card, "Music", -240);
        menu->soundSlider = AddVolumeSlider(card, "Sound", -420);

        Button* close = AddButton(card, "Close", {0.5f, 0}, {0, 110}, {400, 120}, true);
        // Closing destroys the whole menu, this button included; the next opening clones a new
        // one. The Ref keeps a further click from destroying it twice.
        Ref<SceneObject> root = &_root;
        close->onClick.AddPersistentListener([root] {
            if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
            if (root) SceneObject::Destroy(root.Get());
        });
        return menu;
    });
}

void BuildAudio() {
    SceneObject* audio = SceneObject::Create("Audio Manager");
    auto* music = audio->AddComponent<AudioPlayer>();
    music->music = true;
    music->loop = true;
    music->playOnAwake = true;
    music->clip = LoadClip("Music/theme");

    auto* manager = audio->AddComponent<AudioManager>();
    manager->sfxTemplate = SfxTemplate();
    // The id is also the file name under Sounds/, and has to match the names the handlers play,
    // such as "button" in the settings menu.
    for (const char* id : {"button", "arrow", "particles", "snapshot"})
        manager->sounds.push_back({id, LoadClip(std::string("Sounds/") + id)});
}

// Children of the canvas are created from back to front, so moving a block here changes what
// covers what.
void BuildScene(Scene&) {
    BuildAudio();

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->Rect().Stretch();
    canvas->AddComponent<Canvas>();

    SceneObject* backdrop = SceneObject::Create("Backdrop", canvas);
    backdrop->Rect().Stretch();
    AddImage(backdrop, Backdrop);
    backdrop->AddComponent<DemoTapSurface>();

    // Two big soft lights behind everything.
    for (auto [anchor, size] : {std::pair{Vec2{0.15f, 0.8f}, 900.f}, std::pair{Vec2{0.9f, 0.25f}, 1100.f}}) {
        SceneObject* glow = SceneObject::Create("Glow", canvas);
        glow->Rect().Place(anchor, {0, 0}, {size, size});
        // The glows lie over the backdrop, so they must pass touches on for taps there to make
        // sparkles.
        AddImage(glow, BackdropGlow, GlowSprite())->takesTouches = false;
    }

    // Everything the player reads or taps keeps clear of the screen's cut-outs.
    SceneObject* safe = Kit::SafeArea(canvas);
    SceneObject* title = SceneObject::Create("Title", safe);
    title->Rect().Place({0.5f, 1}, {0, -200}, {1000, 140});
    AddLabel(title, "Text", "Effects Demo", 96, Color::White());
    SceneObject* hint = SceneObject::Create("Hint", safe);
    hint->Rect().Place({0.5f, 1}, {0, -310}, {1000, 80});
    AddLabel(hint, "Text", "Tap anywhere for sparkles", 48, Color::Hex(0xd9ccff));

    SceneObject* buttons = SceneObject::Create("Buttons", safe);
    buttons->Rect().Place({0.5f, 0}, {0, 420}, {1000, 700});
    buttons->AddComponent<ButtonSound>();
    buttons->AddComponent<ButtonMulti>();

    // Two columns at -235 and 235 leave a gap of 470 - 440 = 30 and span 910, the width of the
    // Settings button. Rows are 160 apart, which also leaves 30 between buttons 130 high.
    const Vec2 size{440, 130};
    Ref<ButtonSound> sound = buttons->GetComponent<ButtonSound>();
    Ref<ButtonMulti> multi = buttons->GetComponent<ButtonMulti>();
    AddButton(buttons, "Button", {0.5f, 1}, {-235, -70}, size)->onClick.AddPersistentListener([sound] {
        if (sound) sound->MakeButtonSound();
    });
    AddButton(buttons, "Arrow", {0.5f, 1}, {235, -70}, size)->onClick.AddPersistentListener([multi] {
        if (multi) multi->MakeSound("arrow");
    });
    AddButton(buttons, "Snapshot", {0.5f, 1}, {-235, -230}, size)->onClick.AddPersistentListener([sound] {
        if (sound) sound->MakeSnapshotSound();
    });
    AddButton(buttons, "Sparkles", {0.5f, 1}, {235, -230}, size)->onClick.AddPersistentListener([] {
        if (SceneParticleFX::Instance) SceneParticleFX::Instance->CreateParticleFullscreen(40, 64, 1.2f);
    });

    Ref<SceneObject> canvasRef = canvas;
    // The listener owns its copy of the template, so each click can build a new menu. It is cloned
    // into the canvas and not the safe area, so that the dimming reaches the screen's edges.
    AddButton(buttons, "Settings", {0.5f, 1}, {0, -390}, {910, 130}, true)
        ->onClick.AddPersistentListener([canvasRef, sound, settings = SettingsTemplate()] {
            if (sound) sound->MakeButtonSound();
            if (canvasRef) settings.Clone(canvasRef.Get());
        });

    // The effects layer, above the rest: bursts and the shower are drawn here.
    SceneObject* effects = SceneObject::Create("Particles", canvas);
    effects->Rect().Stretch();
    // A layer of its own for the shower's particles, handed over below as particleParent.
    SceneObject* showerLayer = SceneObject::Create("Shower", effects);
    showerLayer->Rect().Stretch();
    auto* fx = effects->AddComponent<SceneParticleFX>();
    fx->particleBurstTemplate = BurstTemplate();
    // Shower particles are slightly smaller than those of a burst, 64 against 72, but pick shapes
    // and colours the same way.
    fx->particleTemplate = ParticleTemplate(64);
    fx->particleParent = showerLayer;
}

}  // namespace

// Passes on the builder, not a built scene, so it has to run before the scene is opened by name.
void RegisterEffectsDemoScene() {
    SceneManager::Register(SceneName, BuildScene);
}
