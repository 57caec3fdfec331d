#pragma once
// Layout data of a scene object: anchors in the parent's rectangle, pivot, offsets, scale, rotation.
// A root object is laid out inside the canvas (Screen::CanvasSize, pivot at the bottom-left corner).
#include "platform/core/Math.h"

class SceneObject;

class LayoutRect {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorOffset{0, 0};
    Vec2 extraSize{100, 100};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{0, 0, 0};  // only z turns an interface element
    float localZ = 0;

    explicit LayoutRect(SceneObject* _owner) : owner(_owner) {}

    // Own rectangle in local space: the pivot is the origin.
    Rect GetRect() const;
    Vec2 Size() const;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;

    // Pivot position in the parent's local space (whose origin is the parent's pivot).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 _position);

    // Local space to screen pixels.
    Affine2 LocalToWorld() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 _position);
    Vec2 WorldToLocal(Vec2 _screen) const;
    bool ContainsScreenPoint(Vec2 _screen) const;
    // Screen-space bounding box of the rectangle.
    Rect WorldBounds() const;

    // Convenience for builders.
    void Stretch(float _left = 0, float _bottom = 0, float _right = 0, float _top = 0);
    void Place(Vec2 _anchor, Vec2 _position, Vec2 _size, Vec2 _pivot = {0.5f, 0.5f});

    SceneObject* Owner() const { return owner; }
    // The space of root objects (the canvas, origin at its bottom-left corner) to screen pixels.
    static Affine2 CanvasToWorld();

  private:
    SceneObject* owner;
};
