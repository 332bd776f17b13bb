/*
 * Tests the rhythm pad helpers: finding the step cell under a pointer position and the bounds of a
 * cell, choosing how a cell looks from its loop, cell, remainder and pointer state, and toggling a
 * step in a drawn pattern together with its remainder.
 */
#include "patterns/RhythmPad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tarvelin::patterns;

TEST (RhythmPadCells, PointerFindsAStepOnlyInsideItsCellWhateverThePosition)
{
    // The int64 extremes check that coordinates far outside the pad, in any direction, still find
    // no step rather than landing on one.
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    struct Case { std::int64_t x, y; int step; };
    // The cases sit on both sides of cell edges: x 261 and 289 lie in step 0, while 260 and 290
    // lie on its border and find nothing, and 291 starts step 1; 739,440 is the last point inside
    // step 95.
    for (const auto c : { Case { 261, 316, 0 }, Case { 289, 335, 0 }, Case { 260, 320, -1 }, Case { 270, 315, -1 },
                          Case { 290, 320, -1 }, Case { 291, 320, 1 }, Case { 739, 440, 95 }, Case { 740, 440, -1 },
                          Case { 739, 441, -1 }, Case { 261, 337, 16 }, Case { 0, 0, -1 }, Case { -29, -20, -1 },
                          Case { lowest, 320, -1 }, Case { 300, highest, -1 }, Case { highest, lowest, -1 },
                          Case { lowest, lowest, -1 }, Case { highest, highest, -1 } })
    {
        const auto found = rhythmPadStepAt (c.x, c.y);
        // A missing step becomes -1 so it compares with the table's no-step entries.
        EXPECT_EQ (found.value_or (-1), c.step) << c.x << ", " << c.y;
    }
    const auto last = rhythmPadCellBounds (95);
    EXPECT_EQ (last.x, 710);
    EXPECT_EQ (last.y, 420);
    // Indices past either end are clamped: 1000 gives the x of step 95, and -4 gives 260.
    EXPECT_EQ (rhythmPadCellBounds (1000).x, last.x);
    EXPECT_EQ (rhythmPadCellBounds (-4).x, 260);
}

// Inside the loop the pointer outshines a left-over onset, which outshines a plain onset; beyond
// it a drawn step still shows, dimmed, and the pointer has no say.
TEST (RhythmPadCells, CellLookTakesPointerThenRemainderThenOnset)
{
    struct Case { bool inside; int cell, remainder; bool pointed; PadCellLook look; };
    // Any nonzero cell counts as drawn: 1 and 2 both show as an onset, and a -1 beyond the loop
    // still shows as drawn.
    for (const auto c : { Case { true, 0, 0, false, PadCellLook::rest }, Case { true, 1, 0, false, PadCellLook::onset },
                          Case { true, 2, 0, false, PadCellLook::onset }, Case { true, 1, 1, false, PadCellLook::uncovered },
                          Case { true, 1, 1, true, PadCellLook::pointedAt }, Case { false, 0, 0, true, PadCellLook::beyondLoop },
                          Case { false, -1, 1, true, PadCellLook::drawnBeyondLoop } })
        EXPECT_EQ (rhythmPadCellLook (c.inside, c.cell, c.remainder, c.pointed), c.look) << c.inside << c.cell << c.remainder << c.pointed;
    // The two beyond-loop looks must differ in colour, or a dimmed drawn step would look like an
    // empty one.
    EXPECT_NE (rhythmPadColour (PadCellLook::drawnBeyondLoop), rhythmPadColour (PadCellLook::beyondLoop));
}

TEST (RhythmPadCells, ToggleStaysInsideThePattern)
{
    DrawnPattern pattern {}, remainder {};
    // A cell value of 5 counts as on, so the first toggle turns it off, returns the new value 0
    // and also clears the step's remainder.
    pattern[7] = 5;
    remainder[7] = 1;
    EXPECT_EQ (togglePadStep (pattern, remainder, 7), 0);
    EXPECT_EQ (remainder[7], 0);
    EXPECT_EQ (togglePadStep (pattern, remainder, 7), 1);
    // Indices outside 0..95 return 0 and must touch no cell; the final comparison shows only step
    // 7 changed.
    for (const int outside : { -1, 96, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ (togglePadStep (pattern, remainder, outside), 0);
    DrawnPattern expected {};
    expected[7] = 1;
    EXPECT_EQ (pattern, expected);
}
