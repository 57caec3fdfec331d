#pragma once
// Routes the frame's touches (Input::Touches, handed over by the input hook) to the interface, at the input
// phase of the frame loop: a touch goes to the topmost graphic that captures touches under it (the last
// drawn), and from there to the nearest object handling each kind of event. Press and release on the same
// object is a click; a touch that moves beyond the drag threshold becomes a drag of the nearest draggable
// (scroll view, slider) and no longer clicks. Also keeps the selected control.
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

class SceneObject;
class ControlBase;

class PointerInput {
  public:
    // Distance a touch must move before it drags, in reference units.
    static constexpr float DragThreshold = 10;

    // Adds the frame hook once per process; controls call it when they wake.
    static void Install();
    // Handles this frame's touches (the hook calls it with Input::Touches()).
    static void Process(std::vector<Touch> _touches);
    // Forgets touches in progress and the selection (tests).
    static void Reset();

    static ControlBase* Selected();
    // Selects _control (null clears); the old control gets OnDeselect first.
    static void SetSelected(ControlBase* _control);
    // The touch goes on, but its release will not click (a long press that did something else).
    static void CancelClick(int _fingerId);
};
