#include "content/EditorScenes.h"
#include "game/scenes/SceneNames.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/ItemColumn.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "game/audio/ButtonMulti.h"
#include "game/character/ButtonRandom.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/character/SceneEmptySprite.h"
#include "game/editor/ButtonScroll.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolFeatures.h"
#include "game/editor/ToolItemFeatures.h"
#include "game/editor/ToolPanelDressup.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/editor/ToolPanelNew.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SceneParticleFX.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/Test2.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
using namespace Kit;

constexpr int Levels = 7;
constexpr int PreplacedItems = 12;
constexpr float ItemSize = 190;
constexpr float ToolSize = 150;

// The stack of character layers, back to front.
const std::vector<std::string> Stack = {"Hair Back",  "Character", "Blush",    "Eyeshadow", "Eyes",
                                        "Eyeliner",   "Eyebrows",  "Nose",     "Lips",      "Lipstick",
                                        "Shoes",      "Pantaloni", "Fusta",    "Bluza",     "Rochie",
                                        "Bluza Coat", "Hair",      "Accessory"};

struct Character {
    SceneObject* zoom = nullptr;   // the zoom target: grandparent of every layer
    SceneObject* stack = nullptr;  // parent of every layer
    std::map<std::string, SceneObject*> anchors;
    std::map<std::string, LayerAtlas*> layers;
};

SceneObject* Anchor(Character& _c, const std::string& _name, Vec2 _at) {
    SceneObject* a = Placed("Anchor " + _name, _c.stack, _at, {0, 0}, {10, 10});
    _c.anchors[_name] = a;
    return a;
}

// The character area: layers registered on one shared canvas, in stack order.
Character BuildCharacter(SceneObject* _root, float _left, float _bottom, float _right, float _top) {
    Character c;
    SceneObject* area = Stretched("Character Area", _root, _left, _bottom, _right, _top);
    SceneObject* shadow = Placed("Shadow", area, {0.5f, 0}, {0, 30}, {520, 90});
    AddImage(shadow, Ui("Shadow"), Color(1, 1, 1, 0.55f))->raycastTarget = false;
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
    c.zoom->Rect().sizeDelta = {RestWidth, 0};
    c.stack = Stretched("Stack", c.zoom);
    Anchor(c, "Face", {0.5f, 0.86f});
    Anchor(c, "Eyes", {0.5f, 0.875f});
    Anchor(c, "Lips", {0.5f, 0.83f});
    Anchor(c, "Hair", {0.5f, 0.93f});
    Anchor(c, "Body", {0.5f, 0.62f});
    Anchor(c, "Legs", {0.5f, 0.32f});
    Anchor(c, "Feet", {0.5f, 0.05f});
    return c;
}

template <class L>
L* AddLayer(Character& _c, const std::string& _name) {
    SceneObject* o = Stretched(_name, _c.stack);
    Image* img = AddImage(o, nullptr);
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->hideWhenEmpty = true;
    L* layer = o->AddComponent<L>();
    _c.layers[_name] = layer;
    if constexpr (std::is_base_of_v<LayerAtlasStatic, L> || std::is_base_of_v<LayerAtlasPresent, L>)
        layer->canvas = img;
    return layer;
}

// Puts the layer objects in stack order (builders add them in the order that reads best).
void SortStack(Character& _c) {
    int at = 0;
    for (const std::string& name : Stack)
        if (SceneObject* o = _c.stack->FindChild(name)) o->SetSiblingIndex(at++);
}

void Link(std::vector<Ref<LayerAtlas>>& _links, Character& _c, std::initializer_list<const char*> _names) {
    for (const char* n : _names)
        if (auto it = _c.layers.find(n); it != _c.layers.end()) _links.emplace_back(it->second);
}

void FullParticles(LayerAtlasFull* _layer, Character& _c, const std::string& _anchor) {
    _layer->particlesPosition1 = _c.anchors[_anchor];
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
    icon->raycastTarget = false;
    icon->hideWhenEmpty = true;
    SceneObject* selObj = Stretched("Selected", &_o, -6, -6, -6, -6);
    Image* sel = AddImage(selObj, nullptr);
    sel->preserveAspect = true;
    sel->raycastTarget = false;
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
    content->Rect().sizeDelta = {0, 0};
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
    column->Rect().sizeDelta = {190, -230};
    column->Rect().anchoredPosition = {0, -95};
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
    _panel.Rect().sizeDelta = {260, -(top + bottom)};
    _panel.Rect().anchoredPosition = {-(Right + _insets.right), (bottom - top) / 2};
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

ParticleBurst* BuildBurst(SceneObject& _o) {
    _o.name = "Particle Burst";
    _o.Rect().Place({0, 0}, {0, 0}, {10, 10});
    auto* burst = _o.AddComponent<ParticleBurst>();
    static const char* kinds[] = {"Particle Star", "Particle Heart", "Particle Sparkle", "Particle Confetti"};
    static int next = 0;
    const std::string sprite = kinds[next++ % 4];
    burst->particle = Template<Image>([sprite](SceneObject& p) {
        p.name = "Particle";
        p.Rect().Place({0.5f, 0.5f}, {0, 0}, {70, 70});
        Image* img = AddImage(&p, Ui(sprite));
        img->preserveAspect = true;
        img->raycastTarget = false;
        return img;
    });
    return burst;
}

EditorScene BuildEditorFrame(Scene&, const std::string& _background, bool _features) {
    EditorScene e;
    e.root = Root("Canvas");
    SceneObject* bg = Stretched("Background", e.root);
    Image* bgImage = AddImage(bg, _background.empty() ? nullptr : SpriteOf(_background, "Background"));
    bgImage->raycastTarget = false;
    e.root->AddComponent<SceneEmptySprite>();
    auto* empty = e.root->GetComponent<SceneEmptySprite>();
    empty->emptySprite = SpriteOf("UI/Fallback", "empty");
    empty->emptyHair = SpriteOf("UI/Fallback", "empty hair");
    e.sound = e.root->AddComponent<ButtonMulti>();
    e.character = BuildCharacter(SafeArea(e.root, "Stage Area"), 190, 40, 270, 190);
    e.safe = SafeArea(e.root);

    SceneObject* top = Stretched("Top Bar", e.safe);
    top->Rect().anchorMin = {0, 1};
    top->Rect().sizeDelta = {0, 190};
    top->Rect().pivot = {0.5f, 1};
    top->Rect().anchoredPosition = {0, 0};
    Button* random = IconButton(top, "Random", "Button Randomize", {0, 0.5f}, {110, 0});
    e.random = random->Owner()->AddComponent<ButtonRandom>();
    e.random->randomParticlesPosition = e.character.anchors["Body"];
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
    particles->particleBurstTemplate = Template<ParticleBurst>([](SceneObject& o) { return BuildBurst(o); });
}

// The pre-placed tool tabs on the left and their item panels on the right ("Features", "Makeup").
std::vector<Ref<PreplacedToolButton>> BuildPreplacedTools(EditorScene& _e,
                                                          const std::vector<std::string>& _tools) {
    std::vector<Ref<PreplacedToolButton>> buttons;
    SceneObject* column = ToolColumn(_e.safe);
    auto* tabs = column->AddComponent<ToggleGroup>();
    tabs->allowSwitchOff = true;
    // The tabs must all fit the column of this screen: on a 4:3 tablet nine full-size tabs would run
    // past its bottom, so the step and then the tabs shrink (an unknown canvas keeps the full size).
    const float count = static_cast<float>(std::max<size_t>(1, _tools.size()));
    const float canvasHeight = Screen::SafeCanvasRect().height;
    const float room = canvasHeight > 0 ? canvasHeight - 230 - 30 : 1e9f;  // column less its margins
    const float step = std::min({170.f, 1500.f / count, room / count});
    const float size = std::min(ToolSize, step - 12);
    for (size_t i = 0; i < _tools.size(); ++i) {
        const std::string& name = _tools[i];
        SceneObject* tab =
            Placed(name, column, {0.5f, 1}, {0, -15 - size / 2 - step * static_cast<float>(i)}, {size, size});
        Image* off = AddImage(tab, Ui("Tab Off"));
        off->preserveAspect = true;
        SceneObject* onObj = Stretched("On", tab);
        Image* on = AddImage(onObj, Ui("Tab On"));
        on->preserveAspect = true;
        on->raycastTarget = false;
        SceneObject* iconObj = Stretched("Icon", tab, 22, 22, 22, 22);
        Image* icon = AddImage(iconObj, SpriteOf("UI/Tools", "Tool " + name + " Off"));
        icon->preserveAspect = true;
        icon->raycastTarget = false;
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
        for (int k = 0; k < PreplacedItems; ++k) {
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

void SetupLayerList(EditorScene& _e, const std::vector<const char*>& _names) {
    for (const char* n : _names)
        if (auto it = _e.character.layers.find(n); it != _e.character.layers.end())
            _e.loader->layers.emplace_back(it->second);
}

// Face and body: full layers with thumbnails; colour pickers that draw nothing and drive the
// libraries of the layers they colour.
void BuildFeatures(Scene& _scene) {
    EditorScene e = BuildEditorFrame(_scene, "Backgrounds/Photo Studio", true);
    Character& c = e.character;
    AddLayer<LayerAtlasReadOnly>(c, "Hair Back");
    AddLayer<LayerAtlasReadOnly>(c, "Character");
    AddLayer<LayerAtlasReadOnly>(c, "Eyeliner");
    AddLayer<LayerAtlasReadOnly>(c, "Lipstick");
    auto* nose = AddLayer<LayerAtlasFull>(c, "Nose");
    auto* eyes = AddLayer<LayerAtlasFull>(c, "Eyes");
    auto* brows = AddLayer<LayerAtlasFull>(c, "Eyebrows");
    auto* lips = AddLayer<LayerAtlasFull>(c, "Lips");
    auto* hair = AddLayer<LayerAtlasFull>(c, "Hair");
    // Pickers sit in the stack too (they draw nothing), so links reach them in one scene.
    auto* skin = AddLayer<LayerAtlasFull>(c, "Skin Tone");
    auto* eyeColor = AddLayer<LayerAtlasFull>(c, "Eye Color");
    auto* lipColor = AddLayer<LayerAtlasFull>(c, "Lip Color");
    auto* hairColor = AddLayer<LayerAtlasFull>(c, "Hair Color");
    for (LayerAtlasFull* picker : {skin, eyeColor, lipColor, hairColor}) {
        picker->soloIndex = true;
        picker->soloThumbnailIndex = true;
    }
    Link(skin->colorToIndexLinkedLayers, c, {"Character", "Nose"});
    Link(eyeColor->colorToIndexLinkedLayers, c, {"Eyes"});
    Link(lipColor->colorToIndexLinkedLayers, c, {"Lips"});
    Link(hairColor->colorToIndexLinkedLayers, c, {"Hair", "Hair Back", "Eyebrows"});
    Link(eyes->colorToIndexLinkedLayers, c, {"Eyeliner"});
    Link(lips->colorToIndexLinkedLayers, c, {"Lipstick"});
    Link(hair->colorToColorLinkedLayers, c, {"Hair Back"});
    FullParticles(skin, c, "Body");
    FullParticles(nose, c, "Face");
    FullParticles(eyes, c, "Eyes");
    FullParticles(eyeColor, c, "Eyes");
    FullParticles(brows, c, "Eyes");
    FullParticles(lips, c, "Lips");
    FullParticles(lipColor, c, "Lips");
    FullParticles(hair, c, "Hair");
    FullParticles(hairColor, c, "Hair");
    SortStack(c);

    // Initialization order: shapes first, then the pickers that re-colour them.
    SetupLayerList(e, {"Character", "Hair Back", "Eyeliner", "Lipstick", "Skin Tone", "Nose", "Eyes",
                       "Eye Color", "Eyebrows", "Lips", "Lip Color", "Hair", "Hair Color"});
    e.loader->buttons = BuildPreplacedTools(
        e, {"Skin Tone", "Nose", "Eyes", "Eye Color", "Eyebrows", "Lips", "Lip Color", "Hair", "Hair Color"});
    for (const char* n : {"Character", "Hair Back", "Eyeliner", "Lipstick", "Skin Tone", "Nose", "Eyes",
                          "Eye Color", "Eyebrows", "Lips", "Lip Color", "Hair", "Hair Color"})
        e.saver->layers.emplace_back(c.layers[n]);
    AddNavigation(e, "", SceneNames::Makeup);
    AddParticles(e);
}

// Make-up over the finished face: the face shows through present layers, which also switch the
// libraries of the eyeliner and lipstick to the eye and lip shapes.
void BuildMakeup(Scene& _scene) {
    EditorScene e = BuildEditorFrame(_scene, "Backgrounds/Photo Studio", true);
    Character& c = e.character;
    for (const char* n : {"Hair Back", "Character", "Eyes", "Eyebrows", "Nose", "Lips", "Hair"}) {
        auto* p = AddLayer<LayerAtlasPresent>(c, n);
        p->cache = true;
    }
    auto* shadow = AddLayer<LayerAtlasFull>(c, "Eyeshadow");
    auto* blush = AddLayer<LayerAtlasFull>(c, "Blush");
    for (LayerAtlasFull* lite : {shadow, blush}) {
        lite->liteLibrary = true;
        lite->libraryLength = 6;
        lite->soloThumbnailIndex = true;
    }
    auto* liner = AddLayer<LayerAtlasStaticWithButton>(c, "Eyeliner");
    auto* lipstick = AddLayer<LayerAtlasStaticWithButton>(c, "Lipstick");
    liner->_thumbnails =
        std::make_shared<SpriteAtlasWrapper>(Library("Libraries/Eyeliner/Eyeliner Thumbnails 1"));
    lipstick->_thumbnails =
        std::make_shared<SpriteAtlasWrapper>(Library("Libraries/Lipstick/Lipstick Thumbnails 1"));
    liner->particlesPosition = c.anchors["Eyes"];
    lipstick->particlesPosition = c.anchors["Lips"];
    Link(c.layers["Eyes"]->colorToIndexLinkedLayers, c, {"Eyeliner"});
    Link(c.layers["Lips"]->colorToIndexLinkedLayers, c, {"Lipstick"});
    FullParticles(shadow, c, "Eyes");
    FullParticles(blush, c, "Face");
    SortStack(c);
    SetupLayerList(e, {"Hair Back", "Character", "Nose", "Eyes", "Eyebrows", "Lips", "Hair", "Eyeshadow",
                       "Blush", "Eyeliner", "Lipstick"});
    e.loader->buttons = BuildPreplacedTools(e, {"Eyeshadow", "Blush", "Eyeliner", "Lipstick"});
    for (const char* n : {"Eyeshadow", "Blush", "Eyeliner", "Lipstick"})
        e.saver->layers.emplace_back(c.layers[n]);
    AddNavigation(e, SceneNames::Features, SceneNames::Dressup);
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
    on->raycastTarget = false;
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
void BuildDressup(Scene& _scene) {
    EditorScene e = BuildEditorFrame(_scene, "", false);
    // The workplace of the level behind everything.
    if (SceneObject* bg = e.root->FindChild("Background")) {
        auto backgrounds = std::make_shared<LibrarySpriteList>();
        backgrounds->name = "Backgrounds";
        std::vector<SpritePtr> sprites;
        for (int level = 0; level < Levels; ++level)
            sprites.push_back(SpriteOf("Backgrounds/Level " + std::to_string(level), "Background"));
        backgrounds->Fill(SpriteOf("Backgrounds/Photo Studio", "Background"), sprites);
        auto* sdb = bg->AddComponent<SceneDressupBackground>();
        sdb->backgrounds = backgrounds;
    }
    Character& c = e.character;
    for (const char* n : {"Hair Back", "Character", "Blush", "Eyeshadow", "Eyes", "Eyeliner", "Eyebrows",
                          "Nose", "Lips", "Lipstick", "Hair"}) {
        auto* p = AddLayer<LayerAtlasPresent>(c, n);
        p->cache = true;
    }
    std::vector<LayerAtlasFull*> garments;
    for (const char* n : {"Shoes", "Pantaloni", "Fusta", "Bluza", "Rochie", "Accessory"}) {
        auto* g = AddLayer<LayerAtlasFull>(c, n);
        g->levelLocked = true;
        g->levelLockedDefaultSprite = SpriteOf("UI/Fallback", "empty");
        g->toolButtonOff = SpriteOf("UI/Tools", std::string("Tool ") + n + " Off");
        g->toolButtonOn = SpriteOf("UI/Tools", std::string("Tool ") + n + " On");
        garments.push_back(g);
    }
    auto* coat = AddLayer<LayerAtlasLiteDressup>(c, "Bluza Coat");
    coat->levelLocked = true;
    coat->levelLockedDefaultSprite = SpriteOf("UI/Fallback", "empty");
    auto* bluza = static_cast<LayerAtlasFull*>(c.layers["Bluza"]);
    bluza->compositeLayer = coat;
    bluza->compositeCutoff = 4;
    Link(bluza->exclusiveLayers, c, {"Rochie"});
    Link(static_cast<LayerAtlasFull*>(c.layers["Fusta"])->exclusiveLayers, c, {"Pantaloni", "Rochie"});
    Link(static_cast<LayerAtlasFull*>(c.layers["Pantaloni"])->exclusiveLayers, c, {"Fusta", "Rochie"});
    Link(static_cast<LayerAtlasFull*>(c.layers["Rochie"])->exclusiveLayers, c,
         {"Bluza", "Bluza Coat", "Fusta", "Pantaloni"});
    FullParticles(static_cast<LayerAtlasFull*>(c.layers["Shoes"]), c, "Feet");
    FullParticles(static_cast<LayerAtlasFull*>(c.layers["Pantaloni"]), c, "Legs");
    FullParticles(static_cast<LayerAtlasFull*>(c.layers["Fusta"]), c, "Legs");
    FullParticles(bluza, c, "Body");
    FullParticles(static_cast<LayerAtlasFull*>(c.layers["Rochie"]), c, "Body");
    FullParticles(static_cast<LayerAtlasFull*>(c.layers["Accessory"]), c, "Face");
    // Shoes and accessories are small: their tools bring the view closer.
    static_cast<LayerAtlasFull*>(c.layers["Shoes"])->zoomID = 2;
    static_cast<LayerAtlasFull*>(c.layers["Accessory"])->zoomID = 1;
    SortStack(c);
    SetupLayerList(e, {"Hair Back", "Character", "Nose", "Eyes", "Eyebrows", "Lips", "Hair", "Blush",
                       "Eyeshadow", "Eyeliner", "Lipstick"});
    LayerList perLevel;
    for (const char* n : {"Bluza", "Fusta", "Pantaloni", "Rochie", "Shoes", "Accessory"})
        perLevel.layers.emplace_back(static_cast<LayerAtlasFull*>(c.layers[n]));
    perLevel.compositeLayers.emplace_back(coat);
    e.loader->levelLayers.assign(Levels, perLevel);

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
    tools->SetAsLastSibling();
    e.safe->SetAsLastSibling();
    AddNavigation(e, SceneNames::Makeup, "");
    AddParticles(e);
}
}  // namespace

void RegisterEditorScenes() {
    SceneManager::Register(SceneNames::Features, BuildFeatures);
    SceneManager::Register(SceneNames::Makeup, BuildMakeup);
    SceneManager::Register(SceneNames::Dressup, BuildDressup);
}
