#pragma once
// What pointer input tells components about touches. A component receives an event when it sits
// on the object under the touch, or on the nearest ancestor that handles that kind of event.
#include "platform/core/Math.h"

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the touch began
    Vec2 delta;          // movement since the last event of this touch
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& _event) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& _event) = 0;
};
// Press and release on the same object, without the touch having become a drag.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& _event) = 0;
};
// Something that can be dragged (scroll views, sliders). OnDragMayStart comes at the
// press; the drag begins once the touch has moved beyond the threshold (or at once without one).
// Every component of the dragged object that is a DragHandler hears the drag (a paging helper next
// to a scroll view overrides only what it needs).
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDragMayStart(const PointerEvent& _event) { (void)_event; }
    virtual void OnBeginDrag(const PointerEvent& _event) { (void)_event; }
    virtual void OnDrag(const PointerEvent& _event) { (void)_event; }
    virtual void OnEndDrag(const PointerEvent& _event) { (void)_event; }
    virtual bool UsesDragThreshold() const { return true; }
};
