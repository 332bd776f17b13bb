// Which cell the pointer is over and how paint fills each cell of the vector map.

#include "Printers.h"
#include "patterns/VectorMapCells.h"

#include <gtest/gtest.h>

#include <limits>

namespace tp = tarvelin::patterns;
namespace colour = tp::mapColour;

TEST (VectorMapPointer, CellUnderThePointer)
{
    // From the cases, step columns are 10 pixels wide with x 277 to 286 as column 1, and beats
    // rows are 10 pixels high with y 100 to 109 as row 2; so (577, 400) lands on beats 32, steps
    // 31.
    struct Case { int x, y; std::optional<tp::MapCell> cell; };
    const Case cases[] {
        { 277, 100, tp::MapCell { 2, 1 } },
        { 286, 109, tp::MapCell { 2, 1 } },
        { 276, 100, std::nullopt },           // column 0 does not exist
        { 260, 100, std::nullopt },           // truncation toward zero: still column 0
        { 287, 100, std::nullopt },           // E(2,2): steps must stay below beats
        { 287, 110, tp::MapCell { 3, 2 } },
        { 577, 400, tp::MapCell { 32, 31 } },
        { 587, 400, std::nullopt },
        { 577, 410, std::nullopt },           // beats 33 is not drawn
        { 277, 99, std::nullopt },            // beats 1
        { 1, 100, std::nullopt },             // no pointer seen yet
        { std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::nullopt },
        { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::nullopt },
    };
    for (const auto& c : cases)
    {
        // Both coordinate extremes come back empty, so positions far outside the map give no cell
        // rather than a wrapped or overflowed index.
        const auto cell = tp::mapCellAt (c.x, c.y);
        ASSERT_EQ (cell.has_value(), c.cell.has_value()) << c.x << "," << c.y;
        if (cell.has_value())
        {
            EXPECT_TRUE (*cell == *c.cell) << c.x << "," << c.y;
        }
    }
}

TEST (VectorMapCells, EachCellTakesTheLastMarkThatApplies)
{
    // Cells of a hand-made map: (10,4) listed at 90 %, (10,6) in set A at 80 %, (10,7) in set B
    // at 100 %, (10,8) in both sets; base (12,5), playing (12,7), set A (14,3), set B (14,9).
    tp::VectorMap map;
    map.listed[10][4] = true;
    map.variance[10][4] = 90;
    // sets[0] is set A and sets[1] set B; member and variance are indexed by beats, then steps,
    // like listed.
    auto& a = map.sets[0];
    auto& b = map.sets[1];
    a.member[10][6] = a.member[10][8] = true;
    a.variance[10][6] = a.variance[10][8] = 80;
    b.member[10][7] = b.member[10][8] = true;
    b.variance[10][7] = b.variance[10][8] = 100;
    tp::MapVectors vectors;
    vectors.base = { 12, 5, 0, 0 };
    vectors.playing = { 12, 7, 1, 0 };
    vectors.setA = { 14, 3, 0, 0 };
    vectors.setB = { 14, 9, 0, 1 };

    using Fill = tp::MapCellLook::Fill;
    struct Case { const char* what; int view; bool lockA, lockB, flagsBoth; tp::MapCell cell; Fill fill; std::uint32_t colour; int percent; std::uint32_t frame; };
    // Ground alternates by cell: (10,3) takes the left colour and (10,5) the right; with both set
    // flags raised these become the panel and left colours. The base frame shows only in listing
    // views, and locked set vectors are framed only in view 5.
    const Case cases[] {
        { "left ground", 3, false, false, false, { 10, 3 }, Fill::plain, colour::groundLeft, 0, colour::none },
        { "right ground", 3, false, false, false, { 10, 5 }, Fill::plain, colour::groundRight, 0, colour::none },
        { "both flags: left shows the panel", 3, false, false, true, { 10, 3 }, Fill::plain, colour::panel, 0, colour::none },
        { "both flags: right", 3, false, false, true, { 10, 5 }, Fill::plain, colour::groundLeft, 0, colour::none },
        { "listed", 1, false, false, false, { 10, 4 }, Fill::withAlpha, colour::related, 90, colour::none },
        { "listing hidden in set views", 5, false, false, false, { 10, 4 }, Fill::plain, colour::groundLeft, 0, colour::none },
        { "no view selected", 0, false, false, false, { 10, 4 }, Fill::plain, colour::groundLeft, 0, colour::none },
        { "set A", 5, false, false, false, { 10, 6 }, Fill::withAlpha, colour::setA, 80, colour::none },
        { "set B", 9, false, false, false, { 10, 7 }, Fill::withAlpha, colour::setB, 100, colour::none },
        { "both sets, one toggle: red", 5, true, false, false, { 10, 8 }, Fill::withAlpha, colour::setA, 80, colour::none },
        { "sets hidden in listing views", 4, false, false, false, { 10, 6 }, Fill::plain, colour::groundRight, 0, colour::none },
        { "base", 2, false, false, false, { 12, 5 }, Fill::plain, colour::green, 0, colour::green },
        { "base unmarked in set views", 5, false, false, false, { 12, 5 }, Fill::plain, colour::groundLeft, 0, colour::none },
        { "playing, listing view", 3, false, false, false, { 12, 7 }, Fill::plain, colour::green, 0, colour::none },
        { "playing, no lock", 5, false, false, false, { 12, 7 }, Fill::plain, colour::red, 0, colour::none },
        { "playing, A locked", 11, true, false, false, { 12, 7 }, Fill::plain, colour::blue, 0, colour::none },
        { "playing, both locked", 16, true, true, false, { 12, 7 }, Fill::plain, colour::green, 0, colour::none },
        { "locked set A", 5, true, false, false, { 14, 3 }, Fill::plain, colour::red, 0, colour::red },
        { "unlocked set B", 5, true, false, false, { 14, 9 }, Fill::plain, colour::groundRight, 0, colour::none },
        { "locked set B", 5, true, true, false, { 14, 9 }, Fill::plain, colour::blue, 0, colour::blue },
        { "set frames only in view 5", 12, true, true, false, { 14, 3 }, Fill::plain, colour::groundLeft, 0, colour::none },
    };
    for (const auto& c : cases)
    {
        tp::SubsetsPageControls controls;
        controls.view = c.view;
        controls.lockA = c.lockA;
        controls.lockB = c.lockB;
        auto v = vectors;
        // flagsBoth raises the vectors' own lock flags, apart from the toggles in controls; among
        // these rows only the ground cases raise it.
        v.setALocked = v.setBLocked = c.flagsBoth;
        const auto look = tp::mapCellLook (map, v, controls, c.cell);
        EXPECT_EQ (look.fill, c.fill) << c.what;
        EXPECT_EQ (look.colour, c.colour) << c.what;
        // The alpha is checked only for alpha fills, since for plain fills the expected percent is
        // just a placeholder 0.
        if (c.fill == Fill::withAlpha)
        {
            EXPECT_EQ (look.alphaPercent, c.percent) << c.what;
        }
        EXPECT_EQ (look.frame, c.frame) << c.what;
    }

    // Both sets locked: red toward blue by the red share, at the mean of the two alphas.
    tp::SubsetsPageControls both;
    both.view = 5;
    both.lockA = both.lockB = true;
    // Each variance's share above 50 % is (80−50)/50 = 0.6 for red and (100−50)/50 = 1.0 for blue,
    // giving proportion 0.6/(0.6+1.0) = 0.375 and alpha (0.6+1.0)/2 = 0.8.
    const auto look = tp::mapCellLook (map, vectors, both, { 10, 8 });
    EXPECT_EQ (look.fill, Fill::blendedSets);
    EXPECT_EQ (look.redPercent, 80);
    EXPECT_EQ (look.bluePercent, 100);
    EXPECT_FLOAT_EQ (look.blendProportion, 0.6f / 1.6f);
    EXPECT_FLOAT_EQ (look.blendAlpha, 0.8f);

    // Variances no higher than 50 % leave no share to divide by.
    a.variance[10][8] = b.variance[10][8] = 50;
    // Both shares are 0 here, and the expected proportion is exactly 0.0, so an exact EXPECT_EQ is
    // used rather than a float comparison.
    EXPECT_EQ (tp::mapCellLook (map, vectors, both, { 10, 8 }).blendProportion, 0.0f);
}

TEST (VectorMapCells, HoverFrameFollowsTheViewAndTheLocks)
{
    struct Case { int view; bool lockA, lockB; std::uint32_t frame; };
    // Listing views frame the hover in green; view 5 uses red with only set A unlocked, blue with
    // only set B unlocked and green with both locked, matching the playing-cell colours; views 6,
    // 16 and 0 draw no hover frame.
    for (const auto& c : { Case { 1, true, true, colour::green }, Case { 4, false, false, colour::green },
                           Case { 5, false, true, colour::red }, Case { 5, true, false, colour::blue },
                           Case { 5, true, true, colour::green }, Case { 6, false, false, colour::none },
                           Case { 16, true, true, colour::none }, Case { 0, false, false, colour::none } })
    {
        tp::SubsetsPageControls controls;
        controls.view = c.view;
        controls.lockA = c.lockA;
        controls.lockB = c.lockB;
        EXPECT_EQ (tp::hoverFrameColour (controls), c.frame) << c.view;
    }
}
