#pragma once
// Base of everything the interface draws. The traversal (UI::BuildDrawList) calls Populate on every
// active, enabled graphic in hierarchy order; pointer input hits those with takesTouches set.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/DrawList.h"

class Drawable : public Component {
  public:
    Color color = Color::White();
    bool takesTouches = true;  // false lets touches through to what lies below
    // Set by a selectable control to show its state (pressed, disabled); multiplies `color` when drawn,
    // so game code that sets `color` never fights the control.
    Color stateTint = Color::White();

    Color DrawColor() const { return color * stateTint; }

    // Adds this graphic's commands to _list (screen pixels).
    virtual void Populate(DrawList& _list) { (void)_list; }
    // True when the screen point _screen lies on this graphic (its rectangle by default).
    virtual bool HitTest(Vec2 _screen) const;

    // The four screen corners of a rectangle in this object's local space, in DrawList order.
    void LocalCorners(::Rect _local, Vec2 (&_out)[4]) const;

  protected:
    // Anything on screen can be touched: make sure touches are routed.
    void Awake() override;
};
