/*
 * Slides the strip through its anchors, so the distance follows the parent's width; with calm
 * motion on, no tween is made.
 */
#include "game/scenes/SceneLevelSelectClouds.h"
#include "game/effects/CalmMotion.h"

#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenShortcuts.h"

void SceneLevelSelectClouds::Awake() {
    rt = &Rect();
    if (CalmMotion::On()) return;  // the clouds stand still
    // Both anchors need the same time and easing to arrive and restart together.
    Tweens::AnchorMin(*rt, {1, 0}, loopTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    Tweens::AnchorMax(*rt, {1, 1}, loopTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}
