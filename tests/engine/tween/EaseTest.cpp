/*
 * Checks the numbers behind easing by calling EvaluateEase and AnimationCurve::Evaluate directly,
 * with no application or frames involved. A loop over the enum pins both ends of the eases, a
 * table of samples pins values in between, and the remaining tests cover the optional shape
 * parameter and curves built from keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum running without gaps from 0 to InOutFlash; an ease added after that one
    // would not be reached.
    for (int i = 0; i <= int(Ease::InOutFlash); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
        // The steepest start decides the tolerance: sqrt(2 * 1e-6) is about 0.0014, just under
        // 0.002.
        EXPECT_NEAR(EvaluateEase(e, 1e-6f), 0.0f, 2e-3);  // circ rises as sqrt(2t)
        EXPECT_NEAR(EvaluateEase(e, 1 - 1e-6f), 1.0f, 2e-3);
    }
}

struct Sample {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseValueTest, KnownValues) {
    const Sample& s = GetParam();
    // The expected values are rounded decimals, hence 1e-4. They follow from the formulas:
    // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625.
    EXPECT_NEAR(EvaluateEase(s.ease, s.t), s.expected, 1e-4) << EaseName(s.ease) << " at " << s.t;
}

INSTANTIATE_TEST_SUITE_P(
    Penner, EaseValueTest,
    ::testing::Values(Sample{Ease::Linear, 0.3f, 0.3f}, Sample{Ease::InQuad, 0.5f, 0.25f},
                      Sample{Ease::OutQuad, 0.5f, 0.75f}, Sample{Ease::InOutQuad, 0.25f, 0.125f},
                      Sample{Ease::InCubic, 0.5f, 0.125f}, Sample{Ease::OutCubic, 0.5f, 0.875f},
                      Sample{Ease::InOutCubic, 0.5f, 0.5f}, Sample{Ease::InQuart, 0.5f, 0.0625f},
                      Sample{Ease::OutQuint, 0.5f, 0.96875f}, Sample{Ease::InOutQuint, 0.25f, 0.015625f},
                      Sample{Ease::InSine, 0.5f, 0.292893f}, Sample{Ease::OutSine, 0.5f, 0.707107f},
                      Sample{Ease::InOutSine, 0.5f, 0.5f}, Sample{Ease::InExpo, 0.5f, 0.03125f},
                      Sample{Ease::OutExpo, 0.5f, 0.96875f}, Sample{Ease::InCirc, 0.5f, 0.133975f},
                      Sample{Ease::OutCirc, 0.5f, 0.866025f},
                      // Back dips below 0 (In) and overshoots 1 (Out) by ~10 %.
                      Sample{Ease::InBack, 0.5f, -0.0876975f}, Sample{Ease::OutBack, 0.5f, 1.0876975f},
                      Sample{Ease::InOutBack, 0.5f, 0.5f}, Sample{Ease::OutBounce, 0.5f, 0.765625f},
                      Sample{Ease::InBounce, 0.5f, 0.234375f}, Sample{Ease::InOutBounce, 0.5f, 0.5f},
                      Sample{Ease::OutElastic, 0.1f, 1.25f}, Sample{Ease::InOutElastic, 0.5f, 0.5f},
                      Sample{Ease::Flash, 1.0f / 6, 0.5f}, Sample{Ease::Flash, 0.5f, 0.5f}));

TEST(EaseTest, OvershootAndFlashCountParameters) {
    // OutBack with overshoot s is 1 + (s + 1)(t - 1)^3 + s(t - 1)^2. At 0.5, s = 3 gives 1 - 0.5 +
    // 0.75 = 1.25, above the default's 1.0877.
    EXPECT_LT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), 1.3f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), EvaluateEase(Ease::OutBack, 0.5f));
    // An even count is raised to odd so the flash still ends at the end value.
    EXPECT_EQ(EvaluateEase(Ease::Flash, 0.999f, 2) > 0.9f, true);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHoldsOutside) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
    // Outside the keys the nearest end value holds: 0 before the first key, 4 after the last.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 4);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // Flat tangents at both ends give 3t^2 - 2t^3, which is 0.028 at 0.1, well below the straight
    // line.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);
    AnimationCurve swing{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    // Added after the key at 1 although its time is 0.25, so the curve has to place it by time.
    swing.AddKey({0.25f, 0.5f, 4, 4});
    EXPECT_FLOAT_EQ(swing.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(swing.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(swing.Evaluate(0.75f), 0.5f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
}  // namespace Engine
