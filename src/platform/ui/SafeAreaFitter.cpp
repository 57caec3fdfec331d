/*
 * Converts the screen's safe rectangle into the parent's space and stretches its own rectangle
 * over it, so a parent's position and scale are cancelled out.
 */
#include "platform/ui/SafeAreaFitter.h"

#include <algorithm>

#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"

void SafeAreaFitter::Apply() {
    LayoutRect& r = Rect();
    SceneObject* parent = Owner()->Parent();
    // The safe rectangle in the parent's space, and the parent's own rectangle there.
    const Affine2 toParent = (parent ? parent->Rect().LocalToWorld() : LayoutRect::CanvasToWorld()).Inverse();
    const ::Rect safe = Screen::SafeRect();
    const Vec2 a = toParent.Apply(safe.Min()), b = toParent.Apply(safe.Max());
    // Sorted per axis, because the transform may swap the corners.
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 canvas = Screen::CanvasSize();
    const ::Rect own = parent ? parent->Rect().GetRect() : ::Rect{0, 0, canvas.x, canvas.y};
    const Vec2 offsetMin = lo - own.Min(), offsetMax = hi - own.Max();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.extraSize = offsetMax - offsetMin;
    // The offset moves the pivot: insets of 20 left and 10 right give an extra width of -30 and,
    // with a centred pivot, an offset of 20 - 15 = 5.
    r.anchorOffset = offsetMin + r.extraSize.Scale(r.pivot);
}
