#pragma once
// Easing curves: pure functions from a tween's normalized time (0..1) to its progress.
// Unset means "the tween service's default ease" (Tweens::DefaultEase).

enum class Ease {
    Unset,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Eases {
// Progress at normalized time _t (clamped to 0..1); Unset evaluates as Linear here, the service
// resolves it to its default before calling. Every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease _ease, float _t);
const char* Name(Ease _ease);
}  // namespace Eases
