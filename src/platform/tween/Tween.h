#pragma once
// Tween service (placeholder interface; the full service replaces this file).
namespace Tweens {
void Update(float _deltaTime, float _unscaledDeltaTime);
int KillAll(bool _complete = false);
void Reset();
}  // namespace Tweens
