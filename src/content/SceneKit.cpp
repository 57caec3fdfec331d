/*
 * Supplies scene builders with sprites and with ready-made interface nodes. Sprite lookups go
 * through one process-wide map of libraries by path, which the read-ahead calls consult to skip
 * what is already there. A second map holds, by scene name, a function listing the libraries to
 * read early, so a scene has to be registered before its read-ahead has any effect. The node
 * helpers build on each other: a placed or stretched node gets an image or text, then a button or
 * toggle with its press effect.
 */
#include "content/SceneKit.h"

#include <cmath>
#include <map>

#include "game/effects/ButtonShrinkOnClick.h"
#include "game/effects/ToggleShrinkOnClick.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Animator.h"
#include "platform/ui/SafeAreaFitter.h"

namespace Kit {
namespace {
// A function-local static is built on first use, so callers don't depend on the order in which
// files initialise their globals. An entry may be null: that records a library that failed to
// load.
std::map<std::string, SpriteLibraryPtr>& Loaded() {
    static std::map<std::string, SpriteLibraryPtr> loaded;
    return loaded;
}
}  // namespace

// Nothing is put in the map here; Library() still does its own load and records the result. A path
// remembered as missing counts as present and is not requested again.
void ReadAhead(const std::vector<std::string>& _paths) {
    std::vector<std::string> wanted;
    for (const std::string& path : _paths)
        if (!Loaded().count(path)) wanted.push_back(path);
    ResourceStore::ReadAhead<SpriteLibrary>(wanted);
}

namespace {
// Holds functions rather than finished lists, so each list is worked out when the read-ahead runs
// and can follow the game's state at that moment.
std::map<std::string, std::function<std::vector<std::string>()>>& FirstShown() {
    static std::map<std::string, std::function<std::vector<std::string>()>> shown;
    return shown;
}
}  // namespace

// Registering the same scene again replaces its earlier function.
void ShowsFirst(const std::string& _scene, std::function<std::vector<std::string>()> _libraries) {
    FirstShown()[_scene] = std::move(_libraries);
}

// A scene that was never registered is passed over silently. The registered function is called
// without a check, so it must not be empty.
void ReadAheadScene(const std::string& _scene) {
    const auto found = FirstShown().find(_scene);
    if (found == FirstShown().end()) return;
    ReadAhead(found->second());
}

// The list is put together when the stored function is called, not here. Unlike in ShowsFirst,
// _more may be empty; the shared entries are then the whole list.
void BuildReads(const std::string& _scene, std::function<std::vector<std::string>()> _more) {
    SceneManager::BuildReads(_scene, [more = std::move(_more)] {
        // The boot's sounds, music and packs, the interface kit, the cover (the loading screen) and
        // the catalog: the page brings them with the cover.
        std::vector<std::string> starts = {
            "UI/Kit.",        "Cover/",        "catalog.",          "Packs/",          "Music/",
            "Sounds/button.", "Sounds/arrow.", "Sounds/particles.", "Sounds/snapshot."};
        if (more) {
            std::vector<std::string> own = more();
            starts.insert(starts.end(), own.begin(), own.end());
        }
        // Runs after the scene's own entries are appended, so _more must return paths in the same
        // short form as the list above.
        for (std::string& start : starts) start = ResourceStore::FullPath(start, "");
        return starts;
    });
}

// Remembered failures go too, so a missing library is tried, and warned about, again.
void ForgetLibraries() {
    Loaded().clear();
}

SpriteLibraryPtr Library(const std::string& _path) {
    auto& loaded = Loaded();
    auto it = loaded.find(_path);
    if (it != loaded.end()) return it->second;
    SpriteLibraryPtr lib = ResourceStore::Load<SpriteLibrary>(_path);
    if (!lib) Log::Warning("<<< Content >>> No sprite library at " + _path);
    // Stored even when null, which keeps a missing library from being loaded and logged on every
    // request.
    loaded[_path] = lib;
    return lib;
}

namespace {
// A null library gives null without a message, since the callers have already warned about it. A
// missing sprite is logged on each request.
SpritePtr SpriteIn(const SpriteLibraryPtr& _lib, const std::string& _libraryPath, const std::string& _name) {
    if (!_lib || !_lib->atlas) return nullptr;
    SpritePtr s = _lib->atlas->GetSprite(_name);
    if (!s) Log::Warning("<<< Content >>> No sprite " + _name + " in " + _libraryPath);
    return s;
}
}  // namespace

SpritePtr SpriteOf(const std::string& _libraryPath, const std::string& _name) {
    return SpriteIn(Library(_libraryPath), _libraryPath, _name);
}

// Uses a library that Library() already holds, but never adds one. Repeated calls for an unkept
// path therefore go back to ResourceStore, and a missing one warns each time.
SpritePtr SceneSpriteOf(const std::string& _libraryPath, const std::string& _name) {
    const auto kept = Loaded().find(_libraryPath);
    if (kept != Loaded().end()) return SpriteIn(kept->second, _libraryPath, _name);
    SpriteLibraryPtr lib = ResourceStore::Load<SpriteLibrary>(_libraryPath);
    if (!lib) Log::Warning("<<< Content >>> No sprite library at " + _libraryPath);
    return SpriteIn(lib, _libraryPath, _name);
}

SpritePtr Ui(const std::string& _name) {
    return SpriteOf(UiKit, _name);
}

SceneObject* Node(const std::string& _name, SceneObject* _parent) {
    return SceneObject::Create(_name, _parent);
}

SceneObject* SafeArea(SceneObject* _parent, const std::string& _name) {
    SceneObject* o = Node(_name, _parent);
    o->AddComponent<SafeAreaFitter>()->Apply();
    return o;
}

// Each inset is the gap between the canvas edge and the safe rectangle. With a canvas 1920 high
// and a safe area starting at y 60 and 1760 high, the second value is 100 and the fourth 60.
Insets SafeInsets() {
    const Rect safe = Screen::SafeCanvasRect();
    const Vec2 canvas = Screen::CanvasSize();
    return {safe.x, canvas.y - safe.y - safe.height, canvas.x - safe.x - safe.width, safe.y};
}

SceneObject* Stretched(const std::string& _name, SceneObject* _parent, float _left, float _bottom,
                       float _right, float _top) {
    SceneObject* o = Node(_name, _parent);
    o->Rect().Stretch(_left, _bottom, _right, _top);
    return o;
}

SceneObject* Placed(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                    Vec2 _pivot) {
    SceneObject* o = Node(_name, _parent);
    o->Rect().Place(_anchor, _position, _size, _pivot);
    return o;
}

// A null sprite is passed on as it is, so the caller still gets a component to configure when a
// picture is missing.
Image* AddImage(SceneObject* _object, SpritePtr _sprite, Color _color, bool _sliced) {
    auto* img = _object->AddComponent<Image>();
    img->sprite = std::move(_sprite);
    img->color = _color;
    if (_sliced) img->type = ImageType::Sliced;
    return img;
}

Text* AddText(SceneObject* _object, const std::string& _text, float _size, Color _color,
              TextAnchor _alignment) {
    auto* t = _object->AddComponent<Text>();
    t->text = _text;
    t->fontSize = _size;
    t->color = _color;
    t->alignment = _alignment;
    // Keeps a label from taking the touches meant for the control it lies on.
    t->takesTouches = false;
    return t;
}

Button* IconButton(SceneObject* _parent, const std::string& _name, const std::string& _sprite, Vec2 _anchor,
                   Vec2 _position, float _size) {
    SceneObject* o = Placed(_name, _parent, _anchor, _position, {_size, _size});
    Image* img = AddImage(o, Ui(_sprite));
    img->preserveAspect = true;
    auto* b = AddButton(o);
    b->targetGraphic = img;
    return b;
}

Button* TextButton(SceneObject* _parent, const std::string& _name, const std::string& _label,
                   const std::string& _sprite, Vec2 _anchor, Vec2 _position, Vec2 _size, float _fontSize) {
    // IconButton makes a square of the height, which is then widened: for {380, 150}, first 150 by
    // 150, then 380 by 150. Its aspect setting must be switched off as well, or the picture would
    // keep its shape instead of filling the width.
    Button* b = IconButton(_parent, _name, _sprite, _anchor, _position, _size.y);
    b->Owner()->Rect().extraSize = _size;
    if (auto* img = b->Owner()->GetComponent<Image>()) {
        img->preserveAspect = false;
        img->type = ImageType::Sliced;
    }
    SceneObject* label = Stretched("Label", b->Owner(), 24, 10, 24, 10);
    AddText(label, _label, _fontSize, Color::White());
    return b;
}

Button* AddButton(SceneObject* _object) {
    auto* b = _object->AddComponent<Button>();
    _object->AddComponent<ButtonShrinkOnClick>();
    return b;
}

Toggle* AddToggle(SceneObject* _object) {
    auto* t = _object->AddComponent<Toggle>();
    _object->AddComponent<ToggleShrinkOnClick>();
    return t;
}

// Two nested objects keep the movements apart: the outer one is placed and returned for the caller
// to move, while the inner one takes the mirroring and the bounce. Neither disturbs the outer
// position or scale.
SceneObject* Vehicle(SceneObject* _container, SpritePtr _sprite, Vec2 _anchor, Vec2 _position, Vec2 _size,
                     Vec2 _pivot, bool _reverse, float _bounce, float _bounceSpeed) {
    SceneObject* car = Placed("Vehicle", _container, _anchor, _position, _size, _pivot);
    SceneObject* body = Stretched("Body", car);
    Image* img = AddImage(body, std::move(_sprite));
    img->preserveAspect = true;
    img->takesTouches = false;
    if (_reverse) body->Rect().localScale.x = -1;  // faces the way it drives

    auto* anim = car->AddComponent<Animator>();
    // The animation functions outlive this call, so they hold a Ref and test it before touching
    // the body.
    Ref<SceneObject> bodyRef(body);
    anim->AddState({"Parking",
                    [](const Animator& _a) { return _a.GetBool("parking"); },
                    [bodyRef](Animator&, float _t) {
                        // Sways between -2 and 2 units around the resting height, one full swing
                        // for about every 0.7 of _t.
                        if (bodyRef) bodyRef->Rect().anchorOffset.y = 2 * std::sin(_t * 9);
                    },
                    {}});
    anim->AddState({"Driving",
                    {},
                    [bodyRef, _bounce, _bounceSpeed](Animator&, float _t) {
                        // The absolute value keeps the body at or above its resting height, so it
                        // hops instead of sinking into the road. It also doubles the rate: at a
                        // speed of 10 a hop takes about 0.31 of _t, not 0.63.
                        if (bodyRef)
                            bodyRef->Rect().anchorOffset.y = _bounce * std::abs(std::sin(_t * _bounceSpeed));
                    },
                    {}});
    return car;
}
}  // namespace Kit
