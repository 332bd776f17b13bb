/*
 * Checks PitchPath, which moves pitchStep through a sequence of steps counted from 1. It is tested
 * against worked sequences for each path shape, against a seeded random path, and for how it skips
 * killed steps. Each test builds a fresh PitchPath and EngineRandom, so the results depend only on
 * the settings, the seed and any pitchStep set beforehand. nextStep advances by one move.
 * advanceSkippingKilled moves past steps flagged in a 22-entry array and returns false when it
 * finds no live step.
 */
#include "engine/PitchPath.h"

#include <gtest/gtest.h>

#include <vector>

using tarvelin::EngineRandom;
using tarvelin::PathSettings;
using tarvelin::PitchPath;

namespace
{
// Builds the flag array from 1-based step numbers. Entry 0 is always set, and a step above 21
// would index outside the array.
std::array<int, 22> killed (const std::vector<int>& steps)
{
    std::array<int, 22> flags {};
    flags[0] = 1;
    for (int s : steps)
        flags[(size_t) s] = 1;
    return flags;
}

// Records pitchStep after each nextStep call, so the first entry is where the first advance lands,
// not the step it started from.
std::vector<int> walk (PathSettings settings, int advances)
{
    PitchPath path;
    EngineRandom random;
    std::vector<int> steps;
    for (int i = 0; i < advances; ++i)
    {
        path.nextStep (settings, random);
        steps.push_back (path.pitchStep);
    }
    return steps;
}
} // namespace

TEST (PitchPath, EveryPathMovesAsItsShapeSays)
{
    // For path 1 with 8 steps and step size 3, the expected run is 3, then 6, then 6 + 3 = 9 wraps
    // to 1, then 4, 7, and 10 wraps to 2.
    struct Case { int path, steps, stepSize; std::vector<int> expected; };
    const Case cases[] = {
        { 1, 8, 1, { 1, 2, 3, 4, 5, 6, 7, 8, 1, 2 } },
        { 1, 8, 3, { 3, 6, 1, 4, 7, 2 } },
        { 2, 8, 1, { 8, 7, 6, 5, 4, 3, 2, 1, 8 } },
        { 3, 4, 1, { 1, 2, 3, 4, 3, 2, 1, 2 } },
        { 4, 4, 1, { 1, 2, 3, 4, 4, 3, 2, 1, 1, 2 } },
        // One step has nothing to turn to: the ping-pong stays on it at every step size.
        { 3, 1, 1, { 1, 1, 1, 1 } },
        { 3, 1, 2, { 1, 1, 1, 1 } },
        { 3, 1, 3, { 1, 1, 1, 1 } },
        { 4, 1, 2, { 1, 1, 1, 1 } },
        // Two steps and more turn as ever: an even step size comes back where it set out.
        { 3, 2, 2, { 2, 2, 2, 2 } },
        { 3, 3, 2, { 2, 2, 2, 2 } },
        { 5, 8, 3, { 3, 2, 1, 4, 3, 2, 5, 4, 3 } },
        { 6, 8, 3, { 6, 7, 8, 5, 6, 7, 4 } },
        { 7, 8, 3, { 3, 1, 4, 2, 5, 3 } },
        { 8, 8, 3, { 6, 8, 5, 7, 4, 6 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (walk ({ c.path, c.stepSize, c.steps }, (int) c.expected.size()), c.expected)
            << "path " << c.path << ", " << c.steps << " steps, step size " << c.stepSize;
}

TEST (PitchPath, RandomPathStaysInsideTheSequenceAndFollowsTheSeed)
{
    // Two paths with the same seed and the same start step must draw the same steps. Path 9 with 5
    // steps must stay within 1..5.
    PitchPath a, b;
    EngineRandom ra, rb;
    ra.setSeed (7);
    rb.setSeed (7);
    ra.startStep (3);
    rb.startStep (3);
    for (int i = 0; i < 200; ++i)
    {
        a.nextStep ({ 9, 2, 5 }, ra);
        b.nextStep ({ 9, 2, 5 }, rb);
        ASSERT_GE (a.pitchStep, 1);
        ASSERT_LE (a.pitchStep, 5);
        ASSERT_EQ (a.pitchStep, b.pitchStep);
    }
}

TEST (PitchPath, KilledStepsAreSkipped)
{
    struct Case { const char* what; PathSettings settings; std::vector<int> killedSteps; int landsOn; };
    const Case cases[] = {
        { "forward past two", { 1, 1, 8 }, { 2, 3 }, 4 },
        // From step 1, the only live one of three, the ping-pong goes 2, 3, 2 and is back on it
        // only with the last try, which must still sound.
        { "ping-pong back on the last try", { 3, 1, 3 }, { 2, 3 }, 1 },
    };
    for (const auto& c : cases)
    {
        PitchPath path;
        EngineRandom random;
        // Starting every case from step 1 makes the landing step depend only on the move and the
        // killed flags.
        path.pitchStep = 1;
        ASSERT_TRUE (path.advanceSkippingKilled (c.settings, killed (c.killedSteps), random)) << c.what;
        EXPECT_EQ (path.pitchStep, c.landsOn) << c.what;
    }
}

TEST (PitchPath, AllStepsKilledSilencesTheStep)
{
    PitchPath path;
    EngineRandom random;
    const auto flags = killed ({ 1, 2, 3, 4 });
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE (path.advanceSkippingKilled ({ 1, 1, 4 }, flags, random));
}

TEST (PitchPath, OneStepPingPongSoundsAtEveryAdvanceWhateverTheStepSize)
{
    for (int shape : { 3, 4 })
        for (int stepSize = 1; stepSize <= 20; ++stepSize)
        {
            PitchPath path;
            EngineRandom random;
            for (int i = 0; i < 12; ++i)
            {
                ASSERT_TRUE (path.advanceSkippingKilled ({ shape, stepSize, 1 }, killed ({}), random))
                    << "path " << shape << ", step size " << stepSize << ", advance " << i;
                ASSERT_EQ (path.pitchStep, 1);
            }
        }
}
