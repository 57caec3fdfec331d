/*
 * Turns a drag into an arrow press when it covers at least minimumDistance of the screen width, by
 * default 80 pixels of 1000, and is at least as wide as high.
 */
#include "game/gallery/CarouselSwipe.h"

#include <cmath>

#include "platform/core/Screen.h"

void CarouselSwipe::OnEndDrag(const PointerEvent& _event) {
    const Vec2 moved = _event.position - _event.pressPosition;
    const float width = static_cast<float>(Screen::Width());
    if (width <= 0 || std::fabs(moved.x) < minimumDistance * width || std::fabs(moved.x) < std::fabs(moved.y))
        return;
    Button* b = (moved.x > 0 ? previous : next).Get();
    if (b && b->IsInteractable()) b->Invoke();
}
