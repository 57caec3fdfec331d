#pragma once
// Arranges the active children of its object in sibling order: a column (top to bottom), a row
// (left to right) or a grid of equal cells (rows from the top-left corner). With fitContent the
// object's own size along the flow follows its children, so a scroll view's content grows with
// its items. Children get top-left anchors and the size of their slot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class LayoutKind { Vertical, Horizontal, Grid };

class LayoutGroup : public Component {
  public:
    LayoutKind kind = LayoutKind::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 spacing{0, 0};
    // Vertical and horizontal: stretch children across the group (else they keep their size).
    bool expandCrossAxis = true;
    // Grid: the size of every cell, and the number of columns (0: as many as fit the width).
    Vec2 cellSize{100, 100};
    int columns = 0;
    bool fitContent = true;

    // Lays the children out now (also done every frame before drawing).
    void Apply();

  protected:
    void OnShown() override { Apply(); }
    void AfterUpdate() override { Apply(); }
};
