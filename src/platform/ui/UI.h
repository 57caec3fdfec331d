#pragma once
// Walks the loaded scenes the way they are drawn: root canvases by sorting order, then depth-first
// in sibling order, skipping inactive objects, switched-off canvases and disabled graphics.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/DrawList.h"

class Drawable;
class SceneObject;

namespace UI {
// The smallest area, in reference units each way, where a control takes a finger's touch.
constexpr float MinTouchSize = 126.f;
// Appends this frame's drawing to _list (cleared first).
void BuildDrawList(DrawList& _list);
// Graphics that capture touches under _screen, topmost (last drawn) first. Respects masks and
// canvas groups that do not block touches. A control's graphic smaller than MinTouchSize also
// counts near it, behind any control drawn right there.
std::vector<Drawable*> HitTestAll(Vec2 _screen);
Drawable* HitTestTop(Vec2 _screen);
// False when a canvas group above _object (or on it) is not interactable, or a canvas there is off.
bool GroupsAllowInteraction(const SceneObject* _object);
// What _object would draw once its canvas is switched on (a scene set up behind the loading screen)
// goes to the backend, whose textures for it are then made a slice a frame before the first frame
// that shows it. Objects switched off below it are left out.
void UploadAhead(const SceneObject* _object);
// The backend's side: takes the draw list of what is to come.
void SetAheadTaker(std::function<void(const DrawList&)> _taker);
// Roots of all loaded scenes in drawing order.
std::vector<SceneObject*> RootsInDrawOrder();
}  // namespace UI
