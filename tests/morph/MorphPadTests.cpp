#include "morph/MorphPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvelin::morph;

TEST (MorphPad, TriangleOfTheEditorWindow)
{
    const auto t = morphTriangleGeometry (875, 550);
    EXPECT_FLOAT_EQ (t.x1, 438.0f);
    EXPECT_FLOAT_EQ (t.y1, 219.0f);
    EXPECT_NEAR (t.x2, 524.6025f, 1e-3);
    EXPECT_NEAR (t.x3, 351.3975f, 1e-3);
    EXPECT_NEAR (t.y2, 369.0f, 1e-3);
    EXPECT_NEAR (t.y3, 369.0f, 1e-3);
    EXPECT_FLOAT_EQ (t.innerX1, 439.0f);
    EXPECT_FLOAT_EQ (t.innerY1, 236.0f);
    EXPECT_NEAR (t.innerX2, 509.6025f, 1e-3);
    EXPECT_NEAR (t.innerX3, 366.3975f, 1e-3);
    EXPECT_NEAR (t.innerY3, 361.0f, 1e-3);

    // The pad's corners map onto the inner triangle and back.
    const auto apex = padToPixel (t, 50, 0);
    EXPECT_EQ (apex.x, 438);
    EXPECT_EQ (apex.y, 236);
    const auto back = pixelToPad (t, t.innerX2, t.innerY2);
    EXPECT_NEAR (back.x, 100.0f, 1e-3);
    EXPECT_NEAR (back.y, 100.0f, 1e-3);
}

TEST (MorphPad, EveryPointOfTheTriangleCornersAndEdgesIncludedIsInside)
{
    // The angle test on the indicator's pixels rejected the apex (X 50, Y 0) and corner C
    // (X 0, Y 100), so a pad standing there never morphed.
    struct Case
    {
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        { 50, 0, true }, { 0, 100, true }, { 100, 100, true },   // corners
        { 25, 50, true }, { 75, 50, true }, { 50, 100, true },   // edges
        { 50, 50, true }, { 49.99, 0.02, true },                 // inside; on the edge's grid
        { 10, 50, false }, { 90, 50, false }, { 50, -1, false }, { 101, 100, false },
        { std::numeric_limits<double>::quiet_NaN(), 50, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (padInsideTriangle (c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST (MorphPad, PressStraightBelowTheApexIsOutsideWithoutDividingByZero)
{
    const auto t = morphTriangleGeometry (875, 550);
    EXPECT_FALSE (pressInsideTriangle (t, 438.0f, 232.0f));  // below the apex: x equals A's x
    EXPECT_FALSE (pressInsideTriangle (t, 438.0f, 300.0f));
    EXPECT_TRUE (pressInsideTriangle (t, 440.0f, 232.0f));   // A's inner wedge
    EXPECT_FALSE (pressInsideTriangle (t, 438.0f, 206.0f));  // above the apex
    EXPECT_TRUE (pressInsideTriangle (t, 400.0f, 350.0f));
    EXPECT_FALSE (pressInsideTriangle (t, 360.0f, 250.0f));
}

TEST (MorphPad, CorrectionPutsAPointOutsideOntoTheNearestEdge)
{
    EXPECT_DOUBLE_EQ (correctPadX (10, 50, false, 0).value, 25.0);
    EXPECT_DOUBLE_EQ (correctPadX (90, 50, false, 0).value, 75.0);
    EXPECT_DOUBLE_EQ (correctPadY (30, 20, false, 0).value, 40.0);
    EXPECT_DOUBLE_EQ (correctPadY (70, 20, false, 0).value, 40.0);
    // The apex row allows X = 50 only.
    EXPECT_DOUBLE_EQ (correctPadX (0, 0, false, 0).value, 50.0);
    EXPECT_DOUBLE_EQ (correctPadX (100, 0, false, 0).value, 50.0);
    // Inside, nothing moves.
    EXPECT_DOUBLE_EQ (correctPadX (40, 50, true, 7).value, 40.0);
    EXPECT_EQ (correctPadX (40, 50, true, 7).direction, 0);
}

TEST (MorphPad, BounceNearTheApexLandsInsideSoOneCorrectionSettles)
{
    // Near the apex the kick off one edge used to cross the other one, whose correction kicked
    // back across the first: the two handlers corrected each other for ever.
    for (double y = 0.0; y <= 100.0; y += 0.5)
        for (double x = -2.0; x <= 102.0; x += 0.5)
            for (unsigned random = 0; random < 12; ++random)
                for (bool bouncing : { false, true })
                {
                    const auto cx = correctPadX (x, y, bouncing, random);
                    ASSERT_TRUE (padInsideTriangle (cx.value, y, 0.0)) << "X " << x << " Y " << y << " r " << random;
                    const auto cy = correctPadY (x, y, bouncing, random);
                    const double clampedX = std::fmin (std::fmax (x, 0.0), 100.0);
                    ASSERT_TRUE (padInsideTriangle (clampedX, cy.value, 0.0)) << "X " << x << " Y " << y << " r " << random;
                    // Without the animation a corrected point is left where it is.
                    if (! bouncing)
                    {
                        ASSERT_EQ (correctPadX (cx.value, y, false, random).value, cx.value);
                    }
                }
}

TEST (MorphPad, BounceTurnsTheAnimationInward)
{
    const auto left = correctPadX (20, 50, true, 1);  // left edge at 25: kick 2 + 1
    EXPECT_DOUBLE_EQ (left.value, 28.0);
    EXPECT_EQ (left.direction, +1);
    const auto top = correctPadY (50, 101, true, 2);   // slider end: kick 1 + 2
    EXPECT_DOUBLE_EQ (top.value, 97.0);
    EXPECT_EQ (top.direction, -1);
}
