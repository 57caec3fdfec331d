/*
 * Scrolls a view by a step: Update notes the position each frame, and Scroll tweens from it to a
 * clamped target.
 */
#include "game/editor/ButtonScroll.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

void ButtonScroll::Update() {
    if (scrollRect) current = scrollRect->VerticalNormalizedPosition();
}

void ButtonScroll::Scroll() {
    // From 0.9 with a value of 0.25 the target is 1, not 1.15.
    target = std::clamp(current + value, 0.f, 1.f);
    tween.Kill();
    if (!scrollRect) return;
    ScrollRect* view = scrollRect.Get();
    tween = view->TweenVerticalPosition(target, ScrollSeconds);
}
