#include "EngineRig.h"

using namespace enginetest;

namespace
{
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
    ASSERT_EQ (host.steps.size(), 12u);
    const std::vector<std::int64_t> expectedClock { 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4 };
    EXPECT_EQ (clocks (host), expectedClock);
    for (size_t i = 0; i < host.steps.size(); ++i)
        EXPECT_EQ (host.steps[i].record.loop, (std::int64_t) (1 + i / 4)) << "step " << i;
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 4.0f);
    EXPECT_EQ (rig.handoffs.loopMasterValue.load(), 3.0f);
}

TEST (MasterLoop, LoopOffFollowsTheEditorsLoopLengthAndStaysOnPassOne)
{
    struct Case { float lcm; int length; };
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
        EXPECT_EQ (host.steps[i].record.pitchStep, (int) (i % 3 + 1));
        EXPECT_EQ (host.steps[i].record.velocityStep, (int) (i % 3 + 1));
    }
}

TEST (MasterLoop, StoppedAtTheSongStartPublishesTheFirstStep)
{
    EngineRig rig;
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
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 13.0f);
    EXPECT_EQ (rig.handoffs.pitchStepValue.load(), (float) (host.steps[0].record.pitchStep + 1));
    EXPECT_EQ (rig.handoffs.velocityStepValue.load(), (float) host.steps[0].record.velocityStep);

    host.hasBpm = false;
    host.block (256);
    EXPECT_EQ (rig.handoffs.bpmValue.load(), 0.0f);
}
