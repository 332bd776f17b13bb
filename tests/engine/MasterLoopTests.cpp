/*
 * Drives the engine through EngineRig and FakeHost to check the master loop. The loop has a clock
 * that counts from 1 to the loop length and a pass counter that grows at each wrap. FakeHost::run
 * plays a number of samples in blocks of a given size and records each step; here a step lasts
 * 6000 samples, so 6000 * k plays k steps. The loop length comes from the masterLoop parameter or,
 * when that is Off, from the lcmValue handoff, which makeOffLoopFromSettings lets an engine
 * compute itself.
 */
#include "EngineRig.h"

using namespace enginetest;

namespace
{
// Gathers the clock value of every recorded step, in playing order.
std::vector<std::int64_t> clocks (const FakeHost& host)
{
    std::vector<std::int64_t> result;
    for (const auto& s : host.steps)
        result.push_back (s.record.clock);
    return result;
}
} // namespace

TEST (MasterLoop, FixedLoopRunsItsClockAndCountsEveryPass)
{
    EngineRig rig;
    rig.set (P::masterLoop, 5);   // a loop of four steps
    FakeHost host (rig);
    host.run (6000 * 12, 512);
    // 72000 samples give exactly 12 steps, which is three passes of four. The pass number for step
    // i is therefore 1 + i / 4.
    ASSERT_EQ (host.steps.size(), 12u);
    const std::vector<std::int64_t> expectedClock { 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4 };
    EXPECT_EQ (clocks (host), expectedClock);
    for (size_t i = 0; i < host.steps.size(); ++i)
        EXPECT_EQ (host.steps[i].record.loop, (std::int64_t) (1 + i / 4)) << "step " << i;
    // After the last step, the published clock holds the loop's final value 4 and the pass number
    // 3.
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 4.0f);
    EXPECT_EQ (rig.handoffs.loopMasterValue.load(), 3.0f);
}

TEST (MasterLoop, LoopOffFollowsTheEditorsLoopLengthAndStaysOnPassOne)
{
    struct Case { float lcm; int length; };
    // A positive lcm of 12 sets a 12-step loop. Zero, negative and NaN all fall back to 256 steps.
    // Two full passes plus three steps show the wrap, while the pass count stays at 1.
    for (const auto c : { Case { 12.0f, 12 }, Case { 0.0f, 256 }, Case { -3.0f, 256 }, Case { std::nanf (""), 256 } })
    {
        EngineRig rig;
        rig.handoffs.lcmValue.store (c.lcm);
        FakeHost host (rig);
        host.run (6000LL * (c.length * 2 + 3), 4096);
        ASSERT_EQ (host.steps.size(), (size_t) (c.length * 2 + 3));
        for (size_t i = 0; i < host.steps.size(); ++i)
        {
            EXPECT_EQ (host.steps[i].record.clock, (std::int64_t) (i % (size_t) c.length + 1)) << c.length << " step " << i;
            EXPECT_EQ (host.steps[i].record.loop, 1);
        }
    }
}

// An engine that makes the "Off" loop itself searches again only when something the loop is made
// of has moved. Having played with other settings, it must loop as a new engine that only ever
// saw the final ones: each input, moved alone, reaches the loop.
TEST (MasterLoop, OwnOffLoopFollowsEveryInputItIsMadeOf)
{
    // Sequencer 1 moves the pitch on 4 of its 16 steps; sequencer 2, of 10 steps, is not active.
    auto setUp = [] (EngineRig& rig, std::atomic<bool>& includePitch) {
        rig.set (P::EuclideanBeats (2), 10);
        rig.engine->makeOffLoopFromSettings (includePitch);
    };
    // Marks the move that sets the Include Pitch flag itself rather than a parameter.
    constexpr int includePitchItself = -1;
    struct Move { const char* what; int index; float value; bool withPitch; };
    const Move moves[] = {
        { "length", P::EuclideanBeats (1), 12, false },
        { "speed", P::EuclideanSpeed (1), 3, false },
        { "a second counting sequencer", P::EuclideanType (2), 3, false },
        { "Include Pitch", includePitchItself, 1, false },
        { "pitch steps", P::midiControl2, 7, true },
        { "a killed step", P::midiSequencer (3), 1, true },
        { "path", P::midiControl4, 3, true },
        { "step size", P::stepSize, 2, true },
        { "pulses", P::EuclideanSteps (1), 5, true },
        { "offset", P::EuclideanOffset (1), 2, true },
        { "inverted", P::EuclideanInverted (1), 1, true },
        { "reversed", P::EuclideanReversed (1), 1, true },
    };
    for (const auto& m : moves)
    {
        // withPitch turns the flag on before the move, so moves that reach the loop only through
        // the pitch sequence are tried with pitch included.
        std::atomic<bool> movedIncludesPitch { m.withPitch };
        EngineRig moved;
        setUp (moved, movedIncludesPitch);
        FakeHost host (moved);
        // The moved rig plays twenty steps, takes the move, then plays four more. The fresh rig
        // has the final settings before it plays, so its loop must equal the moved rig's and
        // differ from the loop before the move.
        host.run (6000 * 20, 512);
        const float before = moved.handoffs.lcmValue.load();
        if (m.index == includePitchItself)
            movedIncludesPitch = true;
        else
            moved.set (m.index, m.value);
        host.run (6000 * 4, 512);

        std::atomic<bool> freshIncludesPitch { movedIncludesPitch.load() };
        EngineRig fresh;
        setUp (fresh, freshIncludesPitch);
        if (m.index != includePitchItself)
            fresh.set (m.index, m.value);
        FakeHost freshHost (fresh);
        freshHost.run (6000 * 4, 512);

        EXPECT_NE (fresh.handoffs.lcmValue.load(), before) << m.what << " moves the loop";
        EXPECT_EQ (moved.handoffs.lcmValue.load(), fresh.handoffs.lcmValue.load()) << m.what;
    }
}

TEST (MasterLoop, WrapRestartsTheSequencesFromTheirFirstStep)
{
    EngineRig rig;
    rig.playEveryStep();
    rig.set (P::masterLoop, 4);   // three steps
    FakeHost host (rig);
    host.run (6000 * 9, 512);
    ASSERT_EQ (host.steps.size(), 9u);
    for (size_t i = 0; i < host.steps.size(); ++i)
    {
        // With a three-step loop, both sequences return to step 1 at each wrap: 1, 2, 3 repeated.
        EXPECT_EQ (host.steps[i].record.pitchStep, (int) (i % 3 + 1));
        EXPECT_EQ (host.steps[i].record.velocityStep, (int) (i % 3 + 1));
    }
}

TEST (MasterLoop, StoppedAtTheSongStartPublishesTheFirstStep)
{
    EngineRig rig;
    // 9 is a sentinel. A stopped host at the song start must overwrite all three handoffs with 1,
    // even though no step plays.
    rig.handoffs.clockMasterValue.store (9.0f);
    rig.handoffs.loopMasterValue.store (9.0f);
    rig.handoffs.pitchStepValue.store (9.0f);
    FakeHost host (rig);
    host.playing = false;
    host.run (2048, 512);
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 1.0f);
    EXPECT_EQ (rig.handoffs.loopMasterValue.load(), 1.0f);
    EXPECT_EQ (rig.handoffs.pitchStepValue.load(), 1.0f);
    EXPECT_TRUE (host.steps.empty());
}

TEST (MasterLoop, StepPublishesItsPositionTempoAndSteps)
{
    EngineRig rig;
    rig.playEveryStep();
    FakeHost host (rig);
    host.bpm = 90.0;
    host.locate (3.0);   // step 12 of the 16ths grid
    host.block (256);
    ASSERT_EQ (host.steps.size(), 1u);
    EXPECT_EQ (rig.handoffs.ppqStepPosition.load(), 12.0f);
    EXPECT_EQ (rig.handoffs.bpmValue.load(), 90.0f);
    // The published values use different bases: the step position is 0-based (12) and the clock
    // 1-based (13). The pitch step is the recorded one plus one, while the velocity step is
    // published as recorded.
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 13.0f);
    EXPECT_EQ (rig.handoffs.pitchStepValue.load(), (float) (host.steps[0].record.pitchStep + 1));
    EXPECT_EQ (rig.handoffs.velocityStepValue.load(), (float) host.steps[0].record.velocityStep);

    // Without a tempo from the host, the published bpm drops to 0 rather than keeping 90.
    host.hasBpm = false;
    host.block (256);
    EXPECT_EQ (rig.handoffs.bpmValue.load(), 0.0f);
}
