/*
 * Starts one endless tween; linear easing keeps the speed even, where a curve would show at each
 * restart.
 */
#include "game/scenes/LoaderBar.h"

#include "platform/tween/TweenShortcuts.h"

void LoaderBar::Awake() {
    if (SceneObject* b = bar.Get())
        Tweens::LocalMove(b->Rect(), {-128, 0, 0}, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
}
