/*
 * Checks the Euclidean rhythm builder against hand-worked patterns, writing each cell array as a
 * string of 0s and 1s so that a whole pattern compares in one expectation. Bjorklund builds the
 * plain rhythm stretched by a speed. makeEuclideanPattern takes an EuclideanSettings and also
 * applies offset, inversion and reversal. Both fill a caller-owned PatternCells from its start and
 * return how many cells they used.
 */
#include "patterns/EuclideanRhythm.h"

#include <gtest/gtest.h>

#include <string>

using tarvelin::patterns::Bjorklund;
using tarvelin::patterns::EuclideanSettings;
using tarvelin::patterns::makeEuclideanPattern;
using tarvelin::patterns::maxPatternCells;
using tarvelin::patterns::PatternCells;

namespace
{
// Only the first n cells are read, because cells past a pattern's returned count keep whatever
// they held before. Any nonzero cell prints as 1.
std::string cellsAsText (const PatternCells& cells, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += cells[(size_t) i] ? '1' : '0';
    return text;
}

// Starts from zeroed cells and writes out exactly as many as the builder reports, so a rhythm of
// length 8 at speed 2 gives a 16-character string.
std::string pattern (EuclideanSettings s)
{
    PatternCells cells {};
    const int n = makeEuclideanPattern (s, cells);
    return cellsAsText (cells, n);
}
} // namespace

TEST (EuclideanRhythm, WorkedExamplesGiveTheKnownRhythms)
{
    struct Case { int pulses, length, speed; const char* cells; };
    const Case cases[] = {
        { 3, 8, 1, "10010010" },
        { 5, 8, 1, "10110110" },
        { 4, 16, 1, "1000100010001000" },
        { 5, 13, 1, "1001010010100" },
        { 7, 12, 1, "101101011010" },
        { 1, 16, 1, "1000000000000000" },
        { 1, 2, 1, "10" },
        { 8, 8, 1, "11111111" },     // pulses equal to the length: every step
        { 12, 8, 1, "11111111" },    // more pulses than steps: still every step, no more
        { 3, 8, 2, "1000001000001000" },
        { 3, 4, 2, "10001010" },
    };
    for (const auto& c : cases)
    {
        PatternCells cells {};
        const int n = Bjorklund (c.pulses, c.length, c.speed, false, cells);
        // A speed stretches each step into that many cells, with the pulse on the group's first
        // cell. So 3 of 8 at speed 2 turns 10010010 into 1000001000001000, 16 cells.
        EXPECT_EQ (n, c.length * c.speed);
        EXPECT_EQ (cellsAsText (cells, n), c.cells) << c.pulses << " of " << c.length << " at speed " << c.speed;
    }
}

TEST (EuclideanRhythm, RotationInversionAndReversalActOnTheStretchedCells)
{
    // Settings are braced as length, pulses, speed, offset, inverted, reversed. An offset of 1
    // leaves the rhythm unrotated.
    struct Case { EuclideanSettings settings; const char* cells; };
    const Case cases[] = {
        { { 8, 3, 1, 3, false, false }, "10100100" },   // offset "2": two cells later
        { { 8, 3, 1, 1, false, true }, "01001001" },
        { { 8, 3, 1, 11, false, false }, "10100100" },  // offset beyond the rhythm wraps: 10 mod 8
        { { 4, 3, 2, 1, false, true }, "01010001" },    // reversal puts each pulse on its group's last cell
        { { 4, 3, 2, 1, true, false }, "00100000" },    // inversion never fills the stretch cells
        { { 4, 3, 2, 2, false, false }, "01000101" },   // the offset counts cells, not steps
        { { 16, 4, 1, 3, false, false }, "0010001000100010" },
        { { 16, 4, 2, 1, false, false }, "10000000100000001000000010000000" },
        { { 16, 4, 2, 1, false, true }, "00000001000000010000000100000001" },
        { { 16, 4, 2, 1, true, false }, "00101010001010100010101000101010" },
        { { 8, 8, 1, 1, true, false }, "00000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pattern (c.settings), c.cells)
            << c.settings.pulses << " of " << c.settings.length << " speed " << c.settings.speed
            << " offset " << c.settings.offset << (c.settings.inverted ? " inv" : "") << (c.settings.reversed ? " rev" : "");
}

TEST (EuclideanRhythm, EveryLengthAndPulseCountOfTheControlsHasExactlyItsPulses)
{
    // Covers every length from 2 to 34 with every pulse count up to that length. Each rhythm must
    // hold exactly its pulse count and begin on a pulse.
    for (int length = 2; length <= 34; ++length)
    {
        for (int pulses = 1; pulses <= length; ++pulses)
        {
            PatternCells cells {};
            const int n = Bjorklund (pulses, length, 1, false, cells);
            ASSERT_EQ (n, length);
            int ones = 0;
            for (int i = 0; i < n; ++i)
                ones += cells[(size_t) i];
            EXPECT_EQ (ones, pulses) << pulses << " of " << length;
            EXPECT_EQ (cells[0], 1) << pulses << " of " << length;
        }
    }
}

TEST (EuclideanRhythm, LongestPatternFits544CellsAndWritesNothingBeyondItsOwn)
{
    PatternCells cells {};
    // The sentinel 7 is neither 0 nor 1, so any cell the builder skips or fills with a stray value
    // shows up.
    cells.fill (7);
    const int n = makeEuclideanPattern ({ 34, 34, 16, 34, true, true }, cells);
    ASSERT_EQ (n, maxPatternCells);
    ASSERT_EQ (maxPatternCells, 544);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE (cells[(size_t) i] == 0 || cells[(size_t) i] == 1);

    // A shorter rhythm leaves the cells past its end as they were.
    cells.fill (7);
    ASSERT_EQ (makeEuclideanPattern ({ 8, 3, 2, 40, false, true }, cells), 16);
    for (int i = 16; i < maxPatternCells; ++i)
        ASSERT_EQ (cells[(size_t) i], 7) << i;

    int ones = 0;
    // Thirty-four of 34 at speed 16 fills every step, yet only the first cell of each 16-cell
    // group carries a pulse, so 544 cells hold exactly 34 ones.
    const int full = makeEuclideanPattern ({ 34, 34, 16, 1, false, false }, cells);
    for (int i = 0; i < full; ++i)
        ones += cells[(size_t) i];
    EXPECT_EQ (ones, 34);
}
