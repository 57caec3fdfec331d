/*
 * Runs an editable layer from a picked item to its picture, icons and tool button. A pick enters
 * through SetColor, which hands upper item numbers to the composite layer or draws the item here,
 * then clears exclusive layers, fires particles and updates linked layers. Icon sets are read at
 * once, noted for later while a DeferThumbnails scope is open, or read over frames; a per-layer
 * request count lets RefreshThumbnails drop outdated reads. The two set-up routines show the saved
 * pair first, then fetch the icons, and only then start the tool button, which receives that set.
 */
#include "game/character/LayerAtlasFull.h"

#include <optional>

#include "game/character/ButtonReset.h"
#include "game/character/LayerParticles.h"
#include "game/legal/ButtonMulti.h"
#include "game/libraries/SpriteLibrarySource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/ToggleGroup.h"

// BuildMembers fills the base members first, because the setter built here calls SetIndex. The
// SetColor assigned below is the two-argument member of this class; the base one-argument member
// stays as BuildMembers left it.
void LayerAtlasFull::Awake() {
    BuildMembers();
    GetCompositeIndex = [this] { return compositeLayer ? compositeLayer->Color : -1; };
    // The composite gets the number unshifted: with a cutoff of 20, item 25 reaches it as 25 and
    // this layer keeps its own item. Without a composite the cutoff is ignored and every number
    // belongs to this layer.
    SetColor = [this](int _color, bool _particles) {
        const ChangeScope change;
        if (compositeLayer && _color >= compositeCutoff) {
            UpdateCompositeLayer(_color);
            return;
        }
        // A lite layer keeps its item in Index, so the number moves there and Color is emptied.
        // CurrentItem then still returns the picked item.
        if (liteLibrary) {
            SetIndex(_color);
            _color = -1;
        }
        Color = _color;
        UpdateSprite();
        UpdateExclusiveLayers();
        if (_particles) CreateParticles(Color);
        UpdateLinkedLayers();
    };
    // A layer counts as untouched only when its composite is too. A composite without the
    // creation-built test is judged by its Color alone.
    IsDefaultValue = [this] {
        if (CurrentItem() != -1) return false;
        LayerAtlas* composite = compositeLayer.Get();
        if (!composite) return true;
        return composite->IsDefaultValue ? composite->IsDefaultValue() : composite->Color == -1;
    };
}

// With the default location, a layer named "Hat" at Index 2 gives "Libraries/Hat/Hat Thumbnails
// 3", or "Libraries/Hat/Hat Lite Thumbnails 3" when lite. A solo set ends without the number.
std::string LayerAtlasFull::ThumbnailPath() const {
    const std::string& t = thumbnailsCustomName.empty() ? Name() : thumbnailsCustomName;
    std::string path = libraryLocation + t + "/" + t;
    if (liteLibrary) path += " Lite";
    path += " Thumbnails";
    if (!soloThumbnailIndex) {
        path += ' ';
        path += ItemNumberText(Index);
    }
    return path;
}

void LayerAtlasFull::LoadLibrary() {
    LayerAtlas::LoadLibrary();
    // The set is refilled in place: the tool button holds this same set, so after a picker
    // re-colours the layer its panel shows the shapes in the new colour.
    const std::string path = ThumbnailPath();
    if (wanted) {
        // Only the last set this layer asks for counts.
        std::erase_if(*wanted, [this](const ThumbnailWant& _w) { return _w.layer.Get() == this; });
        wanted->push_back({Ref<LayerAtlasFull>(this), path});
        return;
    }
    ++thumbnailsAsked;  // a read still under way must not put an older set back
    // The set already there is what the files hold: reading it again would change nothing.
    if (thumbnails && path == thumbnailsPath) return;
    TakeThumbnails(path, SpriteLibrarySource::Load(path));
}

void LayerAtlasFull::TakeThumbnails(const std::string& _path, SpriteAtlasWrapperPtr _loaded) {
    // A missing set keeps the icons the layer already had.
    if (!_loaded) return;
    if (thumbnails)
        *thumbnails = std::move(*_loaded);
    else
        thumbnails = std::move(_loaded);
    // Recorded only after a successful load, so the path keeps describing the icons actually held
    // and a set that was missing is tried again at the next request.
    thumbnailsPath = _path;
}

// The list pointer is static, so an open scope catches the requests of every full layer. The list
// must outlive the scope; the previous pointer is kept so that nested scopes hand back to the
// outer one.
LayerAtlasFull::DeferThumbnails::DeferThumbnails(std::vector<ThumbnailWant>& _wants) : previous(wanted) {
    wanted = &_wants;
}

LayerAtlasFull::DeferThumbnails::~DeferThumbnails() {
    wanted = previous;
}

// The layer pointer is only compared with the handles, never followed, so it does no harm if that
// layer goes before the routine runs.
Routine LayerAtlasFull::ReadWanted(std::vector<ThumbnailWant> _wants, const LayerAtlasFull* _self) {
    // Other layers read their sets side by side, on their own; this layer's set is read here, as its
    // tool button takes it next.
    std::optional<ThumbnailWant> own;
    for (ThumbnailWant& w : _wants) {
        LayerAtlasFull* l = w.layer.Get();
        if (!l || (l->thumbnails && l->thumbnailsPath == w.path)) continue;
        if (l == _self)
            own = std::move(w);
        else
            l->StartRoutine(l->RefreshThumbnails(w.path, ++l->thumbnailsAsked));
    }
    LayerAtlasFull* l = own ? own->layer.Get() : nullptr;
    if (!l) {
        co_await NextFrame{};
        co_return;
    }
    co_await l->RefreshThumbnails(own->path, ++l->thumbnailsAsked);
}

Routine LayerAtlasFull::RefreshThumbnails(std::string _path, int _asked) {
    // Counting through an object's lifetime keeps ThumbnailsReading right even when the routine is
    // dropped before it finishes.
    struct Reading {
        Reading() { ++thumbnailsReading; }
        ~Reading() { --thumbnailsReading; }
    } reading;
    const Ref<LayerAtlasFull> self(this);  // awaited by the loader, the layer may go meanwhile
    SpriteAtlasWrapperPtr loaded;
    co_await SpriteLibrarySource::LoadAsync(_path, loaded);
    // A later ask of this layer wins, whichever read ends first.
    if (self && _asked == thumbnailsAsked) TakeThumbnails(_path, std::move(loaded));
}

// Unlike TakeThumbnails, this replaces the set itself, and a missing file leaves the layer with no
// icons. It therefore belongs before the tool button is made, since a button already holding the
// old set would not see the new one.
Routine LayerAtlasFull::LoadThumbnails() {
    const Ref<LayerAtlasFull> self(this);
    SpriteAtlasWrapperPtr loaded;
    const std::string path = ThumbnailPath();
    ++thumbnailsAsked;
    co_await SpriteLibrarySource::LoadAsync(path, loaded);
    if (!self) co_return;
    // The path is settled before the move below empties the loaded handle.
    thumbnailsPath = loaded ? path : std::string();
    thumbnails = std::move(loaded);
}

// Uses the composite's one-argument setter and drops the particle request; bursts for composite
// items come from the action built in CompositeChangeAction.
void LayerAtlasFull::UpdateCompositeLayer(int _color) {
    LayerAtlas* composite = compositeLayer.Get();
    if (!composite || !composite->SetColor) return;
    composite->SetColor(_color);
    if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
}

void LayerAtlasFull::UpdateExclusiveLayers() {
    for (const auto& ref : exclusiveLayers) {
        LayerAtlas* other = ref.Get();
        if (!other) continue;
        // Calling an empty std::function throws, so a layer without the creation-built members is
        // logged and skipped, and the rest are still cleared.
        if (!other->HasMembers()) {
            Log::Error("<<< Layers >>> Exclusive layer " + other->Name() + " of " + Name() +
                       " cannot be cleared");
            continue;
        }
        // Both halves are cleared because the item lives in Index for lite layers and in Color for
        // the others. These are the base setters, so the other layer's own exclusive list is not
        // run in turn.
        other->SetIndex(-1);
        other->SetColor(-1);
        if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    }
}

void LayerAtlasFull::CreateParticles(int _color) {
    const SceneObject* a1 = particlesPosition1.Get();
    const SceneObject* a2 = particlesPosition2.Get();
    const SceneObject* a3 = particlesPosition3.Get();
    auto burst = [](const SceneObject* _anchor) { LayerParticles::BurstAt(_anchor, 0, 0); };
    if (!gymParticles) {
        // Each cutoff is the first item of the next anchor: with cutoffs 5 and 9, item 4 bursts at
        // the first, 5 at the second and 9 at the third.
        burst(_color < particles1Cutoff ? a1 : _color < particles2Cutoff ? a2 : a3);
        return;
    }
    // Here the cutoffs play no part: listed items choose their own anchors, several at once for
    // some, and any other number, -1 included, uses the first.
    switch (_color) {
        case 3:
            burst(a1), burst(a2);
            break;
        case 7:
            burst(a1), burst(a2), burst(a3);
            break;
        case 8:
            burst(a1), burst(a3);
            break;
        case 9:
            burst(a2);
            break;
        case 10:
        case 11:
            burst(a3);
            break;
        default:
            burst(a1);
            break;
    }
}

void LayerAtlasFull::SetZoomOn(int _id) {
    SceneObject* parent = Owner()->Parent();
    SceneObject* target = parent ? parent->Parent() : nullptr;
    // Running tweens are stopped before new ones start, so two never drive the same rectangle.
    // This happens even when there is no grandparent to zoom.
    zoomAnchoredPosition.Kill();
    zoomSizeDelta.Kill();
    if (!target) return;
    LayoutRect& rect = target->Rect();
    // Presets 2 to 5 keep the width found at the call: from a resting width of 1280, preset 2 aims
    // for 1280 by 800. Presets 0 and 1 set their own width.
    const float width = rect.extraSize.x;
    Vec2 position;
    Vec2 size;
    switch (_id) {
        case 0:
            position = {0, 0}, size = {1280, 0};
            break;
        case 1:
            position = {100, -300}, size = {1680, 600};
            break;
        case 2:
            position = {100, 400}, size = {width, 800};
            break;
        case 3:
            position = {0, 0}, size = {width, 0};
            break;
        case 4:
            position = {250, 0}, size = {width, 800};
            break;
        case 5:
            position = {-200, -300}, size = {width, 800};
            break;
        default:
            return;  // unknown preset: the target stays where the stopped tweens left it
    }
    zoomAnchoredPosition = Tweens::AnchorPos(rect, position, ZoomSeconds);
    zoomSizeDelta = Tweens::ExtraSize(rect, size, ZoomSeconds);
}

// A layer gets its button from one of two set-up routines, so whichever handle is filled is
// updated. GetCompositeIndex exists only after Awake.
void LayerAtlasFull::UpdateButtons() {
    if (PreplacedToolButton* b = toolButtonNew.Get()) b->SetIndex(CurrentItem(), GetCompositeIndex());
    if (RunTimeToolButton* b = toolButton.Get()) b->SetIndex(CurrentItem(), GetCompositeIndex());
}

void LayerAtlasFull::SetDefaultValues() {
    const ChangeScope change;  // with its coat
    LayerAtlas::SetDefaultValues();
    if (LayerAtlas* composite = compositeLayer.Get()) composite->SetDefaultValues();
    UpdateButtons();
}

void LayerAtlasFull::SetRandomValues() {
    const int n = RandomItemCount();
    if (n <= 0) return;  // nothing to offer: the layer stays as it is
    // The draw goes through the normal setter, so a number at or above the cutoff lands on the
    // composite. Particles are off.
    SetColor(Random::Range(0, n), false);
    UpdateButtons();
}

// The getter holds its own weak handle to the composite instead of this layer, and answers -1 once
// the composite is gone.
LayerToolButton::ItemGetter LayerAtlasFull::CompositeItemGetter() {
    if (!compositeLayer) return [] { return -1; };
    return [composite = compositeLayer] { return composite ? composite->Color : -1; };
}

// A composite whose kind has its own tool setter is changed through that. Otherwise this layer
// sets the item and bursts at its own anchors, choosing them by the Color the composite ends up
// with.
LayerToolButton::ChangeAction LayerAtlasFull::CompositeChangeAction() {
    LayerAtlas* composite = compositeLayer.Get();
    if (!composite) return nullptr;
    if (auto own = composite->ToolColorSetter()) return own;
    return [this](int _c, bool _p) {
        LayerAtlas* c = compositeLayer.Get();
        if (!c || !c->SetColor) return;
        c->SetColor(_c);
        if (_p) CreateParticles(c->Color);
    };
}

Routine LayerAtlasFull::FeaturesMakeupSlicedInitialize(PreplacedToolButton* _button, ButtonMulti* _sound,
                                                       SpritePtr _selectedItemSprite, int _index,
                                                       int _color) {
    // Weak handles: the button and the sound may go while this routine waits.
    const Ref<PreplacedToolButton> button(_button);
    const Ref<ButtonMulti> sound(_sound);
    int idx = reverseSaving ? _color : _index;
    int col = reverseSaving ? _index : _color;
    std::vector<ThumbnailWant> wants;
    {
        // Both scopes change shared static state, so the block closes them before the first wait;
        // otherwise changes made elsewhere during the wait would be caught too.
        const DeferThumbnails defer(wants);
        const ChangeScope change;
        if (LayerAtlas* composite = compositeLayer.Get()) {
            // The cutoff test uses the colour as passed, before the swap.
            const bool toComposite = _color >= compositeCutoff;
            // Exactly one of the two layers gets the item. With a cutoff of 20 and no swap, the
            // pair 2, 25 gives the composite 2, 25 and this layer 2, -1; the pair 2, 7 gives them
            // 2, -1 and 2, 7.
            if (composite->HasMembers()) composite->Initialize(idx, toComposite ? _color : -1);
            if (toComposite) col = -1;
        }
        LayerAtlas::Initialize(idx, col);
    }
    const Ref<LayerAtlasFull> self(this);
    co_await ReadWanted(std::move(wants), this);
    if (!self) co_return;
    if (!button) {
        Log::Warning("<<< Layers >>> No tool button for layer " + Name());
        co_return;
    }
    co_await button->Initialize(
        sound.Get(), [this](PreplacedToolButton* _b) { toolButtonNew.Reset(_b); },
        std::move(_selectedItemSprite), thumbnails, [this] { return CurrentItem(); },
        [this](int _c, bool _p) { SetColor(_c, _p); }, Name(), compositeCutoff, CompositeItemGetter(),
        CompositeChangeAction());
    if (!self) co_return;
    if (PreplacedToolButton* b = toolButtonNew.Get()) b->Owner()->name = Name();
}

Routine LayerAtlasFull::Initialize(Template<ToolPanelFeatures> _toolPanelTemplate,
                                   Template<ToolPanelFeatures> _compositeToolPanelTemplate,
                                   Template<RunTimeToolButton> _toolButtonTemplate, ButtonMulti* _sound,
                                   ToggleGroup* _toolButtonParent, SpritePtr _selectedItemSprite, int _index,
                                   int _color) {
    const Ref<ButtonMulti> sound(_sound);
    const Ref<ToggleGroup> toolButtonParent(_toolButtonParent);
    // Weak handles throughout: this layer or its composite may go while the libraries load.
    const Ref<LayerAtlasFull> self(this);
    const Ref<LayerAtlas> composite = compositeLayer;
    // Decided once, before any wait, so both layers follow the same split. The pair is used as
    // passed, with no swap for reverseSaving.
    const bool toComposite = composite && _color >= compositeCutoff;
    co_await BaseLiteInitialize(_index, toComposite ? -1 : _color);
    if (!self) co_return;
    if (composite) co_await composite->BaseLiteInitialize(_index, toComposite ? _color : -1);
    if (!self) co_return;
    // Must follow the pair's set-up, because the thumbnail path is built from the Index set there.
    co_await LoadThumbnails();
    if (!self) co_return;
    RunTimeToolButton* button = _toolButtonTemplate.Clone();
    if (!button) {
        Log::Warning("<<< Layers >>> No tool-button template for layer " + Name());
        co_return;
    }
    auto changeValue = [this](bool _on) { SetZoomOn(_on ? zoomID : 0); };
    auto zoomOut = [this] { SetZoomOn(0); };
    auto current = [this] { return CurrentItem(); };
    auto change = [this](int _c, bool _p) { SetColor(_c, _p); };
    RunTimeToolSetup setup;
    // Reads the handle as it stands after the waits. No wait lies between here and the choice of
    // initializer below, so panel template and initializer agree.
    setup.panelTemplate = compositeLayer ? _compositeToolPanelTemplate : _toolPanelTemplate;
    setup.parent = toolButtonParent.Get();
    setup.sound = sound.Get();
    setup.off = toolButtonOff;
    setup.on = toolButtonOn;
    setup.selectedItemSprite = _selectedItemSprite;
    setup.thumbnails = thumbnails;
    setup.defaultItem = current;
    setup.changeAction = change;
    setup.id = Name();
    setup.changeValueAction = changeValue;
    setup.isZoomLayer = zoomID != 0;
    setup.zoomOutAction = zoomOut;
    if (compositeLayer)
        button->InitializeComposite(std::move(setup),
                                    {compositeCutoff, CompositeItemGetter(), CompositeChangeAction()});
    else
        button->Initialize(std::move(setup));
    toolButton.Reset(button);
    button->Owner()->name = Name();
}

Component* LayerAtlasFull::ToolTab() const {
    if (Component* tab = toolButtonNew.Get()) return tab;
    return toolButton.Get();
}

// The function may be kept by another layer's tool button, so it holds a weak handle and does
// nothing once this layer is gone.
std::function<void(int, bool)> LayerAtlasFull::ToolColorSetter() {
    return [ref = Ref<LayerAtlasFull>(this)](int _c, bool _p) {
        if (ref) ref->SetColor(_c, _p);
    };
}
