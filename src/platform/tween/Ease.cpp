/*
 * Turns a tween's normalized time into progress along a chosen curve, and gives the curves
 * printable names. Evaluate settles both ends first, so the formulas only have to be right between
 * them. Progress may leave 0..1 on the way: the back and elastic curves overshoot, so callers must
 * not use it unclamped as an index or a fraction.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace {
constexpr float Pi = 3.14159265358979f;
// Sets how far the back curves overshoot: OutBack peaks at about 1.1 near t = 0.58.
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack, whose terms at t = 1 are BackC3 - BackC1, ends at 1.
constexpr float BackC3 = BackC1 + 1.f;
// The sine gets t * 10, so one swing lasts 0.3 of the tween; with ElasticC5 and t * 20 it lasts
// 0.225.
constexpr float ElasticC4 = 2.f * Pi / 3.f;
constexpr float ElasticC5 = 2.f * Pi / 4.5f;

float OutBounce(float _t) {
    // Four parabolas of equal steepness that meet at height 1. n1 is d1 squared, so the first
    // reaches 1 at t = 1 / d1. The second starts 0.5 / d1 before its lowest point, which adds 0.25
    // to its 0.75 and gives 1 again. Changing one number alone breaks the joins.
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (_t < 1.f / d1) return n1 * _t * _t;
    if (_t < 2.f / d1) {
        _t -= 1.5f / d1;
        return n1 * _t * _t + 0.75f;
    }
    if (_t < 2.5f / d1) {
        _t -= 2.25f / d1;
        return n1 * _t * _t + 0.9375f;
    }
    _t -= 2.625f / d1;
    return n1 * _t * _t + 0.984375f;
}
}  // namespace

namespace Eases {
float Evaluate(Ease _ease, float _t) {
    // The ends are exact: the formulas land on 0 and 1 only up to rounding, and a 32-bit x86 FPU
    // (extra bits in its registers) rounds differently.
    if (_t <= 0.f) return 0.f;
    if (_t >= 1.f) return 1.f;
    const float t = _t;
    switch (_ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The InOut curves play the In shape at half size, then its mirror image: 0.25 gives
            // 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InSine:
            return t >= 1.f ? 1.f : 1.f - std::cos(t * Pi / 2.f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.f);
        case Ease::InOutSine:
            return t >= 1.f ? 1.f : -(std::cos(Pi * t) - 1.f) / 2.f;
        case Ease::InBack:
            return BackC3 * t * t * t - BackC1 * t * t;
        case Ease::OutBack:
            return 1.f + BackC3 * std::pow(t - 1.f, 3.f) + BackC1 * std::pow(t - 1.f, 2.f);
        case Ease::InOutBack:
            // Both halves meet at 0.5: there the second one is (-1 + 2) / 2.
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((BackC2 + 1.f) * 2.f * t - BackC2)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((BackC2 + 1.f) * (t * 2.f - 2.f) + BackC2) + 2.f) /
                             2.f;
        case Ease::InElastic:
            if (t <= 0.f || t >= 1.f) return t;
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * ElasticC4);
        case Ease::OutElastic:
            if (t <= 0.f || t >= 1.f) return t;
            // The shift of 0.75 is a quarter swing, so the sine starts at -1 and cancels the added
            // 1: the curve leaves from 0.
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * ElasticC4) + 1.f;
        case Ease::InOutElastic:
            if (t <= 0.f || t >= 1.f) return t;
            return t < 0.5f
                       ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * ElasticC5)) / 2.f
                       : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * ElasticC5)) /
                                 2.f +
                             1.f;
        case Ease::InBounce:
            // The Out curve turned round in time and height, so the small bounces come first.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce curve over doubled time; at 0.5 the second gives (1 +
            // 0) / 2.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that is none of the enumerators, which then moves linearly.
    return t;
}

const char* Name(Ease _ease) {
    switch (_ease) {
        case Ease::Unset:
            return "Unset";
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    // Keeps the result a valid string for a value outside the enumeration. A new ease needs a case
    // here and in Evaluate.
    return "?";
}
}  // namespace Eases
