#include "patterns/EuclideanControlRules.h"
#include "patterns/LoopLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <vector>

using namespace tarvelin::patterns;

namespace
{
// One sequencer as the Euclidean page shows it: type, length, pulses, speed, offset id, Inv.
LoopSequencer sequencer (int type, int length, int pulses = 1, int speed = 1, int offset = 1, bool inverted = false)
{
    return { type, EuclideanSettings { length, pulses, speed, offset, inverted, false } };
}

const LoopSequencer notActive = sequencer (1, 16, 4);

PitchCycleSettings pitchSequence (int steps, int path, int stepSize, std::initializer_list<int> killed = {})
{
    PitchCycleSettings p;
    p.steps = steps;
    p.path = path;
    p.stepSize = stepSize;
    for (int step : killed)
        p.killed[(size_t) step] = true;
    return p;
}

LoopLengthInputs inputs (LoopSequencers sequencers, bool includePitch = false, PitchCycleSettings pitch = {})
{
    LoopLengthInputs in;
    in.sequencers = sequencers;
    in.includePitch = includePitch;
    in.pitch = pitch;
    return in;
}
} // namespace

TEST (LoopLength, WorkedCasesGiveTheirLoopLengths)
{
    // One "Pitch and Rhythm" sequencer of length 4 with one pulse moves the pitch every 4 steps.
    const LoopSequencer everyFourth = sequencer (4, 4, 1);
    struct Case { const char* name; LoopLengthInputs in; std::int64_t pitchCycle, lcm; };
    const Case cases[] = {
        { "16 with 12 rhythm only", inputs ({ sequencer (4, 16, 4), sequencer (3, 12, 5), notActive, notActive }), 0, 48 },
        { "12 pitch only", inputs ({ sequencer (4, 16, 4), sequencer (2, 12, 5), notActive, notActive }), 0, 16 },
        { "16 at speed 2", inputs ({ sequencer (4, 16, 4, 2), sequencer (3, 12, 5), notActive, notActive }), 0, 96 },
        { "nothing active", inputs ({ notActive, notActive, notActive, notActive }), 0, 1 },
        { "pitch ->", inputs ({ everyFourth, notActive, notActive, notActive }, true, pitchSequence (8, 1, 1)), 32, 32 },
        { "pitch < >", inputs ({ everyFourth, notActive, notActive, notActive }, true, pitchSequence (8, 3, 1)), 56, 56 },
        { "pitch -> step size 3", inputs ({ everyFourth, notActive, notActive, notActive }, true, pitchSequence (8, 1, 3)), 32, 32 },
        { "pitch -> step 3 killed", inputs ({ everyFourth, notActive, notActive, notActive }, true, pitchSequence (8, 1, 1, { 3 })), 28, 28 },
        { "pitch with rhythm 12", inputs ({ everyFourth, sequencer (3, 12, 5), notActive, notActive }, true, pitchSequence (8, 1, 1)), 32, 96 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.in.includePitch)
            EXPECT_EQ (findPitchSequence (c.in.sequencers, c.in.pitch), c.pitchCycle);
        const auto f = computeLoopLength (c.in);
        EXPECT_EQ (f.lcm, c.lcm);
        EXPECT_EQ (f.pitchCycleIncluded, c.pitchCycle > 0);
    }
}

TEST (LoopLength, CompositeFiguresFollowMetreAndMasterLoop)
{
    const LoopSequencers loop48 { sequencer (4, 16, 4), sequencer (3, 12, 5), notActive, notActive };
    const LoopSequencers loop20 { sequencer (3, 20, 3), notActive, notActive, notActive };
    struct Case { LoopSequencers sequencers; int metreId, masterLoopId; std::int64_t beatCount1, remainder1, beatCount3, remainder3; };
    const Case cases[] = {
        { loop48, 16, 1, 3, 0, 48, 0 },    // master loop "Off"
        { loop48, 16, 2, 3, 0, 48, 0 },    // master loop "1"
        { loop48, 16, 33, 3, 0, 1, 16 },   // master loop "32"
        { loop20, 12, 1, 1, 2, 20, 0 },
    };
    for (const auto& c : cases)
    {
        auto in = inputs (c.sequencers);
        in.metreId = c.metreId;
        in.masterLoopId = c.masterLoopId;
        const auto f = computeLoopLength (in);
        EXPECT_EQ (f.beatCount1, c.beatCount1) << f.lcm << " in metre " << c.metreId;
        EXPECT_EQ (f.remainder1, c.remainder1) << f.lcm << " in metre " << c.metreId;
        EXPECT_EQ (f.beatCount3, c.beatCount3) << f.lcm << " with master loop id " << c.masterLoopId;
        EXPECT_EQ (f.remainder3, c.remainder3) << f.lcm << " with master loop id " << c.masterLoopId;
    }
}

// "Include Pitch" with a pitch sequence that never completes a cycle used to walk the master
// steps for ever (or take a least common multiple with 0). The search ends and the pitch cycle
// is left out, so the loop length is the rhythms' own.
TEST (LoopLength, PitchCycleSearchEndsWhenThePitchHasNoCycle)
{
    const LoopSequencer rhythm12 = sequencer (3, 12, 5);
    const LoopSequencer everyFourth = sequencer (4, 4, 1);
    struct Case { const char* name; LoopSequencers sequencers; PitchCycleSettings pitch; std::int64_t pitchCycle, lcm; };
    const Case cases[] = {
        { "no sequencer moves the pitch", { rhythm12, sequencer (3, 16, 4), notActive, notActive }, pitchSequence (8, 1, 1), 0, 48 },
        { "the pitch sequencer never triggers", { sequencer (2, 8, 8, 1, 1, true), rhythm12, notActive, notActive }, pitchSequence (8, 1, 1), 0, 12 },
        { "random path, step size 2", { everyFourth, rhythm12, notActive, notActive }, pitchSequence (8, 9, 2), 0, 12 },
        { "< > over one step, step size 3", { everyFourth, rhythm12, notActive, notActive }, pitchSequence (1, 3, 3), 0, 12 },
        { "every step killed, step size 2", { everyFourth, rhythm12, notActive, notActive }, pitchSequence (3, 1, 2, { 1, 2, 3 }), 0, 12 },
        { "no positions, first advance at step 0", { everyFourth, rhythm12, notActive, notActive }, pitchSequence (8, 9, 1), 0, 12 },
        // Still a cycle: with no positions and step size 1 it ends at the first advance, step 2.
        { "no positions, first advance at step 2", { sequencer (4, 5, 1, 1, 3), notActive, notActive, notActive }, pitchSequence (8, 9, 1), 2, 10 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (findPitchSequence (c.sequencers, c.pitch), c.pitchCycle);
        const auto f = computeLoopLength (inputs (c.sequencers, true, c.pitch));
        EXPECT_EQ (f.lcm, c.lcm);
        EXPECT_EQ (f.pitchCycleIncluded, c.pitchCycle > 0);
    }
}

namespace
{
// The pitch cycle by its definition: walk the master steps one by one from step 0; a step on which
// any pitch-moving rhythm triggers advances the pitch once; the cycle ends at the advance after
// the cycle's last one.
std::int64_t pitchCycleStepByStep (const LoopSequencers& sequencers, const PitchCycleSettings& pitch)
{
    int liveSteps = 0;
    for (int i = 1; i <= std::clamp (pitch.steps, 0, 21); ++i)
        liveSteps += pitch.killed[(size_t) i] ? 0 : 1;
    const int positions = pitchCyclePositions (liveSteps, pitch.path);
    const int stepSize = std::clamp (pitch.stepSize, 1, 20);
    if (positions == 0 && stepSize > 1)
        return 0;
    const auto wanted = (positions == 0 ? 0 : leastCommonMultiple (stepSize, positions) / stepSize) + 1;

    std::vector<std::vector<std::int8_t>> rhythms;
    for (const auto& s : sequencers)
    {
        PatternCells cells {};
        const int count = movesPitchSequence (s.type) ? makeEuclideanPattern (s.rhythm, cells) : 0;
        if (std::count (cells.begin(), cells.begin() + count, 1) > 0)
            rhythms.emplace_back (cells.begin(), cells.begin() + count);
    }
    if (rhythms.empty())
        return 0;

    std::int64_t advances = 0;
    for (std::int64_t t = 0;; ++t)
    {
        const bool fires = std::any_of (rhythms.begin(), rhythms.end(), [t] (const auto& r) { return r[(size_t) (t % (std::int64_t) r.size())] == 1; });
        if (fires && ++advances == wanted)
            return t;
    }
}
} // namespace

// The pitch cycle is searched for on the audio thread, so the search goes from trigger to
// trigger instead of walking every master step; it must land on the same step as the walk.
TEST (LoopLength, PitchCycleSearchLandsWhereAStepByStepWalkDoes)
{
    // The longest searches: four sparse rhythms of up to 34 x 16 cells and a rolling path over
    // 21 steps whose step size makes 63 advances a cycle.
    struct Case { const char* name; LoopSequencers sequencers; PitchCycleSettings pitch; };
    const Case longest[] = {
        { "four sparse long rhythms", { { sequencer (4, 34, 1, 16), sequencer (2, 33, 1, 16, 7), sequencer (2, 31, 1, 15, 3), sequencer (4, 29, 1, 16, 200) } },
          pitchSequence (21, 5, 20) },
        { "one pulse in 544 cells", { { sequencer (2, 34, 1, 16), notActive, notActive, notActive } }, pitchSequence (21, 6, 20) },
        { "inverted and reversed", { { LoopSequencer { 4, EuclideanSettings { 34, 33, 16, 5, true, true } }, sequencer (2, 34, 2, 16, 9, true), notActive, notActive } },
          pitchSequence (21, 7, 2) },
    };
    for (const auto& c : longest)
        EXPECT_EQ (findPitchSequence (c.sequencers, c.pitch), pitchCycleStepByStep (c.sequencers, c.pitch)) << c.name;

    std::mt19937 random (20261214);
    auto pick = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    for (int n = 0; n < 3000; ++n)
    {
        LoopSequencers sequencers;
        for (auto& s : sequencers)
            s = { pick (1, 4), EuclideanSettings { pick (2, 34), pick (1, 34), pick (1, 16), pick (1, 34), pick (0, 3) == 0, pick (0, 3) == 0 } };
        auto pitch = pitchSequence (pick (1, 21), pick (1, 9), pick (1, 20));
        for (int step = 1; step <= 21; ++step)
            pitch.killed[(size_t) step] = pick (0, 5) == 0;
        ASSERT_EQ (findPitchSequence (sequencers, pitch), pitchCycleStepByStep (sequencers, pitch)) << "case " << n;
    }
}

// Cell counts 31 x 16, 29 x 15, 23 x 13 and 19 x 11 line up only after 13,483,058,160 steps,
// beyond 32 bits. The processor gets the largest loop a float holds exactly instead of a
// rounded or wrapped one.
TEST (LoopLength, LoopLengthBeyond32BitsStaysExactAndIsHandedOnCapped)
{
    auto in = inputs ({ sequencer (3, 31, 5, 16), sequencer (3, 29, 5, 15), sequencer (3, 23, 5, 13), sequencer (3, 19, 5, 11) });
    in.metreId = 4;
    in.masterLoopId = 97;
    const auto f = computeLoopLength (in);
    EXPECT_EQ (f.lcm, 13483058160LL);
    EXPECT_EQ (f.beatCount1, 3370764540LL);
    EXPECT_EQ (f.beatCount3, 140448522LL);
    EXPECT_EQ (f.remainder3, 48);

    EXPECT_EQ (loopLengthForProcessor (f.lcm), 16777216.0f);
    EXPECT_EQ (loopLengthForProcessor (16777215), 16777215.0f);
    EXPECT_EQ (loopLengthForProcessor (48), 48.0f);
    EXPECT_EQ (loopLengthForProcessor (0), 1.0f);
}

// A count of 0 (a length or speed outside its list, a pitch cycle of 0) or an empty Metre or
// Master Loop list never makes the loop length 0 or divides by 0.
TEST (LoopLength, ZeroCountsNeverMakeTheLoopLengthZero)
{
    EXPECT_EQ (leastCommonMultiple (0, 12), 12);
    EXPECT_EQ (leastCommonMultiple (12, 0), 12);
    EXPECT_EQ (leastCommonMultiple (0, 0), 1);
    EXPECT_EQ (leastCommonMultiple (-4, 6), 6);
    EXPECT_EQ (leastCommonMultiple (4, 6), 12);

    auto in = inputs ({ sequencer (3, 0, 1), sequencer (3, 12, 5), sequencer (4, 16, 4, 0), notActive });
    in.metreId = 0;
    in.masterLoopId = 0;
    const auto f = computeLoopLength (in);
    EXPECT_EQ (f.lcm, 12);
    EXPECT_EQ (f.beatCount1, 3);
    EXPECT_EQ (f.beatCount3, 12);
}

TEST (LoopLength, MasterLoopPassIsTheFixedLoopOrTheLoopLength)
{
    EXPECT_EQ (masterLoopSteps (17, 48), 16);
    EXPECT_EQ (masterLoopSteps (2, 48), 1);
    EXPECT_EQ (masterLoopSteps (1, 48), 48);
    EXPECT_EQ (masterLoopSteps (0, 0), 1);
}

// A sequence of one segment, or "LCM/2" with a loop length of 1, used to give the indicator a
// range of 0..0.
TEST (ABIndicator, RangeIsNeverNarrowerThanOneStep)
{
    struct Case { double w; int timerId, multiplyId; std::int64_t lcm; int width; double maximum; };
    const Case cases[] = {
        { 4, 16, 2, 48, 93, 96 },
        { 2, 97, 3, 48, 31, 144 },               // "LCM"
        { 2, 98, 1, 48, 31, 24 },                // "LCM/2"
        { 1, 16, 1, 48, 0, 1 },                  // one segment
        { 3, 98, 1, 1, 62, 1 },                  // "LCM/2" of a one-step loop
        { 7, 97, 21, 13483058160LL, 186, 1698865328160.0 },
    };
    for (const auto& c : cases)
    {
        const auto shape = abIndicatorShape (c.w, c.timerId, c.multiplyId, c.lcm);
        EXPECT_EQ (shape.width, c.width) << c.w << " " << c.timerId << " " << c.multiplyId;
        EXPECT_EQ (shape.maximum, c.maximum) << c.w << " " << c.timerId << " " << c.multiplyId;
    }
}

TEST (EuclideanControls, PulseAndOffsetClampsSettleAfterOneRound)
{
    struct Case { int id, length, expected; };
    for (auto c : { Case { 12, 12, 11 }, Case { 11, 12, 11 }, Case { 34, 2, 1 }, Case { 1, 2, 1 } })
    {
        EXPECT_EQ (pulsesAfterClamp (c.id, c.length), c.expected) << c.id << " pulses in " << c.length;
        EXPECT_EQ (pulsesAfterClamp (c.expected, c.length), c.expected);
    }
    for (auto c : { Case { 21, 16, 16 }, Case { 16, 16, 16 }, Case { 1, 2, 1 }, Case { 34, 2, 2 } })
    {
        EXPECT_EQ (offsetAfterClamp (c.id, c.length), c.expected) << "offset " << c.id << " in " << c.length;
        EXPECT_EQ (offsetAfterClamp (c.expected, c.length), c.expected);
    }
}
