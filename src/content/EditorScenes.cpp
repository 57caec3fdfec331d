#include "content/EditorScenes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/EditHistoryControls.h"
#include "content/ItemColumn.h"
#include "content/JourneyControls.h"
#include "content/NamePlate.h"
#include "content/PhotoShootLayout.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "game/character/ButtonRandom.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/editor/ButtonScroll.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/editor/SaveFeedback.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolFeatures.h"
#include "game/editor/ToolItemFeatures.h"
#include "game/editor/ToolPanelDressup.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/editor/ToolPanelNew.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SceneParticleFX.h"
#include "game/legal/ButtonMulti.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/Test2.h"
#include "game/state/GameData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
using namespace Kit;

constexpr float ItemSize = 190;
constexpr float ToolSize = 150;

// "Library:Sprite", as the catalog names single sprites; a name that finds nothing stops the build.
// _lookUp: SceneSpriteOf for a picture the scene holds alone.
SpritePtr SpriteRef(const std::string& _ref, const std::string& _what,
                    SpritePtr (*_lookUp)(const std::string&, const std::string&) = SpriteOf) {
    const size_t colon = _ref.rfind(':');
    SpritePtr sprite =
        colon == std::string::npos ? nullptr : _lookUp(_ref.substr(0, colon), _ref.substr(colon + 1));
    if (!sprite) throw CatalogError(_what + ": no sprite \"" + _ref + "\"");
    return sprite;
}

std::string LevelBackground(const ContentCatalog& _catalog, int _level) {
    return _catalog.LevelBackdrop(_level) + ":Background";
}

SpriteLibraryPtr RequiredLibrary(const std::string& _path, const std::string& _what) {
    SpriteLibraryPtr lib = Library(_path);
    if (!lib) throw CatalogError(_what + ": no sprite library \"" + _path + "\"");
    return lib;
}

struct Character {
    SceneObject* zoom = nullptr;   // the zoom target: grandparent of every layer
    SceneObject* stack = nullptr;  // parent of every layer
    std::map<std::string, SceneObject*> anchors;
    std::map<std::string, LayerAtlas*> layers;
    std::map<std::string, LayerKind> kinds;
    std::vector<CatalogSceneLayer> setupOrder;  // the scene's layers in the order the loader fills them

    SceneObject* AnchorNamed(const std::string& _name) const {
        auto it = anchors.find(_name);
        if (it == anchors.end()) throw CatalogError("No particle anchor \"" + _name + "\"");
        return it->second;
    }
    LayerAtlas* LayerNamed(const std::string& _name, const std::string& _from) const {
        auto it = layers.find(_name);
        if (it == layers.end())
            throw CatalogError("Layer " + _from + " names \"" + _name + "\", which this scene does not hold");
        return it->second;
    }
};

// The character area: layers registered on one shared canvas, in stack order, and the particle
// anchors on a frame of the character canvas's shape so they sit on the pictures at any screen size.
Character BuildCharacter(SceneObject* _root, const ContentCatalog& _catalog, float _left, float _bottom,
                         float _right, float _top) {
    Character c;
    // On a tall phone she would grow wider than the screen: beyond this height the stage above her
    // head grows instead (her feet stay on the floor).
    constexpr float TallestFigure = 2000;
    const float stage = Screen::SafeCanvasRect().height - 190 - _bottom - _top;  // below the top bar
    _top += std::max(0.f, stage - TallestFigure);
    // The name plate hangs this far below the bar. The canvas leaves about this share of its height
    // free above her hair, which covers the plate on a phone; on a short stage (a 4:3 tablet) the rest
    // is kept clear, so the plate never lies over her hair.
    constexpr float PlateReach = 140, HeadRoom = 0.08f;
    _top += std::max(0.f, PlateReach - HeadRoom * stage);
    SceneObject* area = Stretched("Character Area", _root, _left, _bottom, _right, _top);
    SceneObject* shadow = Placed("Shadow", area, {0.5f, 0}, {0, 30}, {520, 90});
    AddImage(shadow, Ui("Shadow"), Color(1, 1, 1, 0.55f))->takesTouches = false;
    // The accessory zoom moves the view 100 to the right while it widens it from 1280 to 1680, which
    // put her hand and what it holds behind the item panel. Pivoting the view at three quarters of
    // its width turns the widening into a 100 shift back, so the zoomed view stays centred between
    // the tools and the panel; the frame, shifted by a quarter of the rest width, centres her at rest.
    constexpr float RestWidth = 1280;
    constexpr float PivotX = 0.75f;
    constexpr float Shift = (PivotX - 0.5f) * RestWidth;
    SceneObject* frame = Stretched("Zoom Frame", area, Shift, 0, -Shift, 0);
    c.zoom = Node("Zoom", frame);
    c.zoom->Rect().anchorMin = {0.5f, 0};
    c.zoom->Rect().anchorMax = {0.5f, 1};
    c.zoom->Rect().pivot = {PivotX, 0.5f};
    c.zoom->Rect().extraSize = {RestWidth, 0};
    c.stack = Stretched("Stack", c.zoom);
    SceneObject* anchors = Stretched("Anchors", c.stack);
    auto* fit = anchors->AddComponent<KeepAspect>();
    fit->aspectMode = AspectMode::FitInParent;
    fit->aspectRatio = _catalog.canvasSize.x / _catalog.canvasSize.y;
    for (const auto& [name, at] : _catalog.anchors)
        c.anchors[name] = Placed("Anchor " + name, anchors, at, {0, 0}, {10, 10});
    return c;
}

template <class L>
L* AddLayer(Character& _c, const std::string& _name) {
    SceneObject* o = Stretched(_name, _c.stack);
    Image* img = AddImage(o, nullptr);
    img->preserveAspect = true;
    img->takesTouches = false;
    img->hideWhenEmpty = true;
    L* layer = o->AddComponent<L>();
    _c.layers[_name] = layer;
    if constexpr (std::is_base_of_v<LayerAtlasStatic, L> || std::is_base_of_v<LayerAtlasPresent, L>)
        layer->canvas = img;
    return layer;
}

// What the player edits: its tool tab pictures, exclusive garments, composite layer, zoom and the
// anchor of its particles.
void SetUpEditable(Character& _c, LayerAtlasFull* _layer, const CatalogLayer& _facts) {
    _layer->soloThumbnailIndex = _facts.soloThumbnailIndex;
    if (!_facts.toolButtonOff.empty()) _layer->toolButtonOff = SpriteRef(_facts.toolButtonOff, _facts.name);
    if (!_facts.toolButtonOn.empty()) _layer->toolButtonOn = SpriteRef(_facts.toolButtonOn, _facts.name);
    _layer->zoomID = _facts.zoom;
    if (!_facts.anchor.empty()) _layer->particlesPosition1 = _c.AnchorNamed(_facts.anchor);
    for (const std::string& n : _facts.exclusive)
        _layer->exclusiveLayers.emplace_back(_c.LayerNamed(n, _facts.name));
    if (!_facts.compositeLayer.empty()) {
        _layer->compositeLayer = _c.LayerNamed(_facts.compositeLayer, _facts.name);
        _layer->compositeCutoff = _facts.compositeCutoff;
    }
}

// The layers _scene holds, made as the catalog describes them: objects in stack order, each layer's
// library facts, then what its kind adds, then its links. A link joins two layers of the scene and
// only drives a layer that is not "present": those show the saved character as it is.
void BuildLayers(Character& _c, const ContentCatalog& _catalog, const std::string& _scene) {
    _c.setupOrder = _catalog.Scene(_scene).layers;
    for (const std::string& name : _catalog.stack) {
        auto entry = std::find_if(_c.setupOrder.begin(), _c.setupOrder.end(),
                                  [&](const CatalogSceneLayer& _e) { return _e.name == name; });
        if (entry == _c.setupOrder.end()) continue;
        _c.kinds[name] = entry->kind;
        switch (entry->kind) {
            case LayerKind::Full:
                AddLayer<LayerAtlasFull>(_c, name);
                break;
            case LayerKind::StaticWithButton:
                AddLayer<LayerAtlasStaticWithButton>(_c, name);
                break;
            case LayerKind::ReadOnly:
                AddLayer<LayerAtlasReadOnly>(_c, name);
                break;
            case LayerKind::Present:
                AddLayer<LayerAtlasPresent>(_c, name)->cache = true;
                break;
            case LayerKind::Composite:
                AddLayer<LayerAtlasLiteDressup>(_c, name);
                break;
        }
    }
    for (const CatalogSceneLayer& entry : _c.setupOrder) {
        const CatalogLayer& facts = _catalog.Layer(entry.name);
        LayerAtlas* layer = _c.layers.at(entry.name);
        layer->soloIndex = facts.soloIndex;
        layer->liteLibrary = facts.liteLibrary;
        layer->libraryLength = facts.libraryLength;
        layer->levelLocked = facts.levelLocked;
        if (!facts.levelLockedDefaultSprite.empty())
            layer->levelLockedDefaultSprite = SpriteRef(facts.levelLockedDefaultSprite, facts.name);
        if (auto* full = dynamic_cast<LayerAtlasFull*>(layer)) SetUpEditable(_c, full, facts);
        if (auto* withButton = dynamic_cast<LayerAtlasStaticWithButton*>(layer)) {
            if (facts.thumbnails.empty())
                throw CatalogError("Layer " + facts.name + " has a tool but no thumbnails");
            withButton->_thumbnails =
                std::make_shared<SpriteAtlasWrapper>(RequiredLibrary(facts.thumbnails, facts.name));
            if (!facts.anchor.empty()) withButton->particlesPosition = _c.AnchorNamed(facts.anchor);
        }
        auto link = [&](std::vector<Ref<LayerAtlas>>& _links, const std::vector<std::string>& _names) {
            for (const std::string& n : _names) {
                auto target = _c.kinds.find(n);
                if (target != _c.kinds.end() && target->second != LayerKind::Present)
                    _links.emplace_back(_c.layers.at(n));
            }
        };
        link(layer->colorToIndexLinkedLayers, facts.colorToIndexLinks);
        link(layer->colorToColorLinkedLayers, facts.colorToColorLinks);
    }
}

// The scene's layers of one kind, in set-up order.
std::vector<LayerAtlas*> LayersOf(const Character& _c, std::initializer_list<LayerKind> _kinds) {
    std::vector<LayerAtlas*> out;
    for (const CatalogSceneLayer& entry : _c.setupOrder)
        if (std::find(_kinds.begin(), _kinds.end(), entry.kind) != _kinds.end())
            out.push_back(_c.layers.at(entry.name));
    return out;
}

SceneObject* Root(const std::string& _name) {
    SceneObject* root = Node(_name, nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    return root;
}

// One selectable item: frame, icon, selection ring, toggle.
ToolItemFeatures* BuildItem(SceneObject& _o, const std::string& _name) {
    _o.name = _name;
    _o.Rect().Place({0.5f, 1}, {0, 0}, {ItemSize, ItemSize}, {0.5f, 1});
    Image* frame = AddImage(&_o, Ui("Item Frame"));
    frame->preserveAspect = true;
    SceneObject* iconObj = Stretched("Icon", &_o, 18, 18, 18, 18);
    Image* icon = AddImage(iconObj, nullptr);
    icon->preserveAspect = true;
    icon->takesTouches = false;
    icon->hideWhenEmpty = true;
    SceneObject* selObj = Stretched("Selected", &_o, -6, -6, -6, -6);
    Image* sel = AddImage(selObj, nullptr);
    sel->preserveAspect = true;
    sel->takesTouches = false;
    sel->hideWhenEmpty = true;
    sel->SetEnabled(false);
    auto* toggle = AddToggle(&_o);
    toggle->targetGraphic = frame;
    auto* item = _o.AddComponent<ToolItemFeatures>();
    item->toggle = toggle;
    item->icon = icon;
    item->selectedImage = sel;
    return item;
}

// A vertical scroll view with a column of items; returns the content object.
SceneObject* ItemScroll(SceneObject* _panel, ScrollRect** _scroll, float _top, float _bottom) {
    SceneObject* view = Stretched("Viewport", _panel, 10, _bottom, 10, _top);
    AddImage(view, nullptr, Color(1, 1, 1, 0.001f));
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject* content = Node("Content", view);
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().extraSize = {0, 0};
    auto* col = content->AddComponent<ItemColumn>();
    col->itemHeight = ItemSize;
    scroll->content = content;
    *_scroll = scroll;
    return content;
}

Image* Blocker(SceneObject* _panel) {
    SceneObject* b = Stretched("Blocker", _panel);
    Image* img = AddImage(b, nullptr, Color(1, 1, 1, 0.001f));
    b->SetActive(false);
    return img;
}

SceneObject* ScrollArrow(SceneObject* _panel, const std::string& _name, bool _up) {
    Button* b = IconButton(_panel, _name, _up ? "Button Up" : "Button Down", {0.5f, _up ? 1.f : 0.f},
                           {0, _up ? -56.f : 56.f}, 108);  // big enough for a fingertip
    return b->Owner();
}

// The column of tool tabs along the left edge.
SceneObject* ToolColumn(SceneObject* _root) {
    SceneObject* column = Stretched("Tools", _root);
    column->Rect().anchorMin = {0, 0};
    column->Rect().anchorMax = {0, 1};
    column->Rect().pivot = {0, 0.5f};
    column->Rect().extraSize = {190, -230};
    column->Rect().anchorOffset = {0, -95};
    AddImage(column, Ui("Panel Lilac"), Color::White(), true);
    return column;
}

// Where an item panel sits: a rounded card along the right edge, below the top bar. A panel made under
// the whole screen (the run-time ones) keeps out of the cut-outs by _insets.
void ItemPanelFrame(SceneObject& _panel, Insets _insets = {}) {
    constexpr float Top = 260, Bottom = 70, Right = 10;
    _panel.Rect().anchorMin = {1, 0};
    _panel.Rect().anchorMax = {1, 1};
    _panel.Rect().pivot = {1, 0.5f};
    const float top = Top + _insets.top, bottom = Bottom + _insets.bottom;
    _panel.Rect().extraSize = {260, -(top + bottom)};
    _panel.Rect().anchorOffset = {-(Right + _insets.right), (bottom - top) / 2};
    AddImage(&_panel, Ui("Panel"), Color::White(), true);
}

// Common furniture of an editing scene; returns the interface root.
struct EditorScene {
    SceneObject* root = nullptr;
    SceneObject* safe = nullptr;  // the controls, clear of the screen's cut-outs
    SceneObject* loaderObject = nullptr;
    LayerAtlasLoader* loader = nullptr;
    Character character;
    ButtonRandom* random = nullptr;
    ButtonReset* reset = nullptr;
    LayerAtlasSaver* saver = nullptr;
    ButtonMulti* sound = nullptr;
};

// Burst _count of the scene: the kinds of particle take turns.
ParticleBurst* BuildBurst(SceneObject& _o, int _count) {
    _o.name = "Particle Burst";
    _o.Rect().Place({0, 0}, {0, 0}, {10, 10});
    auto* burst = _o.AddComponent<ParticleBurst>();
    static const char* kinds[] = {"Particle Star", "Particle Heart", "Particle Sparkle", "Particle Confetti"};
    const std::string sprite = kinds[_count % 4];
    burst->particle = Template<Image>([sprite](SceneObject& p) {
        p.name = "Particle";
        p.Rect().Place({0.5f, 0.5f}, {0, 0}, {70, 70});
        Image* img = AddImage(&p, Ui(sprite));
        img->preserveAspect = true;
        img->takesTouches = false;
        return img;
    });
    return burst;
}

// The furniture every editing scene shares and the character's layers as the catalog sets up _scene.
EditorScene BuildEditorFrame(const ContentCatalog& _catalog, const std::string& _scene, bool _features) {
    EditorScene e;
    e.root = Root("Canvas");
    SceneObject* bg = Stretched("Background", e.root);
    const std::string& background = _catalog.Scene(_scene).background;
    Image* bgImage =
        AddImage(bg, background.empty() ? nullptr : SpriteRef(background + ":Background", _scene));
    bgImage->takesTouches = false;
    e.root->AddComponent<SceneEmptySprite>();
    auto* empty = e.root->GetComponent<SceneEmptySprite>();
    empty->emptySprite = SpriteOf("UI/Fallback", "empty");
    empty->emptyHair = SpriteOf("UI/Fallback", "empty hair");
    e.sound = e.root->AddComponent<ButtonMulti>();
    // Brought close (shoes, accessories, make-up), she is cut off below the top bar, never seen between
    // its buttons.
    SceneObject* belowBar = Stretched("Below Top Bar", SafeArea(e.root, "Stage Area"), 0, 0, 0, 190);
    belowBar->AddComponent<RectMask>();
    e.character = BuildCharacter(belowBar, _catalog, 190, 40, 270, 0);
    BuildLayers(e.character, _catalog, _scene);
    e.safe = SafeArea(e.root);

    SceneObject* top = Stretched("Top Bar", e.safe);
    top->Rect().anchorMin = {0, 1};
    top->Rect().extraSize = {0, 190};
    top->Rect().pivot = {0.5f, 1};
    top->Rect().anchorOffset = {0, 0};
    Button* random = IconButton(top, "Random", "Button Randomize", {0, 0.5f}, {110, 0});
    e.random = random->Owner()->AddComponent<ButtonRandom>();
    e.random->randomParticlesPosition = e.character.AnchorNamed(_catalog.randomAnchor);
    e.random->topGarments = _catalog.Covering("top");
    e.random->bottomGarments = _catalog.Covering("bottom");
    random->onClick.AddPersistentListener([r = Ref<ButtonRandom>(e.random)] {
        if (r) r->Randomize();
    });
    Button* reset = IconButton(top, "Reset", "Button Reset", {0, 0.5f}, {280, 0});
    e.reset = reset->Owner()->AddComponent<ButtonReset>();
    reset->onClick.AddPersistentListener([r = Ref<ButtonReset>(e.reset)] {
        if (r) r->ResetToDefault();
    });
    Button* save = IconButton(top, "Save", "Button Save", {1, 0.5f}, {-110, 0});
    e.saver = save->Owner()->AddComponent<LayerAtlasSaver>();
    e.saver->features = _features;
    e.saver->saveToFile = !_features;
    save->onClick.AddPersistentListener([s = Ref<LayerAtlasSaver>(e.saver)] {
        if (s) s->Save();
    });
    // She sees that it is kept: a "Saved!" plate pops up over her, in the middle of the stage between
    // the tool columns where no control lies, with sparkles at the control, and the control rests
    // greyed until there is something new to keep.
    SceneObject* mark = Placed("Saved Mark", belowBar, {0.5f, 0.5f}, {-40, 60}, {340, 120});
    AddImage(mark, Ui("Name Plate"), Color::White(), true)->takesTouches = false;
    AddText(Stretched("Text", mark, 30, 10, 30, 10), "Saved!", 62, Ink);
    auto* feedback = save->Owner()->AddComponent<SaveFeedback>();
    feedback->saver = e.saver;
    feedback->mark = mark;
    save->onClick.AddPersistentListener([f = Ref<SaveFeedback>(feedback)] {
        if (f) f->Saved();
    });
    AddEditHistoryControls(top);

    NamePlate::AddTo(e.safe);
    e.loaderObject = Node("Loader", nullptr);
    e.loader = e.loaderObject->AddComponent<LayerAtlasLoader>();
    auto* hook = e.loaderObject->AddComponent<Test2>();
    hook->canvas = e.root->GetComponent<Canvas>();
    e.loader->selectedItemSprite = Ui("Selected Item");
    e.loader->resetButton = e.reset;
    e.loader->randomButton = e.random;
    e.loader->saveButton = e.saver;
    e.loader->buttonSound = e.sound;
    return e;
}

// Arrows to the neighbouring editing scenes; going on keeps the character first.
void AddNavigation(EditorScene& _e, const std::string& _back, const std::string& _next) {
    SceneObject* top = _e.safe->FindChild("Top Bar");
    if (!_back.empty()) {
        Button* b = IconButton(top, "Back", "Button Left", {0.5f, 0.5f}, {-90, 0}, 130);
        b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(_back, nullptr);
    }
    if (!_next.empty()) {
        Button* b = IconButton(top, "Next", "Button Right", {0.5f, 0.5f}, {90, 0}, 130);
        Ref<LayerAtlasSaver> saver(_e.saver);
        b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(_next, [saver] {
            if (saver) saver->Save();
        });
    }
    SceneFlowKit::EditingSceneFlow(_e.root);
}

void AddParticles(EditorScene& _e) {
    SceneObject* fx = Stretched("Particles", _e.root);
    auto* particles = fx->AddComponent<SceneParticleFX>();
    particles->particleBurstTemplate = Template<ParticleBurst>(
        [count = std::make_shared<int>(0)](SceneObject& o) { return BuildBurst(o, (*count)++); });
}

// The pre-placed tool tabs on the left and their item panels on the right ("Features", "Makeup"):
// one tab for every layer edited with a tool, in set-up order, since the loader hands them out so.
std::vector<Ref<PreplacedToolButton>> BuildPreplacedTools(EditorScene& _e, const ContentCatalog& _catalog) {
    std::vector<std::string> tools;
    for (LayerAtlas* layer : LayersOf(_e.character, {LayerKind::Full, LayerKind::StaticWithButton}))
        tools.push_back(layer->Name());
    std::vector<Ref<PreplacedToolButton>> buttons;
    SceneObject* column = ToolColumn(_e.safe);
    auto* tabs = column->AddComponent<ToggleGroup>();
    tabs->allowSwitchOff = true;
    // The tabs must all fit the column of this screen: on a 4:3 tablet nine full-size tabs would run
    // past its bottom, so the step and then the tabs shrink (an unknown canvas keeps the full size).
    const float count = static_cast<float>(std::max<size_t>(1, tools.size()));
    const float canvasHeight = Screen::SafeCanvasRect().height;
    const float room = canvasHeight > 0 ? canvasHeight - 230 - 30 : 1e9f;  // column less its margins
    const float step = std::min({170.f, 1500.f / count, room / count});
    const float size = std::min(ToolSize, step - 12);
    for (size_t i = 0; i < tools.size(); ++i) {
        const std::string& name = tools[i];
        const CatalogLayer& facts = _catalog.Layer(name);
        if (facts.items <= 0) throw CatalogError("Layer " + name + " has a tool but no thumbnails to offer");
        SceneObject* tab =
            Placed(name, column, {0.5f, 1}, {0, -15 - size / 2 - step * static_cast<float>(i)}, {size, size});
        Image* off = AddImage(tab, Ui("Tab Off"));
        off->preserveAspect = true;
        SceneObject* onObj = Stretched("On", tab);
        Image* on = AddImage(onObj, Ui("Tab On"));
        on->preserveAspect = true;
        on->takesTouches = false;
        SceneObject* iconObj = Stretched("Icon", tab, 22, 22, 22, 22);
        Image* icon = AddImage(iconObj, SpriteRef(facts.toolButtonOff, name));
        icon->preserveAspect = true;
        icon->takesTouches = false;
        auto* toggle = AddToggle(tab);
        toggle->targetGraphic = off;
        toggle->graphic = on;
        toggle->group = tabs;

        // Its panel: a column of pre-placed items at the right edge, shown while the tab is on.
        SceneObject* panel = Stretched(name + " Panel", _e.safe);
        ItemPanelFrame(*panel);
        ScrollRect* scroll = nullptr;
        SceneObject* content = ItemScroll(panel, &scroll, 20, 20);
        auto* group = content->AddComponent<ToggleGroup>();
        group->allowSwitchOff = true;
        auto* tp = panel->AddComponent<ToolPanelNew>();
        tp->scrollRect = scroll;
        for (int k = 0; k < facts.items; ++k) {
            SceneObject* io = Node("", content);
            ToolItemFeatures* item = BuildItem(*io, "Item " + std::to_string(k + 1));
            item->toggle->group = group;
            tp->items.emplace_back(item);
        }
        SceneObject* composite = Node("Composite", content);
        composite->AddComponent<ItemColumn>()->itemHeight = ItemSize;
        auto* cgroup = composite->AddComponent<ToggleGroup>();
        cgroup->allowSwitchOff = true;
        tp->compositeContainer = composite;
        tp->blocker = Blocker(panel);
        panel->SetActive(false);

        auto* button = tab->AddComponent<ToolButtonNew>();
        button->panel = tp;
        button->toggle = toggle;
        buttons.emplace_back(button);
    }
    return buttons;
}

// Every scene object the loader fills and the saver saves, in set-up order: all layers but the
// present ones are saved ("Features" keeps the linked layers it drives, "Makeup" only its own).
void ListLayers(EditorScene& _e) {
    for (const CatalogSceneLayer& entry : _e.character.setupOrder) {
        LayerAtlas* layer = _e.character.layers.at(entry.name);
        _e.loader->layers.emplace_back(layer);
        if (entry.kind != LayerKind::Present) _e.saver->layers.emplace_back(layer);
    }
}

// Face and body: full layers with thumbnails; colour pickers that draw nothing and drive the
// libraries of the layers they colour.
void BuildFeatures(Scene&) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    EditorScene e = BuildEditorFrame(catalog, SceneNames::Features, true);
    ListLayers(e);
    e.loader->buttons = BuildPreplacedTools(e, catalog);
    AddNavigation(e, "", SceneNames::Makeup);
    AddJourneyControls(e.root, SceneNames::Features, e.saver);
    AddParticles(e);
}

// While a make-up tool is open the view comes close to her face, so a stroke of colour shows; with
// every tool closed it goes back to her whole figure.
void CloseUpOnFace(EditorScene& _e, const ContentCatalog& _catalog) {
    constexpr float Closer = 2.4f;  // how much bigger her face shows
    constexpr float RestWidth = 1280;
    const auto face = _catalog.anchors.find("Face");
    const Vec2 at = face != _catalog.anchors.end() ? face->second : Vec2{0.5f, 0.86f};
    const Ref<SceneObject> zoom(_e.character.zoom);
    auto tweens = std::make_shared<std::pair<Tween, Tween>>();
    for (const Ref<PreplacedToolButton>& ref : _e.loader->buttons) {
        auto* button = dynamic_cast<ToolButtonNew*>(ref.Get());
        Toggle* toggle = button ? button->toggle.Get() : nullptr;
        if (!toggle) continue;
        toggle->onValueChanged.AddPersistentListener([zoom, tweens, at,
                                                      group = Ref<ToggleGroup>(toggle->group)](bool) {
            SceneObject* z = zoom.Get();
            SceneObject* frame = z ? z->Parent() : nullptr;
            if (!frame) return;
            const bool open = group && group->AnyTogglesOn();
            const float height = frame->Rect().WorldBounds().height / Screen::ScaleFactor();
            const float k = open ? Closer : 1.f;
            // The view widens about three quarters of its width (see the zoom frame): a quarter of the
            // widening brings its middle back; her face goes to the middle of the stage, a touch higher.
            const Vec2 position{0.25f * RestWidth * (k - 1),
                                -(at.y - 0.5f) * height * k + (open ? 0.12f * height : 0)};
            tweens->first.Kill();
            tweens->second.Kill();
            tweens->first = Tweens::AnchorPos(z->Rect(), position, LayerAtlasFull::ZoomSeconds);
            tweens->second =
                Tweens::ExtraSize(z->Rect(), {RestWidth * k, height * (k - 1)}, LayerAtlasFull::ZoomSeconds);
        });
    }
}

// Make-up over the finished face: the face shows through present layers, which also switch the
// libraries of the eyeliner and lipstick to the eye and lip shapes.
void BuildMakeup(Scene&) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    EditorScene e = BuildEditorFrame(catalog, SceneNames::Makeup, true);
    ListLayers(e);
    e.loader->buttons = BuildPreplacedTools(e, catalog);
    CloseUpOnFace(e, catalog);
    AddNavigation(e, SceneNames::Features, SceneNames::Dressup);
    AddJourneyControls(e.root, SceneNames::Makeup, e.saver);
    AddParticles(e);
}

// The run-time item panel of a dress-up tool, with its arrows; the composite variant has a second
// section for the coats.
ToolPanelFeatures* BuildDressupPanel(SceneObject& _o, bool _composite) {
    _o.name = _composite ? "Item Panel Composite" : "Item Panel";
    ItemPanelFrame(_o, SafeInsets());
    ScrollRect* scroll = nullptr;
    SceneObject* content = ItemScroll(&_o, &scroll, 110, 110);
    auto* group = content->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    if (_composite) {
        SceneObject* comp = Node(ToolPanelFeatures::CompositeContainerName, content);
        comp->AddComponent<ItemColumn>()->itemHeight = ItemSize;
        comp->AddComponent<ToggleGroup>()->allowSwitchOff = true;
    }
    auto* panel = _o.AddComponent<ToolPanelFeatures>();
    panel->itemParent = group;
    panel->scrollRect = scroll;
    panel->scrollUp = ScrollArrow(&_o, "Panel Up", true)->GetComponent<Button>();
    panel->scrollDown = ScrollArrow(&_o, "Panel Down", false)->GetComponent<Button>();
    panel->blocker = Blocker(&_o);
    panel->toolItemTemplate = Template<ToolItemFeatures>([](SceneObject& i) { return BuildItem(i, "Item"); });
    return panel;
}

ToolFeatures* BuildDressupToolButton(SceneObject& _o) {
    _o.name = "Tool";
    _o.Rect().Place({0.5f, 1}, {0, 0}, {ToolSize, ToolSize}, {0.5f, 1});
    Image* off = AddImage(&_o, nullptr);
    off->preserveAspect = true;
    SceneObject* onObj = Stretched("On", &_o);
    Image* on = AddImage(onObj, nullptr);
    on->preserveAspect = true;
    on->takesTouches = false;
    auto* toggle = AddToggle(&_o);
    toggle->targetGraphic = off;
    toggle->graphic = on;
    auto* tool = _o.AddComponent<ToolFeatures>();
    tool->imageOff = off;
    tool->imageOn = on;
    tool->toggle = toggle;
    return tool;
}

// Clothes of the chosen level over the finished character: present layers show her, full layers of
// the level's garments get tool buttons in the scrolling column.
void BuildDressup(Scene&) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    EditorScene e = BuildEditorFrame(catalog, SceneNames::Dressup, false);
    // The workplace of the level behind everything.
    const CatalogScene& facts = catalog.Scene(SceneNames::Dressup);
    if (SceneObject* bg = e.root->FindChild("Background")) {
        auto backgrounds = std::make_shared<LibrarySpriteList>();
        backgrounds->name = "Backgrounds";
        // Only the level she dresses for is ever shown here: the others are not read.
        std::vector<SpritePtr> sprites(static_cast<size_t>(std::max(catalog.LevelCount(), 0)));
        if (GameData::Level >= 0 && GameData::Level < catalog.LevelCount())
            sprites[static_cast<size_t>(GameData::Level)] =
                SpriteRef(LevelBackground(catalog, GameData::Level), SceneNames::Dressup, SceneSpriteOf);
        backgrounds->Fill(SpriteRef(facts.background + ":Background", SceneNames::Dressup), sprites);
        auto* sdb = bg->AddComponent<SceneDressupBackground>();
        sdb->backgrounds = backgrounds;
    }
    // The saved character shows through the present layers; the garments and their composite layers
    // are the same for every level, whose libraries they load.
    for (LayerAtlas* layer : LayersOf(e.character, {LayerKind::Present}))
        e.loader->layers.emplace_back(layer);
    LayerList perLevel;
    for (LayerAtlas* layer : LayersOf(e.character, {LayerKind::Full}))
        perLevel.layers.emplace_back(static_cast<LayerAtlasFull*>(layer));
    for (LayerAtlas* layer : LayersOf(e.character, {LayerKind::Composite}))
        perLevel.compositeLayers.emplace_back(static_cast<LayerAtlasLite*>(layer));
    e.loader->levelLayers.assign(static_cast<size_t>(catalog.LevelCount()), perLevel);

    // The scrolling column of tool buttons on the left, with its arrows.
    SceneObject* tools = SafeArea(e.root, "Tools Area");
    SceneObject* column = ToolColumn(tools);
    ScrollRect* scroll = nullptr;
    SceneObject* content = ItemScroll(column, &scroll, 110, 110);
    content->GetComponent<ItemColumn>()->itemHeight = ToolSize;
    auto* tabs = content->AddComponent<ToggleGroup>();
    tabs->allowSwitchOff = true;
    auto* dressupPanel = column->AddComponent<ToolPanelDressup>();
    dressupPanel->scrollRect = scroll;
    dressupPanel->blocker = Blocker(column);
    dressupPanel->scrollDelay = 0.3f;
    for (bool up : {true, false}) {
        SceneObject* arrow = ScrollArrow(column, up ? "Tools Up" : "Tools Down", up);
        auto* bs = arrow->AddComponent<ButtonScroll>();
        bs->button = arrow->GetComponent<Button>();
        bs->scrollRect = scroll;
        bs->value = up ? 0.5f : -0.5f;
        arrow->GetComponent<Button>()->onClick.AddPersistentListener([r = Ref<ButtonScroll>(bs)] {
            if (r) r->Scroll();
        });
        (up ? dressupPanel->scrollUp : dressupPanel->scrollDown) = bs;
    }
    scroll->onValueChanged.AddPersistentListener([p = Ref<ToolPanelDressup>(dressupPanel)](Vec2 _v) {
        if (p) p->UpdateArrows(_v.y);
    });
    e.loader->toolButtonParent = tabs;
    e.loader->toolContainerTemplate =
        Template<ToolPanelFeatures>([](SceneObject& o) { return BuildDressupPanel(o, false); });
    e.loader->toolContainerCompositeTemplate =
        Template<ToolPanelFeatures>([](SceneObject& o) { return BuildDressupPanel(o, true); });
    e.loader->toolButtonTemplate = Template<RunTimeToolButton>(
        [](SceneObject& o) -> RunTimeToolButton* { return BuildDressupToolButton(o); });
    // Item panels open just below the last three children of the root: tools, top bar, particles.
    tools->MoveToFront();
    e.safe->MoveToFront();
    AddNavigation(e, SceneNames::Makeup, "");
    AddJourneyControls(e.root, SceneNames::Dressup, e.saver);
    AddParticles(e);
    PhotoContent::AddPhotoShoot(e.root);
}
}  // namespace

namespace {
LayerLibraryNaming NamingOf(const CatalogLayer& _facts) {
    LayerLibraryNaming naming;
    naming.name = _facts.name;
    naming.soloIndex = _facts.soloIndex;
    naming.liteLibrary = _facts.liteLibrary;
    naming.levelLocked = _facts.levelLocked;
    return naming;
}
}  // namespace

std::vector<std::string> RoomReads(const std::string& _scene,
                                   const std::vector<const SaveCharacter*>& _girls) {
    std::vector<std::string> reads = {"UI/Fallback."};
    const ContentCatalog* catalog = nullptr;
    try {
        catalog = &ContentCatalog::Current();
    } catch (const CatalogError&) {
        reads.push_back("Backgrounds/");
        return reads;  // the build reports it
    }
    std::set<std::string> held;  // the layers the scene holds (all of them without one)
    if (!_scene.empty() && catalog->scenes.count(_scene)) {
        const CatalogScene& facts = catalog->Scene(_scene);
        for (const CatalogSceneLayer& layer : facts.layers) held.insert(layer.name);
        // Its own backdrop and, where it has them, the level's: not every level's.
        reads.push_back(facts.background + ".");
        if (!facts.levelBackgrounds.empty())
            if (const std::string backdrop = catalog->LevelBackdrop(GameData::Level); !backdrop.empty())
                reads.push_back(backdrop + ".");
    } else {
        reads.push_back("Backgrounds/");
    }
    for (const auto& [name, facts] : catalog->layers) {
        if (!held.empty() && !held.count(name)) continue;
        if (!facts.thumbnails.empty()) reads.push_back(facts.thumbnails + ".");
        for (const std::string* ref :
             {&facts.toolButtonOff, &facts.toolButtonOn, &facts.levelLockedDefaultSprite})
            if (const size_t colon = ref->find(':'); colon != std::string::npos)
                reads.push_back(ref->substr(0, colon) + ".");
        LayerLibraryNaming naming = NamingOf(facts);
        if (_scene.empty()) naming.levelLocked = false;  // the studio's clothes keep the job saved with
        // Each layer starts at its first library before a girl's values are put on.
        std::set<int> shown = {-1};
        if (facts.levelLocked) shown.insert(GameData::Level);
        for (const SaveCharacter* girl : _girls) {
            if (!girl) continue;
            for (const auto& saved : girl->Layers) {
                if (!saved) continue;
                if (saved->ID == name)
                    shown.insert(naming.IndexShownFromSave(saved->Index, saved->Color, GameData::Level));
                // A picker's choice is the library index of the layers it steers.
                const auto picker = catalog->layers.find(saved->ID);
                if (picker == catalog->layers.end()) continue;
                const auto& links = picker->second.colorToIndexLinks;
                if (std::find(links.begin(), links.end(), name) == links.end()) continue;
                shown.insert(NamingOf(picker->second).PairFromSave(saved->Index, saved->Color).second);
            }
        }
        if (facts.soloIndex) shown = {-1};
        for (const int index : shown) reads.push_back(naming.PathAt(index) + ".");
    }
    return reads;
}

void RegisterEditorScenes() {
    SceneManager::Register(SceneNames::Features, BuildFeatures);
    SceneManager::Register(SceneNames::Makeup, BuildMakeup);
    SceneManager::Register(SceneNames::Dressup, BuildDressup);
    for (const char* room : {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup})
        Kit::BuildReads(room, [room] { return RoomReads(room, {GameData::CurrentCharacter.get()}); });
    Kit::ShowsFirst(SceneNames::Dressup, []() -> std::vector<std::string> {
        try {
            const std::string backdrop = ContentCatalog::Current().LevelBackdrop(GameData::Level);
            if (backdrop.empty()) return {};
            return {backdrop};
        } catch (const CatalogError&) {
            return {};  // the builder says what is wrong
        }
    });
}
