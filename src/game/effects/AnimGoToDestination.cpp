/*
 * Waits startDelay seconds, then starts an endless linear move to the target's local position that
 * jumps back at each restart.
 */
#include "game/effects/AnimGoToDestination.h"
#include "game/effects/CalmMotion.h"

#include "platform/tween/TweenShortcuts.h"

void AnimGoToDestination::Awake() {
    if (CalmMotion::On()) return;  // stays where it was laid out
    Ref<AnimGoToDestination> self(this);
    pendingStart = Tweens::DelayedCall(startDelay, [self] {
        AnimGoToDestination* a = self.Get();
        // The object or its target may have gone during the delay.
        if (!a || !a->end) return;
        a->glide = Tweens::LocalMove(a->Rect(), a->end->Rect().LocalPosition(), a->duration)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Restart);
    });
}

void AnimGoToDestination::OnRemoved() {
    pendingStart.Kill(false);
}
