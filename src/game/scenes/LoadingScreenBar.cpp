#include "game/scenes/LoadingScreenBar.h"

#include <cmath>

#include "platform/core/Time.h"

void LoadingScreenBar::Update() {
    SceneObject* b = bar.Get();
    if (!b || period <= 0) return;
    float x = b->Rect().anchoredPosition.x - speed * Time::UnscaledDeltaTime();
    x = std::fmod(x, period);
    b->Rect().anchoredPosition.x = x > 0 ? x - period : x;
}
