/*
 * Checks the blend curve that moves one value toward another. A drive over a divisor gives a
 * fraction t, and the worked cases put the result near a + (b − a)(3t² − 2t³), exactly a up to t
 * 0.01 and exactly b from t 0.99. Further tests fix how the divisor comes from the 2D flag and the
 * sensitivity, and show that unusable inputs leave the start value.
 */
#include "morph/BlendCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvelin::morph;

TEST (BlendCurve, WorkedCasesFollowTheSmoothCurve)
{
    struct Case { float a, b, drive, divisor, expected, tolerance; };
    // For example, 25/100 gives t 0.25 and 3(0.0625) − 2(0.015625) = 0.15625, so 15.625; 3 to 8 at
    // t 0.3 moves 5 × 0.216, giving 4.08.
    for (auto c : { Case { 0, 100, 0, 100, 0, 0 },
                    Case { 0, 100, 1, 100, 0, 0 },            // t 0.01: still at a
                    Case { 0, 100, 1.01f, 100, 0.0304f, 0.0005f },
                    Case { 0, 100, 25, 100, 15.625f, 0.0001f },
                    Case { 0, 100, 50, 100, 50, 0.0001f },
                    Case { 0, 100, 75, 100, 84.375f, 0.0001f },
                    Case { 0, 100, 98.99f, 100, 99.97f, 0.005f },
                    Case { 0, 100, 99, 100, 100, 0 },         // t 0.99: at b
                    Case { 3, 8, 30, 100, 4.08f, 0.0001f },
                    Case { 60, 72, 50, 100, 66, 0 },
                    Case { 0, 100, 100, 150, 74.074f, 0.001f }, // sensitivity 150 never reaches b
                    Case { 20, 80, 100, 150, 64.444f, 0.001f },
                    Case { 0, 100, 49.5f, 50, 100, 0 },       // sensitivity 50 reaches b at half way
                    Case { 100.5f, 100, 50, 100, 100.5f, 0 }, // only the whole difference travels
                    Case { 100.5f, 100, 98.9f, 100, 100.5f, 0 },
                    Case { 100.5f, 100, 99, 100, 100, 0 } })
    {
        SCOPED_TRACE (testing::Message() << c.a << " -> " << c.b << " drive " << c.drive << " / " << c.divisor);
        EXPECT_NEAR (blend (c.a, c.b, c.drive, c.divisor), c.expected, c.tolerance);
    }
}

TEST (BlendCurve, EqualValuesStayWhateverTheDrive)
{
    // Equal ends leave no difference to travel, so no drive may move the value.
    for (float drive : { 0.0f, 0.5f, 1.01f, 33.3f, 50.0f, 98.99f, 100.0f })
        EXPECT_EQ (blend (64.0f, 64.0f, drive, 100.0f), 64.0f);
}

TEST (BlendCurve, DivisorIsHundredWithMorph2DElseTheSensitivityWithinItsRange)
{
    EXPECT_EQ (blendDivisor (true, 150.0), 100.0f);
    EXPECT_EQ (blendDivisor (false, 150.0), 150.0f);
    EXPECT_EQ (blendDivisor (false, 73.0), 73.0f);
    // Without the 2D flag, the sensitivity is clamped to 50..150, and NaN falls back to 100.
    EXPECT_EQ (blendDivisor (false, 0.0), 50.0f);
    EXPECT_EQ (blendDivisor (false, 1e9), 150.0f);
    EXPECT_EQ (blendDivisor (false, std::nan ("")), 100.0f);
}

TEST (BlendCurve, ADriveOrDivisorThatIsNoPositiveNumberLeavesTheStart)
{
    const float nan = std::nanf ("");
    const float inf = INFINITY;
    struct Case { float drive, divisor; };
    // A NaN or infinite drive, and a zero, negative, NaN or infinite divisor, each return a, here
    // 10.
    for (auto c : { Case { nan, 100 }, Case { inf, 100 }, Case { 50, 0 }, Case { 50, -100 }, Case { 50, nan }, Case { 50, inf } })
    {
        const float v = blend (10.0f, 90.0f, c.drive, c.divisor);
        EXPECT_EQ (v, 10.0f) << c.drive << " / " << c.divisor;
    }
    // morphValue gives 0 for a NaN drive.
    EXPECT_EQ (morphValue (nan, 100.0f), 0.0f);
    EXPECT_EQ (morphValue (100.0f, 100.0f), 100.0f);
}
