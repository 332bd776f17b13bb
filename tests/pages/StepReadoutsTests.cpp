/*
 * Tests the pure helpers behind the step pages: whole-number rounding, note and octave texts, path
 * captions, percentages, pitch-window membership and the highlight state of each step column. Each
 * test calls the helpers directly with small case tables, with no editor or processor involved.
 * The column helpers take a step count, kill and mute flags indexed by step, and the published
 * playing value, which lies one above the column it lights.
 */
#include "patterns/StepHighlight.h"
#include "patterns/StepReadouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvelin::patterns;

TEST (StepReadouts, WholeNumbersRoundHalvesAwayFromZeroOrDropTheFraction)
{
    struct Case { double v; int nearest, truncated; };
    // Halves go away from zero for the nearest whole (7.5 to 8, -2.5 to -3), while the truncated
    // value drops the fraction toward zero (-1.7 to -1).
    for (auto c : { Case { 7.6, 8, 7 }, Case { 7.5, 8, 7 }, Case { -2.5, -3, -2 }, Case { -1.7, -2, -1 },
                    Case { 63.6, 64, 63 }, Case { 2999.5, 3000, 2999 }, Case { 99.9, 100, 99 } })
    {
        EXPECT_EQ (nearestWhole (c.v), c.nearest) << c.v;
        EXPECT_EQ (wholeToward0 (c.v), c.truncated) << c.v;
    }
    // NaN, infinity and a value far beyond int range all read as 0 rather than overflowing.
    for (double bad : { std::nan (""), std::numeric_limits<double>::infinity(), 1.0e12 })
    {
        EXPECT_EQ (nearestWhole (bad), 0);
        EXPECT_EQ (wholeToward0 (bad), 0);
    }
}

TEST (StepReadouts, NotesPathsAndPercentagesReadAsThePageShowsThem)
{
    struct Note { int note; bool numbers; const char* name; const char* octave; };
    // Note 60 is C in octave 5, so 0 is C 0 and 127 is G 10; with numbers on, the name is the note
    // number itself.
    for (auto n : { Note { 60, false, "C", "5" }, Note { 61, false, "C#", "5" }, Note { 56, false, "G#", "4" },
                    Note { 119, false, "B", "9" }, Note { 0, false, "C", "0" }, Note { 127, false, "G", "10" },
                    Note { 70, false, "Bb", "5" }, Note { 60, true, "60", "5" } })
    {
        EXPECT_EQ (NumberToNote (n.note, n.numbers), n.name) << n.note;
        EXPECT_EQ (octaveText (n.note), n.octave) << n.note;
    }

    struct Path { double value; const char* caption; };
    // A fractional value reads as its whole part (5.9 as 5); values outside 1 to 9 get an empty
    // caption.
    for (auto p : { Path { 1, "->" }, Path { 2, "<-" }, Path { 3, "< >" }, Path { 4, "<< >>" }, Path { 5, ">-><" },
                    Path { 5.9, ">-><" }, Path { 6, "<-<>" }, Path { 7, ">>-<" }, Path { 8, "<<->" }, Path { 9, "???" },
                    Path { 0, "" }, Path { 10, "" }, Path { -3, "" } })
        EXPECT_EQ (SequencerPathway (p.value), p.caption) << p.value;

    EXPECT_EQ (NumberToNumber_P (100), "100%");
    EXPECT_EQ (NumberToNumber_P (1), "1%");
}

TEST (StepReadouts, PitchWindowsIncludeBothEnds)
{
    struct Case { int listId, octaves; double pitch; bool inside; };
    // Both window ends count: list id 6 spans 60 to 72 for one octave and 60 to 84 for two, so
    // 84.5 is outside.
    for (auto c : { Case { 6, 1, 60, true }, Case { 6, 1, 72, true }, Case { 6, 1, 73, false }, Case { 6, 1, 59, false },
                    Case { 6, 2, 84, true }, Case { 6, 2, 84.5, false }, Case { 11, 1, 120, true }, Case { 11, 1, 127, true },
                    Case { 11, 2, 119, false }, Case { 1, 1, 0, true }, Case { 1, 2, 24, true } })
        EXPECT_EQ (pitchWindow (c.listId, c.octaves).contains (c.pitch), c.inside)
            << "list id " << c.listId << ", " << c.octaves << " octave(s), pitch " << c.pitch;
}

TEST (StepHighlight, ColumnsShowSequenceKillMuteAndThePlayingStep)
{
    using S = ColumnState;
    // Twenty-two entries let steps 1 to 21 index directly; entry 0 is unused.
    std::array<bool, 22> kill {}, mute {};
    kill[6] = true;
    mute[2] = true;
    mute[7] = true;

    // Eight steps, step 3 playing (published as 4).
    auto states = pitchColumnStates (8, kill, mute, 4.0f);
    const S expected[] = { S::normal, S::muted, S::playing, S::normal, S::normal, S::outside, S::muted, S::normal };
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ (states[(size_t) k], expected[k - 1]) << "column " << k;
    for (int k = 9; k <= 21; ++k)
        EXPECT_EQ (states[(size_t) k], S::outside) << "column " << k;

    struct Playing { float published; int column; S state; };
    // A published value lights the column one below it: 8 lights 7, and 2.9 still lands on 1.
    for (auto p : { Playing { 7.0f, 6, S::outside },     // killed: never lit
                    Playing { 8.0f, 7, S::playingMuted },
                    Playing { 12.0f, 11, S::playing },   // above the count, but the engine plays it
                    Playing { 22.0f, 21, S::playing },
                    Playing { 2.9f, 1, S::playing } })
    {
        EXPECT_EQ (playingPitchColumn (p.published), p.column);
        EXPECT_EQ (pitchColumnStates (8, kill, mute, p.published)[(size_t) p.column], p.state) << p.published;
    }
    // Column 0 means no column is playing.
    for (float nowhere : { 1.0f, 0.0f, 23.0f, -3.0f, std::nanf (""), 1.0e30f })
        EXPECT_EQ (playingPitchColumn (nowhere), 0) << nowhere;

    // A step count of 0 puts every column outside; above 21 keeps them all in.
    EXPECT_EQ (pitchColumnStates (0, {}, {}, 0.0f)[1], S::outside);
    EXPECT_EQ (pitchColumnStates (40, {}, {}, 0.0f)[21], S::normal);

    // Velocity columns take the whole part with no offset, 7.9 giving 7, and only 1 to 8 exist.
    for (float v : { 0.0f, 9.0f, -1.0f })
        EXPECT_EQ (playingVelocityColumn (v), 0) << v;
    EXPECT_EQ (playingVelocityColumn (7.9f), 7);
}
