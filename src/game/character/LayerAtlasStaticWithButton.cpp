/*
 * Lets a layer with its own canvas be edited through a tool button and switched between picture
 * libraries. A pick arrives through SetColor and reaches ShowColor, which stores Color, draws it
 * and passes the number on to the linked layers. Two pointers take part: loading fills library,
 * drawing reads _library, and the second is copied from the first after a load. Awake gives
 * SetColor its body, so it has to run before the button, reset, randomize or an undo step calls
 * it.
 */
#include "game/character/LayerAtlasStaticWithButton.h"

#include "game/cache/Cache.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerParticles.h"
#include "game/legal/ButtonMulti.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void LayerAtlasStaticWithButton::Awake() {
    SetColor = [this](int _color) { ShowColor(_color); };
    // -1 means nothing chosen, the same value SetDefaultValues passes.
    IsDefaultValue = [this] { return Color == -1; };
}

void LayerAtlasStaticWithButton::ShowColor(int _color) {
    // The scope also covers the links below, so a pick and the layers that follow it make one
    // change.
    const ChangeScope change;
    Color = _color;
    // An item picked while its library is on the way is drawn from that one, not from the old.
    if (canvas && !HeldForChange() && LibraryArriving().empty())
        canvas->sprite = SpriteFrom(_library, _color);
    // Links follow even when the drawing above was put off, so their numbers agree with Color at
    // once.
    UpdateLinkedLayers();
}

void LayerAtlasStaticWithButton::UpdateSprite() {
    const bool held = HeldForChange();
    if (!LibraryArriving().empty()) return;
    // A held change is drawn later from _library, so the pointer moves on even when nothing is
    // drawn now.
    _library = library;
    if (!held && canvas) canvas->sprite = SpriteFrom(_library, Color);
}

Routine LayerAtlasStaticWithButton::Initialize(int _index, int _color, PreplacedToolButton* _button,
                                               ButtonMulti* _sound, SpritePtr _selectedItemSprite) {
    // Weak handles: the button and the sound may go while the library loads.
    const Ref<PreplacedToolButton> button(_button);
    const Ref<ButtonMulti> sound(_sound);
    const Ref<LayerAtlasStaticWithButton> self(this);
    // The library has to come first, because ShowColor draws from _library.
    co_await SwitchLibrary(_index);
    if (!self) co_return;
    // If the button went during the wait, Get gives null here and the shorter form shows the
    // colour, warns and stops.
    co_await Initialize(_color, button.Get(), sound.Get(), std::move(_selectedItemSprite));
}

Routine LayerAtlasStaticWithButton::Initialize(int _color, PreplacedToolButton* _button, ButtonMulti* _sound,
                                               SpritePtr _selectedItemSprite) {
    // Done before the button is checked, so a layer without one still holds its choice.
    ShowColor(_color);
    if (!_button) {
        Log::Warning("<<< Layers >>> No tool button for layer " + Name());
        co_return;
    }
    // The button gets callbacks instead of values: it asks for Color when it needs it, and its
    // picks come back through SetColor, links included. The cutoff is the largest int, so real
    // item numbers stay below it.
    co_await _button->Initialize(
        _sound, [this](PreplacedToolButton* _b) { toolButtonNew.Reset(_b); }, std::move(_selectedItemSprite),
        _thumbnails, [this] { return Color; },
        [this](int _c, bool _particles) {
            SetColor(_c);
            if (_particles) LayerParticles::BurstAt(particlesPosition.Get(), 0, 0);
        },
        Name(), LayerToolButton::NoComposite, [] { return -1; }, nullptr);
}

Routine LayerAtlasStaticWithButton::SwitchLibrary(int _index) {
    Index = _index;
    // Queued before the wait, so the entry stands even if the layer goes while its own library
    // loads.
    Cache::DynamicCacheQueue.push_back(GetCustomLibraryPath("Libraries/Dressup/", _index));
    const Ref<LayerAtlasStaticWithButton> self(this);
    co_await SlicedLoadLibrary();
    if (self) _library = library;
}

void LayerAtlasStaticWithButton::LoadLibrary() {
    const std::string path = GetLibraryPathAtIndex(Index);
    if (SpriteAtlasWrapperPtr cached = Cache::Find(path)) {
        StopArriving();  // a read still on its way must not be drawn over this one
        library = std::move(cached);
        _library = library;
        return;
    }
    // The base may leave the read under way; _library then keeps the former pictures, which still
    // match what the canvas shows.
    LayerAtlas::LoadLibrary();
    if (!LibraryArriving().empty()) return;  // drawn once it is in
    _library = library;
    Log::Info("Loaded " + path + " the old way");
}

void LayerAtlasStaticWithButton::SetDefaultValues() {
    SetColor(-1);
    if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    if (PreplacedToolButton* button = toolButtonNew.Get()) button->SetIndex(Color, -1);
}

void LayerAtlasStaticWithButton::SetRandomValues() {
    // Without a library, or with a Length of 1, n is 0 and nothing changes; a Length of 5 leads to
    // Range(0, 4).
    const int n = _library ? _library->Length() - 1 : 0;
    if (n <= 0) return;  // nothing to offer: the layer stays as it is
    SetColor(Random::Range(0, n));
    if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    if (PreplacedToolButton* button = toolButtonNew.Get()) button->SetIndex(Color, -1);
}

void LayerAtlasStaticWithButton::UpdateToolMarks() {
    if (PreplacedToolButton* button = toolButtonNew.Get()) button->SetIndex(Color, -1);
}

void LayerAtlasStaticWithButton::UpdateLinkedLayers() {
    // The same number is used in two ways: a Color of 3 makes the first group show item 3 and the
    // second group switch to library 3.
    for (const auto& ref : colorToColorLinkedLayers)
        if (LayerAtlas* linked = ref.Get()) linked->FollowLinkedColor(Color);
    for (const auto& ref : colorToIndexLinkedLayers)
        if (LayerAtlas* linked = ref.Get()) linked->FollowLinkedIndex(Color);
}

void LayerAtlasStaticWithButton::FollowLinkedIndex(int _index) {
    // Picking the same colour again must not reload the follower's library.
    if (Index == _index) return;
    const ChangeScope change;
    Index = _index;
    LoadLibrary();
    UpdateSprite();
}

void LayerAtlasStaticWithButton::PutBack(int _index, int _color) {
    const ChangeScope change;
    // The library is switched before the colour is set, since SetColor may draw at once and also
    // moves the linked layers.
    if (Index != _index) {
        Index = _index;
        LoadLibrary();
    }
    SetColor(_color);
}

Routine LayerAtlasStaticWithButton::SetUpWithToolButton(int _index, int _color, PreplacedToolButton* _button,
                                                        ButtonMulti* _sound, SpritePtr _selectedItemSprite) {
    // With loadIndex set, a saved pair (4, 2) shows item 4; if multipleLibraryInitializer is set
    // too, 4 also selects the library.
    const int colorValue = LoadIndexInsteadOfColor() ? _index : _color;
    if (MultipleLibraryInitializer())
        return Initialize(_index, colorValue, _button, _sound, std::move(_selectedItemSprite));
    return Initialize(colorValue, _button, _sound, std::move(_selectedItemSprite));
}
