#pragma once
// Walks the loaded scenes the way they are drawn: root canvases by sorting order, then depth-first
// in sibling order, skipping inactive objects, switched-off canvases and disabled graphics.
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
// Roots of all loaded scenes in drawing order.
std::vector<SceneObject*> RootsInDrawOrder();
}  // namespace UI
