/*
 * After a delay, moves the panel's anchors and pivot to the vertical middle while its offset runs
 * to zero with a bounce; the four tweens share one duration, so they arrive together.
 */
#include "game/effects/RatePanelAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenShortcuts.h"

void RatePanelAnimation::Start() {
    Ref<RatePanelAnimation> self(this);
    pendingStart = Tweens::DelayedCall(delay, [self] {
        RatePanelAnimation* r = self.Get();
        if (!r) return;
        LayoutRect& rt = r->Rect();
        Tweens::AnchorMin(rt, {0, 0.5f}, r->time);
        Tweens::AnchorMax(rt, {1, 0.5f}, r->time);
        Tweens::PivotY(rt, 0.5f, r->time);
        Tweens::AnchorPosY(rt, 0, r->time).SetEase(Ease::OutBounce);
    });
}

void RatePanelAnimation::OnRemoved() {
    pendingStart.Kill(false);
}
