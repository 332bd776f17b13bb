#include "EngineRig.h"

using namespace enginetest;

namespace
{
void sequencer (EngineRig& rig, int n, int type, int length, int pulses, int speed = 1, int offset = 1,
                bool inverted = false, bool reversed = false)
{
    rig.set (P::EuclideanType (n), (float) type);
    rig.set (P::EuclideanBeats (n), (float) length);
    rig.set (P::EuclideanSteps (n), (float) pulses);
    rig.set (P::EuclideanSpeed (n), (float) speed);
    rig.set (P::EuclideanOffset (n), (float) offset);
    rig.set (P::EuclideanInverted (n), inverted ? 1.0f : 0.0f);
    rig.set (P::EuclideanReversed (n), reversed ? 1.0f : 0.0f);
}

std::vector<int> triggers (EngineRig& rig, int steps)
{
    FakeHost host (rig);
    host.run (6000LL * steps, 1024);
    std::vector<int> result;
    for (const auto& s : host.steps)
        result.push_back (s.record.trigger);
    return result;
}

// Which of the first `steps` steps carry the given trigger code.
std::vector<int> stepsWith (const std::vector<int>& codes, int code)
{
    std::vector<int> result;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            result.push_back ((int) i);
    return result;
}
} // namespace

TEST (StepTriggers, EuclideanCellsDecideWhichStepsPlay)
{
    struct Case { int length, pulses, speed, offset; bool inverted, reversed; std::vector<int> firing; };
    const Case cases[] = {
        { 16, 4, 1, 1, false, false, { 0, 4, 8, 12, 16, 20, 24, 28 } },
        { 16, 4, 1, 3, false, false, { 2, 6, 10, 14, 18, 22, 26, 30 } },
        { 16, 4, 2, 1, false, false, { 0, 8, 16, 24 } },
        { 16, 4, 2, 1, false, true, { 7, 15, 23, 31 } },
        { 16, 4, 2, 1, true, false, { 2, 4, 6, 10, 12, 14, 18, 20, 22, 26, 28, 30 } },
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        sequencer (rig, 1, 4, c.length, c.pulses, c.speed, c.offset, c.inverted, c.reversed);
        const auto codes = triggers (rig, 32);
        ASSERT_EQ (codes.size(), 32u);
        EXPECT_EQ (stepsWith (codes, 36), c.firing) << c.pulses << " of " << c.length << " speed " << c.speed;
        EXPECT_EQ (stepsWith (codes, 60).size(), 32u - c.firing.size());
    }
}

TEST (StepTriggers, WeightsOfTheFiringSequencersPickTheTriggerCode)
{
    // Every sequencer fires on every step, so the step's code comes from the types alone.
    struct Case { std::vector<int> types; int code; };
    const Case cases[] = {
        { { 2 }, 24 },
        { { 2, 2, 2, 2 }, 24 },
        { { 3 }, 48 },
        { { 3, 3 }, 48 },
        { { 3, 3, 3, 3 }, 48 },
        { { 2, 3 }, 36 },      // sum 6
        { { 4 }, 36 },
        { { 4, 1 }, 36 },
        { { 1, 1, 1, 1 }, 60 },
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.set (P::EuclideanType (1), 1);
        for (size_t i = 0; i < c.types.size(); ++i)
            sequencer (rig, (int) i + 1, c.types[i], 8, 8);
        for (int code : triggers (rig, 4))
            EXPECT_EQ (code, c.code);
    }
}

TEST (StepTriggers, PitchOnlyStepsAdvanceThePitchSilently)
{
    EngineRig rig;
    sequencer (rig, 1, 2, 8, 8);
    FakeHost host (rig);
    host.run (6000 * 4, 1024);
    ASSERT_EQ (host.steps.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (host.steps[i].record.pitchStep, (int) i + 1);
        EXPECT_EQ (host.steps[i].record.velocityStep, 0);
        EXPECT_EQ (host.steps[i].record.note, -1);
    }
    EXPECT_TRUE (host.noteOns().empty());
}

TEST (StepTriggers, RhythmOnlyStepBeforeThePitchMovedPlaysStepOne)
{
    EngineRig rig;
    sequencer (rig, 1, 3, 8, 8);
    FakeHost host (rig);
    host.run (6000 * 3, 1024);
    ASSERT_EQ (host.steps.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (host.steps[i].record.pitchStep, 1);
        EXPECT_EQ (host.steps[i].record.velocityStep, (int) i + 1);
        EXPECT_EQ (host.steps[i].record.note, 60);
    }
}

// The engine holds all six words of the drawn pattern and plays the steps its own master loop
// reaches: a drawn step is a full step, every pass of the loop; with "Off" or switched off,
// or muted by its parameter, none sounds.
TEST (StepTriggers, DrawnStepIsAFullStepInsideTheMasterLoop)
{
    auto drawnSteps = [] (float masterLoop, float active, float muted, int steps) {
        EngineRig rig;
        sequencer (rig, 1, 1, 16, 4);
        rig.set (P::masterLoop, masterLoop);
        rig.set (P::Custom_Pattern, muted);
        rig.handoffs.lcmValue.store (120.0f);
        rig.handoffs.userPatternActiveValue.store (active);
        rig.handoffs.userPatternValue1.store (1.0f + 4.0f);   // steps 0 and 2
        rig.handoffs.userPatternValue2.store (1.0f);          // step 16
        rig.handoffs.userPatternValue6.store (32768.0f);      // step 95
        const auto codes = triggers (rig, steps);
        EXPECT_EQ (codes.size(), (size_t) steps);
        return stepsWith (codes, 36);
    };
    EXPECT_EQ (drawnSteps (97, 1, 0, 120), (std::vector<int> { 0, 2, 16, 95, 96, 98, 112 }));
    EXPECT_EQ (drawnSteps (17, 1, 0, 40), (std::vector<int> { 0, 2, 16, 18, 32, 34 }));
    EXPECT_EQ (drawnSteps (18, 1, 0, 40), (std::vector<int> { 0, 2, 16, 17, 19, 33, 34, 36 }));
    EXPECT_TRUE (drawnSteps (1, 1, 0, 120).empty());
    EXPECT_TRUE (drawnSteps (97, 0, 0, 120).empty());
    EXPECT_TRUE (drawnSteps (97, 1, 1, 120).empty());
}

TEST (StepTriggers, ChangingOneSequencerRebuildsOnlyItsPatternAndKeepsItsPlace)
{
    EngineRig rig;
    sequencer (rig, 1, 3, 4, 1);   // rhythm only, cell 0 of 4
    sequencer (rig, 2, 2, 3, 1);   // pitch only, cell 0 of 3
    FakeHost host (rig);
    host.run (6000 * 5, 6000);

    // Five steps in: sequencer 1 stands on cell 1, sequencer 2 on cell 2. Rotating sequencer 1
    // by one cell puts its pulse on cell 1, which it reads next.
    rig.set (P::EuclideanOffset (1), 2);
    host.run (6000 * 4, 6000);
    ASSERT_EQ (host.steps.size(), 9u);
    std::vector<int> codes;
    for (const auto& s : host.steps)
        codes.push_back (s.record.trigger);
    // Before the change (steps 0..4) sequencer 1 fires on steps 0 and 4, sequencer 2 on 0 and 3.
    // After it sequencer 1 fires when it reads cell 1: steps 5 and 9 - not 8, as it would had it
    // restarted - while sequencer 2 runs on untouched (step 6).
    EXPECT_EQ (codes, (std::vector<int> { 36, 60, 60, 24, 48, 48, 24, 60, 60 }));
}

TEST (StepTriggers, LongestPatternPlaysAll544CellsAndWraps)
{
    EngineRig rig;
    sequencer (rig, 1, 4, 34, 34, 16);   // a pulse on every 16th cell of 544
    rig.set (P::masterLoop, 1);
    rig.handoffs.lcmValue.store (2000.0f);
    rig.set (P::Metre, 32);
    FakeHost host (rig);
    host.bpm = 999.0;
    host.run (361LL * 1100, 8192);
    ASSERT_GE (host.steps.size(), 1100u);
    for (size_t i = 0; i < 1100; ++i)
        ASSERT_EQ (host.steps[i].record.trigger, i % 16 == 0 ? 36 : 60) << "cell " << i % 544;
}
