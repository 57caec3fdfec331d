/*
 * Gives graphics their default touch and geometry behaviour: waking installs pointer input, and
 * hits are tested against the layout rectangle.
 */
#include "platform/ui/Drawable.h"

#include "platform/core/LayoutRect.h"
#include "platform/ui/PointerInput.h"

void Drawable::Awake() {
    PointerInput::Install();
}

bool Drawable::HitTest(Vec2 _screen) const {
    return Rect().ContainsScreenPoint(_screen);
}

void Drawable::LocalCorners(::Rect _local, Vec2 (&_out)[4]) const {
    const Affine2 m = Rect().LocalToWorld();
    // Each corner is transformed on its own, so a rotated rectangle keeps its shape.
    _out[0] = m.Apply(_local.Min());
    _out[1] = m.Apply({_local.x + _local.width, _local.y});
    _out[2] = m.Apply(_local.Max());
    _out[3] = m.Apply({_local.x, _local.y + _local.height});
}
