/*
 * Checks the easing curves, which map time to progress, in two ways: by properties such as exact
 * end points, clamping and mirror symmetry, and by known values at single points. The two tables
 * drive the property tests, so a new curve is covered by them once it is added there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Ease.h"

namespace {
const std::vector<Ease> AllEases = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

struct Family {
    Ease in, out, inOut;
};
// Linear is absent because it has no separate in, out and inOut forms.
const std::vector<Family> Families = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Exactly: a finished tween stands on its end value on every processor.
    for (Ease e : AllEases) {
        EXPECT_EQ(Eases::Evaluate(e, 0.f), 0.f) << Eases::Name(e);
        EXPECT_EQ(Eases::Evaluate(e, 1.f), 1.f) << Eases::Name(e);
        // Outside 0..1 the time is clamped.
        EXPECT_EQ(Eases::Evaluate(e, -0.5f), 0.f) << Eases::Name(e);
        EXPECT_EQ(Eases::Evaluate(e, 2.f), 1.f) << Eases::Name(e);
    }
}

TEST(Ease, OutBounceMatchesTheStandardCurve) {
    // Piecewise parabolas with n1 = 7.5625, d1 = 2.75, one value from each piece.
    const struct {
        // The pieces meet at 1/2.75, 2/2.75 and 2.5/2.75, about 0.364, 0.727 and 0.909. For t =
        // 0.5, in the second piece: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.015625 + 0.75 =
        // 0.765625.
        float t, expected;
    } cases[] = {{0.1f, 0.075625f},    {0.25f, 0.47265625f}, {0.5f, 0.765625f},
                 {0.75f, 0.97265625f}, {0.9f, 0.988125f},    {0.95f, 0.98453125f}};
    for (auto c : cases) EXPECT_NEAR(Eases::Evaluate(Ease::OutBounce, c.t), c.expected, 1e-5f) << c.t;
}

TEST(Ease, InMirrorsOutAndInOutMeetsAtHalf) {
    for (auto f : Families) {
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            EXPECT_NEAR(Eases::Evaluate(f.in, t), 1.f - Eases::Evaluate(f.out, 1.f - t), 1e-5f)
                << Eases::Name(f.in) << " at " << t;
        // The in half and the out half are joined here, so a gap between them would show.
        EXPECT_NEAR(Eases::Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << Eases::Name(f.inOut);
        // InOut is symmetric about the middle.
        for (float t : {0.1f, 0.3f})
            EXPECT_NEAR(Eases::Evaluate(f.inOut, t), 1.f - Eases::Evaluate(f.inOut, 1.f - t), 1e-5f)
                << Eases::Name(f.inOut) << " at " << t;
    }
}

TEST(Ease, KnownPointsOfTheOtherCurves) {
    const struct {
        Ease e;
        // Two of them worked out: OutSine at 1/3 is the sine of 30 degrees, 0.5; InOutBounce at
        // 0.25 is half of InBounce at 0.5, so (1 - 0.765625) / 2 = 0.1171875.
        float t, expected;
    } cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 1.f / 3.f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (auto c : cases) EXPECT_NEAR(Eases::Evaluate(c.e, c.t), c.expected, 1e-5f) << Eases::Name(c.e);
    // Back overshoots, Linear does not.
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.8f), 1.f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Linear, 0.3f), 0.3f);
}
