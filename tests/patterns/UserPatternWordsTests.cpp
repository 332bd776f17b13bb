/*
 * Tests how a drawn user pattern, one cell per step, is packed into six integer words of 16 steps
 * each and unpacked again, how many words the master loop reaches, and which words the processor
 * receives once steps beyond the loop are left out.
 */
#include "patterns/LoopLength.h"
#include "patterns/UserPatternWords.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

using namespace tarvelin::patterns;

namespace
{
// Builds a pattern with the listed steps set to 1 and all others 0.
UserPatternCells drawn (std::initializer_list<int> onSteps)
{
    UserPatternCells cells {};
    for (int step : onSteps)
        cells[(size_t) step] = 1;
    return cells;
}
} // namespace

TEST (UserPatternWords, MasterLoopDecidesWhichWordsAreWritten)
{
    struct Case { int masterLoopId, words; };
    // Master loop ids 1 to 17 reach one word and 18 to 33 two, then one more word for each further
    // 16 ids, up to six from 82; id 0 reaches none.
    const Case cases[] = {
        { 0, 0 }, { 1, 1 }, { 2, 1 }, { 17, 1 }, { 18, 2 }, { 33, 2 }, { 34, 3 },
        { 50, 4 }, { 66, 5 }, { 81, 5 }, { 82, 6 }, { 97, 6 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (userPatternWordsReached (c.masterLoopId), c.words) << "master loop id " << c.masterLoopId;

    const auto words = packUserPattern (drawn ({ 0, 15, 16 }));
    // Step s goes to bit s mod 16 of word s / 16: steps 0 and 15 give 1 + 32768 = 32769, and step
    // 16 gives bit 0 of the second word.
    EXPECT_EQ (words, (UserPatternWords { 32769, 1, 0, 0, 0, 0 }));
}

TEST (UserPatternWords, UnpackReadsLargeAndNegativeWordsAsStored)
{
    struct Case { int word; UserPatternCells expected; };
    UserPatternCells everyStep {};
    for (int j = 0; j < 16; ++j)
        everyStep[(size_t) j] = 1;
    // A negative word, -1 included, reads as no steps at all.
    const Case cases[] = {
        { 5, drawn ({ 0, 2 }) },
        { 32768, drawn ({ 15 }) },
        { 65535, everyStep },
        { 65536 + 5, drawn ({ 0, 2, 15 }) },   // above 16 bits: bit 15 plus the low 15 bits
        { -1, drawn ({}) },
        { -32768, drawn ({}) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (unpackUserPattern ({ c.word, 0, 0, 0, 0, 0 }), c.expected) << "word " << c.word;
}

// A pattern read from a file can hold cells other than 0 and 1; summing cell x bit let a 2 set
// the next step's bit and a -1 clear bits of its neighbours.
TEST (UserPatternWords, CellsOtherThanZeroAndOneSetOnlyTheirOwnBit)
{
    UserPatternCells cells {};
    cells[0] = 2;
    cells[3] = -1;
    cells[15] = 7;
    cells[17] = 3;
    cells[95] = -5;
    // Any nonzero cell, negative or above 1, sets just its own bit, the same as a 1 there.
    EXPECT_EQ (packUserPattern (cells), packUserPattern (drawn ({ 0, 3, 15, 17, 95 })));
}

TEST (UserPatternWords, PackThenUnpackKeepsAnyDrawing)
{
    // The fixed seed makes every run draw the same 50 patterns, so a failing round can be repeated
    // by its number.
    std::mt19937 random (1234);
    std::bernoulli_distribution on (0.4);
    for (int round = 0; round < 50; ++round)
    {
        UserPatternCells cells {};
        for (auto& c : cells)
            c = on (random) ? 1 : 0;
        EXPECT_EQ (unpackUserPattern (packUserPattern (cells)), cells) << "round " << round;
    }
}

// The processor plays the drawn steps inside the loop only, while the drawing keeps every step.
TEST (UserPatternWords, ProcessorWordsLeaveOutStepsBeyondTheLoop)
{
    const auto cells = drawn ({ 0, 10, 20, 40, 95 });
    // loopSteps is 64-bit so that counts above the int range, such as 13483058160, can be passed.
    struct Case { std::int64_t loopSteps; UserPatternWords words; };
    // Only steps below loopSteps are kept: with 20 steps step 20 drops out, with 21 it becomes bit
    // 4 of the second word (20 - 16), and 0 steps leave every word empty.
    const Case cases[] = {
        { 16, { 1 | 1 << 10, 0, 0, 0, 0, 0 } },
        { 21, { 1 | 1 << 10, 1 << 4, 0, 0, 0, 0 } },
        { 20, { 1 | 1 << 10, 0, 0, 0, 0, 0 } },
        { 96, packUserPattern (cells) },
        { 13483058160LL, packUserPattern (cells) },
        { 0, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (userPatternWordsForLoop (cells, c.loopSteps), c.words) << c.loopSteps << " steps";

    // Matching the 21-step words means masterLoopSteps (22, 48) lies between 21 and 40, keeping
    // step 20 and dropping step 40.
    EXPECT_EQ (userPatternWordsForLoop (cells, masterLoopSteps (22, 48)), (UserPatternWords { 1 | 1 << 10, 1 << 4, 0, 0, 0, 0 }));
    // The cells are const, so filtering leaves the drawing whole, and it still round-trips with
    // all five steps.
    EXPECT_EQ (unpackUserPattern (packUserPattern (cells)), cells);
}
