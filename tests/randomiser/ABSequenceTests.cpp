/*
 * abSequenceTick maps a song step position to a slider value, a step indicator and a segment and
 * counter state; abSegmentLength and the live colour helpers are tested alongside it. Each tick
 * takes the previous state and returns the next, which the tests feed back in order. The tables
 * show the result depends on the position alone, so jumps, negative positions and 64-bit sizes are
 * checked as well. When no segment length can be formed, the tick holds and returns the state it
 * was given.
 */
#include "morph/ABSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvelin::morph;

namespace
{
// Length 2 means two targets and so one segment from 0 to 100; timer 16 with multiplier 1 makes it
// 16 steps, each adding 100 / 16 = 6.25.
ABSequenceSettings twoTargets (bool loops)
{
    ABSequenceSettings s;
    s.length = 2;
    s.targets = { 0, 100, 0, 0, 0, 0, 0 };
    s.timerId = 16;
    s.multiplyId = 1;
    s.loops = loops;
    return s;
}
} // namespace

TEST (ABSequence, SliderGlidesThroughASegmentAndLoopsBack)
{
    ABSequenceState state;
    for (int p = 0; p <= 16; ++p)
    {
        const auto t = abSequenceTick (twoTargets (true), p, 1, state);
        ASSERT_FALSE (t.holds);
        state = t.state;
        // Position p is counter p % 16 + 1: p = 0 gives 6.25, p = 15 gives 100, and p = 16 wraps
        // to step 1 because the sequence loops.
        const int step = p % 16 + 1;
        EXPECT_FLOAT_EQ (t.abValue, 6.25f * (float) step) << "song step " << p;
        EXPECT_EQ (t.indicator, step);
    }
}

TEST (ABSequence, OneShotSequenceStopsOnItsLastTarget)
{
    ABSequenceState state;
    for (int p = 0; p <= 40; ++p)
    {
        const auto t = abSequenceTick (twoTargets (false), p, 1, state);
        state = t.state;
        // The one-shot run reaches 100 at p = 15, its last step, and reports ended from p = 16 on,
        // while value and indicator stay there.
        EXPECT_EQ (t.ended, p >= 16);
        if (p >= 15)
        {
            EXPECT_FLOAT_EQ (t.abValue, 100.0f);
            EXPECT_EQ (t.indicator, 16.0) << "the indicator's maximum";
        }
    }
    EXPECT_EQ (state.segment, 1) << "the live colouring reads the segment count";
    EXPECT_EQ (state.counter, 16) << "the counter keeps its last value";
}

TEST (ABSequence, PositionsThroughSeveralSegmentsAndAJump)
{
    ABSequenceSettings s;
    s.length = 4;                                  // three segments of 4 steps
    s.targets = { 0, 100, 40, 80, 0, 0, 0 };
    s.timerId = 2;
    s.multiplyId = 2;
    s.jumps[1] = true;                             // segment 1 holds target 1

    struct Expect { std::int64_t p; int segment; std::int64_t counter; float ab; double indicator; };
    // p maps to p mod 12 for three segments of 4, giving segment = that / 4, counter = remainder +
    // 1 and indicator = segment * 4 + counter. For 122, mod 12 is 2, giving segment 0, counter 3
    // and 100 * 3/4 = 75. For -1 the wrap gives 11, the last step. Segment 2 glides from 40 to 80,
    // so counter 1 is 50.
    const Expect table[] = {
        { 0, 0, 1, 25, 1 },   { 3, 0, 4, 100, 4 },
        { 4, 1, 1, 100, 5 },  { 7, 1, 4, 100, 8 },
        { 8, 2, 1, 50, 9 },   { 11, 2, 4, 80, 12 },
        { 12, 0, 1, 25, 1 },  // loops to the start
        { 122, 0, 3, 75, 3 }, // a jump forward
        { 9, 2, 2, 60, 10 },  // and back: the same position plays the same value
        { -1, 2, 4, 80, 12 }, // before the song's start: the last step of the last segment
        { -13, 2, 4, 80, 12 },
    };
    ABSequenceState state;
    for (const auto& e : table)
    {
        SCOPED_TRACE (testing::Message() << "song step " << e.p);
        const auto t = abSequenceTick (s, e.p, 1, state);
        ASSERT_FALSE (t.holds);
        state = t.state;
        EXPECT_EQ (t.state.segment, e.segment);
        EXPECT_EQ (t.state.counter, e.counter);
        EXPECT_FLOAT_EQ (t.abValue, e.ab);
        EXPECT_EQ (t.indicator, e.indicator);
    }

    // A one-shot sequence waits at its first step before the song's start.
    s.loops = false;
    // A default state is passed, showing the result needs no earlier ticks.
    const auto early = abSequenceTick (s, -5, 1, {});
    EXPECT_EQ (early.state.segment, 0);
    EXPECT_EQ (early.state.counter, 1);
    EXPECT_FLOAT_EQ (early.abValue, 25.0f);
}

TEST (ABSequence, NoSegmentLengthOrNoSegmentHoldsInsteadOfDividingByZero)
{
    struct Case { const char* what; double length; int timerId; int multiplyId; std::int64_t loopLength; };
    // Each case leaves no usable segment: the loop halved to 0 steps, a timer or multiplier id of
    // 0 or past the list, or a length below 2 or NaN, giving no second target.
    const Case cases[] = {
        { "LCM/2 of a one-step loop", 3, 98, 1, 1 },
        { "no multiplier selected", 3, 16, 0, 8 },
        { "no timer selected", 3, 0, 2, 8 },
        { "a timer id past the list", 3, 99, 2, 8 },
        { "length slider at 1", 1, 16, 1, 8 },
        { "length slider at 0", 0, 16, 1, 8 },
        { "length not a number", std::numeric_limits<double>::quiet_NaN(), 16, 1, 8 },
    };
    // A state other than the default, so handing it back cannot be confused with a reset.
    const ABSequenceState before { 1, 3 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ABSequenceSettings s;
        s.length = c.length;
        s.timerId = c.timerId;
        s.multiplyId = c.multiplyId;
        for (bool loops : { true, false })
        {
            s.loops = loops;
            for (std::int64_t p : { 0, 5, 1000, -7 })
            {
                const auto t = abSequenceTick (s, p, c.loopLength, before);
                EXPECT_TRUE (t.holds);
                EXPECT_EQ (t.state.segment, before.segment);
                EXPECT_EQ (t.state.counter, before.counter);
            }
        }
    }
}

TEST (ABSequence, SegmentLengthFollowsTheLoopLengthIn64Bits)
{
    // Timer 16 times multiplier 3 is 48 steps. Timer 97 takes the loop length times the
    // multiplier, so 3e9 * 21 = 63e9. Timer 98 takes half the loop with the remainder dropped, 13
    // / 2 = 6. A product past the int64 maximum saturates instead of wrapping.
    EXPECT_EQ (abSegmentLength (16, 3, 1), 48);
    EXPECT_EQ (abSegmentLength (97, 1, 12), 12);
    EXPECT_EQ (abSegmentLength (98, 1, 13), 6) << "half the loop, remainder dropped";
    EXPECT_EQ (abSegmentLength (97, 21, 3'000'000'000), 63'000'000'000);
    EXPECT_EQ (abSegmentLength (97, 21, std::numeric_limits<std::int64_t>::max() / 4),
               std::numeric_limits<std::int64_t>::max()) << "saturates";

    // A loop length beyond 2^32: the segment and the step inside it are exact.
    ABSequenceSettings s;
    s.length = 3;
    s.targets = { 0, 100, 0, 0, 0, 0, 0 };
    s.timerId = 97;
    s.multiplyId = 1;
    const std::int64_t loop = 5'000'000'000;
    // The segment is 5e9 steps, so 6.25e9 lands in segment 1 at counter 1.25e9 + 1, a quarter of
    // the way from 100 back to 0, which gives 75; the indicator is 5e9 + 1.25e9 + 1.
    const auto t = abSequenceTick (s, loop + 1'250'000'000, loop, {});
    EXPECT_EQ (t.state.segment, 1);
    EXPECT_EQ (t.state.counter, 1'250'000'001);
    EXPECT_NEAR (t.abValue, 75.0f, 0.01f);
    EXPECT_EQ (t.indicator, 6'250'000'001.0);

    // Sizes that pass the 64-bit range stay inside the indicator's range.
    s.multiplyId = 21;
    s.length = 7;
    for (bool loops : { true, false })
    {
        s.loops = loops;
        // Here the segment length saturates at the int64 maximum, yet the segment must stay in 0
        // to 6 for seven targets and the value and indicator in range.
        const auto huge = abSequenceTick (s, std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::max() / 2, {});
        ASSERT_FALSE (huge.holds);
        EXPECT_GE (huge.state.segment, 0);
        EXPECT_LE (huge.state.segment, 6);
        EXPECT_TRUE (std::isfinite (huge.indicator));
        EXPECT_GE (huge.indicator, 0.0);
        EXPECT_GE (huge.abValue, 0.0f);
        EXPECT_LE (huge.abValue, 100.0f);
    }
}

TEST (ABSequence, LiveColoursMarkThePlayingTargetAndSegment)
{
    // Seven targets, a one-shot sequence that has ended (segment 6): target 7 white, no segment.
    EXPECT_EQ (abTargetColour (6, 7, 6), 0xFFFFFFFFu);
    EXPECT_EQ (abTargetColour (5, 7, 6), 0xFFD1D0D2u);
    // Once the sequence has ended, segment count 6 lights none of columns 1 to 6, so each takes
    // the same unlit letters and keeps its jump switch.
    for (int k = 1; k <= 6; ++k)
    {
        const auto c = abSegmentColours (k, 7, 6);
        EXPECT_EQ (c.letters, 0xAA777777u);
        EXPECT_FALSE (c.switchJumpOff);
    }

    // Three targets playing segment 1: target 1 white, segment 2 (target 1 to 2) lit, columns
    // beyond the length grey with their jumps switched off.
    EXPECT_EQ (abTargetColour (1, 3, 1), 0xFFFFFFFFu);
    EXPECT_EQ (abTargetColour (3, 3, 1), 0xFF777777u);
    // Column 2 shows segment 1, the one playing, so it is lit and sets its tick; column 3 lies
    // beyond three targets.
    const auto playing = abSegmentColours (2, 3, 1);
    EXPECT_EQ (playing.letters, 0x77FFFFFFu);
    EXPECT_EQ (playing.jumpBox, 0x77FFFFFFu);
    EXPECT_TRUE (playing.setsTick);
    EXPECT_EQ (playing.tick, 0xAAFFFFFFu);
    const auto beyond = abSegmentColours (3, 3, 1);
    EXPECT_EQ (beyond.letters, 0x44777777u);
    EXPECT_TRUE (beyond.switchJumpOff);
    EXPECT_FALSE (beyond.setsTick);
}
