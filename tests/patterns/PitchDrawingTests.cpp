/*
 * Pins the mapping from pixel coordinates to pitch drawing: x picks a step column, y a pitch, and
 * a point draws only when both land inside. The tests feed edge pixels and int64 extremes and
 * expect an empty optional outside the drawing.
 */
#include "patterns/PitchDrawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tarvelin::patterns;

namespace
{
// Extreme coordinates that must map to no step and no pitch.
constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
constexpr auto highest = std::numeric_limits<std::int64_t>::max();
} // namespace

// Each step's column is 19 pixels wide, just inside its 20-pixel slider; the 16 pixels between
// two columns, the first slider's own left edge and everything past step 21 draw nothing.
TEST (PitchDrawing, ColumnsAreNineteenPixelsThirtyFiveApart)
{
    // Step n covers x from 76 + 35 x (n - 1) through 19 pixels on: step 12 starts at 461, step 21
    // spans 776 to 794.
    struct Case { std::int64_t x; int step; };
    for (const auto c : { Case { 76, 1 }, Case { 94, 1 }, Case { 75, -1 }, Case { 95, -1 }, Case { 110, -1 },
                          Case { 111, 2 }, Case { 129, 2 }, Case { 130, -1 }, Case { 461, 12 }, Case { 776, 21 },
                          Case { 794, 21 }, Case { 795, -1 }, Case { 811, -1 }, Case { 0, -1 }, Case { -35, -1 },
                          Case { lowest, -1 }, Case { highest, -1 }, Case { highest - 10, -1 } })
        EXPECT_EQ (pitchColumnAt (c.x).value_or (-1), c.step) << c.x;
}

// 200 pixels span the pitch range, top highest; the rows on the drawing's edges draw nothing.
TEST (PitchDrawing, HeightGivesThePitchInsideTheEdges)
{
    // The pitch is (311 - y) x 0.635: y 310 gives 0.635, y 112 gives 199 x 0.635 = 126.365, y 200
    // gives 111 x 0.635.
    struct Case { std::int64_t y; float pitch; };
    for (const auto c : { Case { 310, (float) 0.635 }, Case { 112, (float) 126.365 }, Case { 200, (float) (111 * 0.635) },
                          Case { 211, (float) 63.5 } })
    {
        const auto pitch = pitchAtHeight (c.y);
        ASSERT_TRUE (pitch.has_value()) << c.y;
        EXPECT_EQ (*pitch, c.pitch) << c.y;
    }
    // Truncated to int these are 70, 0 and 126.
    EXPECT_EQ ((int) *pitchAtHeight (200), 70);
    EXPECT_EQ ((int) *pitchAtHeight (310), 0);
    EXPECT_EQ ((int) *pitchAtHeight (112), 126);

    for (const std::int64_t y : { (std::int64_t) 111, (std::int64_t) 311, (std::int64_t) 0, (std::int64_t) 550, lowest, highest })
        EXPECT_FALSE (pitchAtHeight (y).has_value()) << y;
}

TEST (PitchDrawing, PointDrawsOnlyInsideAColumnAndTheHeight)
{
    // x 465 lies in step 12's column (461 to 479), and y 200 inside the height.
    const auto drawn = pitchDrawnAt (465, 200);
    ASSERT_TRUE (drawn.has_value());
    EXPECT_EQ (drawn->step, 12);
    EXPECT_EQ (drawn->pitch, *pitchAtHeight (200));

    struct Case { std::int64_t x, y; };
    for (const auto c : { Case { 465, 111 }, Case { 465, 311 }, Case { 100, 200 }, Case { lowest, lowest },
                          Case { highest, highest }, Case { lowest, 200 }, Case { 465, highest }, Case { highest, lowest } })
        EXPECT_FALSE (pitchDrawnAt (c.x, c.y).has_value()) << c.x << ", " << c.y;
}
