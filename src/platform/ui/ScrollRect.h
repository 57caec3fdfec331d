#pragma once
// A scroll view: the player drags `content` inside `viewport` (this object by default). Positions are
// normalized 0..1 over the scrollable range: horizontal 0 = left edge shown, vertical 0 = bottom.
// The content stops at its edges (Clamped) or stretches past them and springs back (Elastic); after
// a drag it glides on and slows down (inertia). The viewport clips its children.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

class SceneObject;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
  public:
    Ref<SceneObject> content;
    Ref<SceneObject> viewport;  // empty: this object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    bool maskViewport = true;         // give the viewport a RectMask when it has none

    UIEvent<Vec2> onValueChanged;  // the new normalized position

    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float _value) { SetNormalizedPosition(0, _value); }
    void SetVerticalNormalizedPosition(float _value) { SetNormalizedPosition(1, _value); }
    void SetNormalizedPosition(int _axis, float _value);
    // A tween of the vertical normalized position towards _to; it ends quietly with this view.
    Tween TweenVerticalPosition(float _to, float _duration);
    // Whether the content is larger than the view along _axis (0 across, 1 down), so there is
    // something to scroll to.
    bool HidesContent(int _axis) const;

    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 _velocity) { velocity = _velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    // Content and viewport rectangles in the viewport's local space.
    ::Rect ContentBounds() const;
    ::Rect ViewBounds() const;

    void OnDragMayStart(const PointerEvent& _event) override;
    void OnBeginDrag(const PointerEvent& _event) override;
    void OnDrag(const PointerEvent& _event) override;
    void OnEndDrag(const PointerEvent& _event) override;

  protected:
    void Awake() override;
    void AfterUpdate() override;

  private:
    SceneObject* View() const;
    // How far the content must move (in viewport units) to sit inside its limits after moving by _delta.
    Vec2 CalculateOffset(Vec2 _delta) const;
    void SetContentPosition(Vec2 _anchored);
    Vec2 PointerInContentParent(Vec2 _screen) const;
    void NotifyIfMoved();

    bool dragging = false;
    Vec2 velocity;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 previousContentPosition;
    ::Rect lastContentBounds;
    ::Rect lastViewBounds;
    bool haveLast = false;
};
