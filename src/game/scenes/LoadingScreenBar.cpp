/*
 * Moves the bar by real elapsed time and wraps its offset into one stripe period.
 */
#include "game/scenes/LoadingScreenBar.h"

#include <cmath>

#include "platform/core/Time.h"

void LoadingScreenBar::Update() {
    SceneObject* b = bar.Get();
    if (!b || period <= 0) return;
    float x = b->Rect().anchorOffset.x - speed * Time::RealDeltaTime();
    // Keeps the offset above -period and at most 0: with period 128, -130 becomes -2, and a
    // positive 5 becomes -123, which looks the same.
    x = std::fmod(x, period);
    b->Rect().anchorOffset.x = x > 0 ? x - period : x;
}
