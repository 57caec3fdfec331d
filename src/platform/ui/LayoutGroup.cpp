/*
 * Places the active children of an object one after another by rewriting their anchors, offsets
 * and sizes, then sizes the object itself from the length they used. Apply measures the group
 * first, walks the children from the padded top-left corner and writes its own extraSize last, if
 * fitContent is on.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"

namespace {
// Puts _child's rectangle at (left, top) measured from the parent's top-left corner, y down.
void PlaceInSlot(SceneObject* _child, float _left, float _top, Vec2 _size) {
    LayoutRect& r = _child->Rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.extraSize = _size;
    // The offset places the pivot, not the corner: left 10, top 20, size 100 by 40 and a centred
    // pivot give (60, -40).
    r.anchorOffset = {_left + r.pivot.x * _size.x, -_top - (1 - r.pivot.y) * _size.y};
}
}  // namespace

void LayoutGroup::Apply() {
    SceneObject* self = Owner();
    if (!self || !IsRunning()) return;
    // Inactive children and those about to be destroyed take no slot and leave no gap.
    std::vector<SceneObject*> items;
    for (const auto& c : self->Children())
        if (c->ActiveSelf() && !c->IsDestroyPending()) items.push_back(c.get());

    LayoutRect& own = Rect();
    const Vec2 size = own.Size();
    const float innerWidth = size.x - paddingLeft - paddingRight;
    const float innerHeight = size.y - paddingTop - paddingBottom;
    float needed = 0;  // along the flow

    switch (kind) {
        case LayoutKind::Vertical: {
            float top = paddingTop;
            for (size_t i = 0; i < items.size(); ++i) {
                const Vec2 s = items[i]->Rect().Size();
                const Vec2 slot{expandCrossAxis ? innerWidth : s.x, s.y};
                PlaceInSlot(items[i], paddingLeft, top, slot);
                // Spacing goes between children only. Two 50 high children with padding 5 and
                // spacing 10 end at 115, so 120 is needed.
                top += slot.y + (i + 1 < items.size() ? spacing.y : 0);
            }
            needed = top + paddingBottom;
            break;
        }
        case LayoutKind::Horizontal: {
            float left = paddingLeft;
            for (size_t i = 0; i < items.size(); ++i) {
                const Vec2 s = items[i]->Rect().Size();
                const Vec2 slot{s.x, expandCrossAxis ? innerHeight : s.y};
                PlaceInSlot(items[i], left, paddingTop, slot);
                left += slot.x + (i + 1 < items.size() ? spacing.x : 0);
            }
            needed = left + paddingRight;
            break;
        }
        case LayoutKind::Grid: {
            int cols = columns;
            if (cols <= 0) {
                // A row has one gap fewer than it has cells, hence the extra spacing: width 320
                // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps
                // rounding from losing a column that fits exactly.
                cols = cellSize.x + spacing.x > 0
                           ? static_cast<int>(
                                 std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x) + 1e-4f))
                           : 1;
                // A group narrower than one cell still gets a column, and the divisions below
                // never see zero.
                cols = std::max(1, cols);
            }
            for (size_t i = 0; i < items.size(); ++i) {
                const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
                PlaceInSlot(items[i], paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x),
                            paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
            }
            // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
            const int rows = items.empty() ? 0 : (static_cast<int>(items.size()) + cols - 1) / cols;
            needed = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                     static_cast<float>(std::max(0, rows - 1)) * spacing.y;
            break;
        }
    }
    if (!fitContent) return;
    const Vec2 parent = own.ParentSize();
    // Only the flow direction is resized; a grid grows in height. The span of the anchors is
    // subtracted because extraSize comes on top of it: 300 needed across a 500 span gives -200.
    if (kind == LayoutKind::Horizontal)
        own.extraSize.x = needed - (own.anchorMax.x - own.anchorMin.x) * parent.x;
    else
        own.extraSize.y = needed - (own.anchorMax.y - own.anchorMin.y) * parent.y;
}
