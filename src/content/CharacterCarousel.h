#pragma once
// The character carousel as the scenes that show saved characters build it: three slots of
// read-only layers (one per saved layer of the editing scenes), the arrows "Previous" and "Next",
// "Delete", the name plate "Name Plate" with its label "Name", and the hidden confirmation
// "Delete Confirmation" with "Yes", "No" and "Close".
#include <string>
#include <vector>

#include "platform/core/Math.h"

class ContentCatalog;
class LayerAtlasLoaderPresent;
class SceneObject;

namespace CharacterCarousel {
struct Layout {
    // The area the slots turn in: a stretched child of the parent with these margins.
    float left = 0, bottom = 300, right = 0, top = 230;
    float slotWidth = 700;
    float slideTime = 0.5f;
    float edgeDistanceCenter = -200;
    float edgeDistanceOnSlide = -400;
    Vec2 centerAnchoredPosition{0, 0};
    Vec2 sidesAnchoredPosition{0, 0};
    float plateY = -40;  // the name plate's centre above the area's bottom edge (below it: negative)
    float plateWidth = 640;
    // The photo room shows finished characters in their clothes; the level select only their looks.
    bool finishedCharacters = false;
};

// Builds the carousel under _parent and its confirmation under _panelRoot (drawn over the scene; the
// scene's interface root). The component goes on _host, the object that carries the scene's Test2,
// so the loading screen starts it. The scene adds its own buttons to buttonsToHide.
LayerAtlasLoaderPresent* Build(SceneObject* _host, SceneObject* _parent, SceneObject* _panelRoot,
                               const Layout& _layout = {});

// One slot: "Shadow" first, then "Layers" holding a read-only layer per saved layer, back to front,
// kept at the characters' canvas aspect (width / height) and standing on the slot's bottom.
void BuildSlot(SceneObject& _slot, const std::vector<std::string>& _layers, const std::string& _name,
               float _width, float _aspect = 0.5f);

// The layers a slot draws, back to front: every layer of the stack that shows (pickers do not), the
// clothes only for finished characters.
std::vector<std::string> SlotLayerNames(const ContentCatalog& _catalog, bool _finishedCharacters);
}  // namespace CharacterCarousel
