#pragma once
// A horizontal swipe over the carousel presses its arrows: to the right for the previous character,
// to the left for the next. Only arrows that can be pressed now are pressed.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

class CarouselSwipe : public Component, public DragHandler {
  public:
    Ref<Button> previous, next;
    float minimumDistance = 0.08f;  // of the screen width

    void OnEndDrag(const PointerEvent& _event) override;
};
