#pragma once
// Shortcut tweens of layout values. Each sets the element's scene object as the tween's weak target,
// so the tween ends quietly when the object is destroyed. Start values are read when the tween starts.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

class LayoutRect;
class Object;

namespace Tweens {
Tween AnchorPos(LayoutRect& _rect, Vec2 _to, float _duration);
Tween AnchorPosX(LayoutRect& _rect, float _to, float _duration);
Tween AnchorPosY(LayoutRect& _rect, float _to, float _duration);
Tween AnchorMin(LayoutRect& _rect, Vec2 _to, float _duration);
Tween AnchorMax(LayoutRect& _rect, Vec2 _to, float _duration);
Tween PivotX(LayoutRect& _rect, float _to, float _duration);
Tween PivotY(LayoutRect& _rect, float _to, float _duration);
Tween ExtraSize(LayoutRect& _rect, Vec2 _to, float _duration);
Tween Scale(LayoutRect& _rect, Vec3 _to, float _duration);
Tween Scale(LayoutRect& _rect, float _to, float _duration);  // uniform
// Local position: the pivot's position in the parent's space (LayoutRect::LocalPosition).
Tween LocalMove(LayoutRect& _rect, Vec3 _to, float _duration);
Tween LocalMoveX(LayoutRect& _rect, float _to, float _duration);
// Turns local rotation z to _degrees the shortest way round (at most half a turn).
Tween LocalRotateZ(LayoutRect& _rect, float _degrees, float _duration);
// Any float of an object (alpha of an image, a scroll view's normalized position, ...), with that
// object as the weak target: the setter is never called once it is gone.
Tween Float(Object* _target, std::function<float()> _getter, std::function<void(float)> _setter, float _to,
            float _duration);
}  // namespace Tweens
