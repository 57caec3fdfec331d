/*
 * Assembles the object tree of a three-slot character carousel and wires it to one
 * LayerAtlasLoaderPresent. Build copies the layout's numbers into that component, asks the content
 * catalog through SlotLayerNames which layers a slot needs, fills three slots with BuildSlot, then
 * connects arrows, swipe, name plate and delete panel. The code here creates and connects; sliding
 * and loading are left to the component and the widgets it is handed. A faulty catalog costs the
 * slots their layers, while the controls are still built.
 */
#include "content/CharacterCarousel.h"

#include <cmath>

#include "content/ContentCatalog.h"
#include "content/SceneKit.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/gallery/CarouselSwipe.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/gallery/NameLabel.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/RectMask.h"

namespace CharacterCarousel {
namespace {
using namespace Kit;

const char* Area = "<<< Carousel >>> ";

// The arrows show "loading" while a neighbour is still being drawn after the slide has ended.
void AddLoadingState(Button* _arrow) {
    // The pulse runs while the animator's "loading" flag is set. The scale is 1 + 0.08 sin(9t), so
    // it swings between 0.92 and 1.08 and repeats about every 0.7 units of _t.
    auto* animator = _arrow->Owner()->AddComponent<Animator>();
    Ref<SceneObject> arrow(_arrow->Owner());
    animator->AddState({"Loading",
                        [](const Animator& _a) { return _a.GetBool("loading"); },
                        [arrow](Animator&, float _t) {
                            if (SceneObject* o = arrow.Get()) {
                                const float s = 1.f + 0.08f * std::sin(_t * 9.f);
                                o->Rect().localScale = {s, s, 1};
                            }
                        },
                        {}});
    // Idle has no condition and puts the scale back to 1; without it an arrow would keep the size
    // it had when the pulse stopped.
    animator->AddState({"Idle", {}, {}, [arrow](Animator&) {
                            if (SceneObject* o = arrow.Get()) o->Rect().localScale = {1, 1, 1};
                        }});
}

// A wide kit button with a word on it.
Button* WordButton(SceneObject* _parent, const std::string& _name, const std::string& _sprite,
                   const std::string& _word, Vec2 _anchor, Vec2 _position, Vec2 _size) {
    SceneObject* o = Placed(_name, _parent, _anchor, _position, _size);
    Image* img = AddImage(o, Ui(_sprite), Color::White(), true);
    auto* b = AddButton(o);
    b->targetGraphic = img;
    SceneObject* label = Stretched("Label", o, 20, 12, 20, 8);
    AddText(label, _word, 54, Cream);
    return b;
}

SceneObject* BuildDeletePanel(SceneObject* _root, LayerAtlasLoaderPresent& _carousel) {
    SceneObject* panel = Stretched("Delete Confirmation", _root);
    AddImage(panel, Ui("White"), Color(0.23f, 0.12f, 0.2f, 0.55f));  // takes the touches behind it
    SceneObject* card = Placed("Card", panel, {0.5f, 0.5f}, {0, 40}, {860, 600});
    AddImage(card, Ui("Panel"), Color::White(), true);
    // Stretched takes its margins as left, bottom, right, top. On the 600 high card the question
    // covers 300 to 510 and the hint 200 to 300; the taller button reaches 120 + 75 = 195, so the
    // three rows do not overlap.
    SceneObject* title = Stretched("Question", card, 70, 300, 70, 90);
    Text* question = AddText(title, "Delete this character?", 62, Ink);
    question->wrap = true;
    SceneObject* hint = Stretched("Hint", card, 70, 200, 70, 300);
    AddText(hint, "She can't be brought back.", 40, InkSoft);
    // Keeping her is the bright, big choice; deleting is the quiet one beside it.
    _carousel.deleteYes =
        WordButton(card, "Yes", "Button Wide Grey", "Delete", {0.5f, 0}, {-200, 120}, {290, 130});
    _carousel.deleteNo =
        WordButton(card, "No", "Button Wide Green", "Keep her", {0.5f, 0}, {165, 120}, {380, 150});
    _carousel.deleteClose = IconButton(card, "Close", "Button Close", {1, 1}, {-40, -40}, 120);
    // Hidden last, once the children and the three button pointers are in place; the caller stores
    // the panel as deletePanel.
    panel->SetActive(false);
    return panel;
}
}  // namespace

std::vector<std::string> SlotLayerNames(const ContentCatalog& _catalog, bool _finishedCharacters) {
    std::vector<std::string> names;
    // A stack name without a layer entry counts as neither clothes nor picker and is kept. For a
    // stack of a body layer, a picker and a Dressup layer, the result is the body alone, or the
    // body and the Dressup layer when _finishedCharacters is set.
    for (const std::string& name : _catalog.stack) {
        auto it = _catalog.layers.find(name);
        const bool dressup = it != _catalog.layers.end() && it->second.scene == "Dressup";
        if (it != _catalog.layers.end() && it->second.selector) continue;
        if (dressup && !_finishedCharacters) continue;
        names.push_back(name);
    }
    return names;
}

void BuildSlot(SceneObject& _slot, const std::vector<std::string>& _layers, const std::string& _name,
               float _width, float _aspect) {
    _slot.name = _name;
    // The anchors span the parent's height at its middle, so extraSize adds no height and sets the
    // width outright. At a width of 700 the shadow below comes to 490 x 112.
    _slot.Rect().anchorMin = {0.5f, 0};
    _slot.Rect().anchorMax = {0.5f, 1};
    _slot.Rect().pivot = {0.5f, 0.5f};
    _slot.Rect().extraSize = {_width, 0};
    SceneObject* shadow = Placed("Shadow", &_slot, {0.5f, 0}, {0, 40}, {_width * 0.7f, _width * 0.16f});
    AddImage(shadow, Ui("Shadow"), Color(1, 1, 1, 0.5f))->takesTouches = false;
    // On a screen taller than the slot's aspect the character still stands on her shadow.
    SceneObject* holder = Stretched("Layers", &_slot);
    // The fitter resizes this box, and a pivot on the bottom edge keeps the feet in place when
    // spare height is left above.
    holder->Rect().pivot = {0.5f, 0};
    auto* fitter = holder->AddComponent<KeepAspect>();
    fitter->aspectMode = AspectMode::FitInParent;
    fitter->aspectRatio = _aspect;
    for (const std::string& name : _layers) {
        SceneObject* o = Stretched(name, holder);
        // Starts without a sprite. LayerAtlasPresent gets this image as its canvas, and
        // hideWhenEmpty keeps a layer with nothing chosen from showing as a plain rectangle.
        Image* img = AddImage(o, nullptr);
        img->preserveAspect = true;
        img->takesTouches = false;
        img->hideWhenEmpty = true;
        auto* layer = o->AddComponent<LayerAtlasPresent>();
        layer->canvas = img;
        layer->cache = true;  // the next visit slides without reading the libraries again
    }
}

LayerAtlasLoaderPresent* Build(SceneObject* _host, SceneObject* _parent, SceneObject* _panelRoot,
                               const Layout& _layout) {
    auto* carousel = _host->AddComponent<LayerAtlasLoaderPresent>();
    carousel->slideTime = _layout.slideTime;
    carousel->edgeDistanceCenter = _layout.edgeDistanceCenter;
    carousel->edgeDistanceOnSlide = _layout.edgeDistanceOnSlide;
    carousel->centerAnchoredPosition = _layout.centerAnchoredPosition;
    carousel->sidesAnchoredPosition = _layout.sidesAnchoredPosition;

    SceneObject* area =
        Stretched("Carousel", _parent, _layout.left, _layout.bottom, _layout.right, _layout.top);
    // Touches on the area swipe; the side slots hang outside it and are cut off at its edges.
    AddImage(area, nullptr, Color(1, 1, 1, 0.001f));
    area->AddComponent<RectMask>();
    std::vector<std::string> layers;
    float aspect = 0.5f;
    try {
        const ContentCatalog& catalog = ContentCatalog::Current();
        layers = SlotLayerNames(catalog, _layout.finishedCharacters);
        if (catalog.canvasSize.x > 0 && catalog.canvasSize.y > 0)
            aspect = catalog.canvasSize.x / catalog.canvasSize.y;
    } catch (const CatalogError& e) {
        Log::Error(std::string(Area) + e.what() + "; the slots stay empty");
    }
    SceneObject* slots[3] = {};
    const char* names[3] = {"Slot Left", "Slot Centre", "Slot Right"};
    for (int i = 0; i < 3; ++i) {
        slots[i] = Node("", area);
        BuildSlot(*slots[i], layers, names[i], _layout.slotWidth, aspect);
    }
    // The component gets the slots twice: as characters 1 to 3 and by their starting roles left,
    // centre and right.
    carousel->character1 = slots[0];
    carousel->character2 = slots[1];
    carousel->character3 = slots[2];
    carousel->SetCharacterLeft(slots[0]);
    carousel->SetCharacterCenter(slots[1]);
    carousel->SetCharacterRight(slots[2]);

    // The controls have the area's margins but are its sibling, so the area's mask does not cut
    // them. The name plate needs this: with plateY at -40 its centre lies below the bottom edge.
    SceneObject* controls =
        Stretched("Carousel Controls", _parent, _layout.left, _layout.bottom, _layout.right, _layout.top);
    Button* previous = IconButton(controls, "Previous", "Button Left", {0, 0.5f}, {100, 0}, 150);
    Button* next = IconButton(controls, "Next", "Button Right", {1, 0.5f}, {-100, 0}, 150);
    AddLoadingState(previous);
    AddLoadingState(next);
    carousel->left = previous;
    carousel->right = next;
    carousel->deleteButton = IconButton(controls, "Delete", "Button Delete", {1, 0}, {-100, 70}, 140);
    auto* swipe = area->AddComponent<CarouselSwipe>();
    swipe->previous = previous;
    swipe->next = next;

    SceneObject* plate =
        Placed("Name Plate", controls, {0.5f, 0}, {0, _layout.plateY}, {_layout.plateWidth, 130});
    AddImage(plate, Ui("Name Plate"), Color::White(), true)->takesTouches = false;
    plate->AddComponent<RectMask>();  // a name that cannot shrink enough is cut at the ribbon
    SceneObject* label = Stretched("Name", plate, 90, 24, 90, 14);
    AddText(label, "", 54, Cream);
    carousel->nameLabel = label->AddComponent<NameLabel>();
    plate->SetActive(false);

    carousel->deletePanel = BuildDeletePanel(_panelRoot, *carousel);
    return carousel;
}
}  // namespace CharacterCarousel
