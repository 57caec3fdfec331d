/*
 * Works out where a rectangle lies on screen from its anchors, pivot and offsets and from the
 * rectangles above it. Nothing is cached: each query climbs the parents, so a parent's change
 * shows at once and deeper trees cost more. A root uses the canvas in place of a parent.
 */
#include "platform/core/LayoutRect.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"

Affine2 LayoutRect::CanvasToWorld() {
    const float s = Screen::ScaleFactor();
    return Affine2::TRS({0, 0}, 0, {s, s});
}

Vec2 LayoutRect::ParentSize() const {
    SceneObject* p = owner ? owner->Parent() : nullptr;
    return p ? p->Rect().Size() : Screen::CanvasSize();
}

Vec2 LayoutRect::ParentPivot() const {
    SceneObject* p = owner ? owner->Parent() : nullptr;
    return p ? p->Rect().pivot : Vec2{0, 0};
}

// Anchors 0 and 1 in a parent 400 wide with an extraSize of -20 give 380; equal anchors leave
// extraSize alone.
Vec2 LayoutRect::Size() const {
    const Vec2 ps = ParentSize();
    return (anchorMax - anchorMin).Scale(ps) + extraSize;
}

Rect LayoutRect::GetRect() const {
    const Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec3 LayoutRect::LocalPosition() const {
    // The reference point lies between the anchors at the pivot's fraction. With both anchors at
    // 1, a parent 400 wide and its pivot at 0.5, it is 200; an offset of -30 gives 170.
    const Vec2 anchorRef = (Vec2::Lerp(anchorMin, anchorMax, pivot) - ParentPivot()).Scale(ParentSize());
    const Vec2 p = anchorRef + anchorOffset;
    return {p.x, p.y, localZ};
}

// Inverts LocalPosition by changing only the offset, so the anchors still follow later changes of
// the parent's size.
void LayoutRect::SetLocalPosition(Vec3 _position) {
    const Vec2 anchorRef = (Vec2::Lerp(anchorMin, anchorMax, pivot) - ParentPivot()).Scale(ParentSize());
    anchorOffset = _position.XY() - anchorRef;
    localZ = _position.z;
}

Affine2 LayoutRect::LocalToWorld() const {
    SceneObject* p = owner ? owner->Parent() : nullptr;
    const Affine2 parentWorld = p ? p->Rect().LocalToWorld() : CanvasToWorld();
    return parentWorld * Affine2::TRS(LocalPosition().XY(), localEulerAngles.z, {localScale.x, localScale.y});
}

Vec3 LayoutRect::WorldPosition() const {
    const Vec2 w = LocalToWorld().Apply({0, 0});
    return {w.x, w.y, localZ};
}

void LayoutRect::SetWorldPosition(Vec3 _position) {
    SceneObject* p = owner ? owner->Parent() : nullptr;
    const Affine2 parentWorld = p ? p->Rect().LocalToWorld() : CanvasToWorld();
    const Vec2 local = parentWorld.Inverse().Apply(_position.XY());
    SetLocalPosition({local.x, local.y, _position.z});
}

Vec2 LayoutRect::WorldToLocal(Vec2 _screen) const {
    return LocalToWorld().Inverse().Apply(_screen);
}

bool LayoutRect::ContainsScreenPoint(Vec2 _screen) const {
    return GetRect().Contains(WorldToLocal(_screen));
}

Rect LayoutRect::WorldBounds() const {
    const Rect r = GetRect();
    const Affine2 m = LocalToWorld();
    // All four corners are needed, since rotation can make any of them the outermost.
    const Vec2 c[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                       m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Insets of 10 left and 30 right give width -40 and offset -10: in a parent 400 wide, the edges
// fall at 10 and 370.
void LayoutRect::Stretch(float _left, float _bottom, float _right, float _top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    extraSize = {-(_left + _right), -(_bottom + _top)};
    anchorOffset = {(_left - _right) / 2, (_bottom - _top) / 2};
}

void LayoutRect::Place(Vec2 _anchor, Vec2 _position, Vec2 _size, Vec2 _pivot) {
    anchorMin = anchorMax = _anchor;
    pivot = _pivot;
    anchorOffset = _position;
    extraSize = _size;
}
