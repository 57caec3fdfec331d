/*
 * Places each active child below the last, measured down from the top edge, then sets the owner's
 * height; a nested column is arranged first because its height is needed here.
 */
#include "content/ItemColumn.h"

#include "platform/core/SceneObject.h"

void ItemColumn::Arrange() {
    SceneObject* o = Owner();
    float y = -padding;
    for (auto& child : o->Children()) {
        if (!child->ActiveSelf()) continue;
        LayoutRect& r = child->Rect();
        float h = itemHeight;
        if (auto* nested = child->GetComponent<ItemColumn>()) {
            nested->Arrange();
            h = r.extraSize.y;
            r.anchorMin = {0, 1};
            r.anchorMax = {1, 1};
            r.extraSize.x = 0;
        } else {
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.extraSize = {r.extraSize.x, itemHeight};
        }
        r.pivot = {0.5f, 1};
        r.anchorOffset = {0, y};
        y -= h + spacing;
    }
    // Takes back the gap after the last child and adds the bottom padding: two default items give
    // 448 - 16 + 16 = 448.
    const float height = -y - spacing + padding;
    o->Rect().extraSize.y = height > 0 ? height : 0;
}
