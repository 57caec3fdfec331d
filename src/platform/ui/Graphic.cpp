/*
 * Gives graphics their default touch and geometry behaviour: waking installs the event system, and
 * hits are tested against the layout rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/LayoutRect.h"
#include "platform/ui/EventSystem.h"

void Graphic::Awake() {
    EventSystem::Install();
}

bool Graphic::HitTest(Vec2 _screen) const {
    return Rect().ContainsScreenPoint(_screen);
}

void Graphic::LocalCorners(::Rect _local, Vec2 (&_out)[4]) const {
    // The full transform is applied to each corner, so rotation carries through.
    const Affine2 m = Rect().LocalToWorld();
    _out[0] = m.Apply(_local.Min());
    _out[1] = m.Apply({_local.x + _local.width, _local.y});
    _out[2] = m.Apply(_local.Max());
    _out[3] = m.Apply({_local.x, _local.y + _local.height});
}
