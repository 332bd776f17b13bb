#include "EngineRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace enginetest;

namespace
{
// Settings that keep every kind of sequencer state busy: three Euclidean sequencers of
// different kinds and speeds, a ping-pong path with a killed step, ratchet and legato loops,
// swing, humanise and a fixed master loop.
void busySettings (EngineRig& rig)
{
    rig.set (P::EuclideanType (1), 4);
    rig.set (P::EuclideanBeats (1), 13);
    rig.set (P::EuclideanSteps (1), 5);
    rig.set (P::EuclideanType (2), 2);
    rig.set (P::EuclideanBeats (2), 7);
    rig.set (P::EuclideanSteps (2), 3);
    rig.set (P::EuclideanType (3), 3);
    rig.set (P::EuclideanBeats (3), 5);
    rig.set (P::EuclideanSteps (3), 2);
    rig.set (P::EuclideanSpeed (3), 2);
    rig.set (P::EuclideanOffset (3), 3);
    rig.set (P::midiControl4, 4);
    rig.set (P::midiControl2, 7);
    rig.set (P::stepSize, 2);
    rig.set (P::midiSequencer (3), 1);
    rig.set (P::ratchetLoop, 4);
    rig.set (P::midiRatchet (1), 1);
    rig.set (P::ratchetValue, 3);
    rig.set (P::legatoLoop, 5);
    rig.set (P::midiLegato (2), 1);
    rig.set (P::midiSwing, 20);
    rig.set (P::midiControl8, 300);
    rig.set (P::masterLoop, 8);
}

// A held legato note moves the next note-on by one sample, and what is held at the first step
// depends on what played before it; comparisons across different histories play without.
void withoutLegato (EngineRig& rig)
{
    rig.set (P::legatoLoop, 1);
    rig.set (P::midiLegato (2), 0);
}

struct PassRecord
{
    std::vector<StepRecord> steps;     // sample: relative to the pass start, not the block
    std::vector<TimedEvent> noteOns;   // times relative to the pass start
};

// What a host recorded between two absolute samples, with times made relative to `from`.
PassRecord slice (const FakeHost& host, std::int64_t from, std::int64_t to)
{
    PassRecord r;
    for (const auto& s : host.steps)
        if (s.time >= from && s.time < to)
        {
            r.steps.push_back (s.record);
            r.steps.back().sample = (int) (s.time - from);
        }
    for (auto e : host.noteOns())
        if (e.time >= from && e.time < to)
        {
            e.time -= from;
            r.noteOns.push_back (e);
        }
    return r;
}

void expectSamePass (const PassRecord& a, const PassRecord& b, const std::string& what)
{
    ASSERT_EQ (a.steps.size(), b.steps.size()) << what;
    for (size_t i = 0; i < a.steps.size(); ++i)
    {
        const auto& x = a.steps[i];
        const auto& y = b.steps[i];
        EXPECT_EQ (x.index, y.index) << what << " step " << i;
        EXPECT_EQ (x.sample, y.sample) << what << " step " << x.index;
        EXPECT_EQ (x.clock, y.clock) << what << " step " << x.index;
        EXPECT_EQ (x.loop, y.loop) << what << " step " << x.index;
        EXPECT_EQ (x.trigger, y.trigger) << what << " step " << x.index;
        EXPECT_EQ (x.pitchStep, y.pitchStep) << what << " step " << x.index;
        EXPECT_EQ (x.velocityStep, y.velocityStep) << what << " step " << x.index;
        EXPECT_EQ (x.note, y.note) << what << " step " << x.index;
        EXPECT_EQ (x.velocity, y.velocity) << what << " step " << x.index;
    }
    EXPECT_EQ (a.noteOns, b.noteOns) << what;
}

// Plays up to `until` quarter notes in blocks of `blockSize`, ending the last block exactly
// there as a host does at a loop end.
void playUntil (FakeHost& host, double until, int blockSize)
{
    for (;;)
    {
        const double left = (until - host.position()) * 60.0 * host.sampleRate / host.bpm;
        const auto samples = (std::int64_t) std::llround (left);
        if (samples <= 0)
            return;
        host.block ((int) std::min<std::int64_t> (blockSize, samples));
    }
}
} // namespace

namespace
{
// Plays `passes` passes of a host loop from `from` to `to` quarter notes (the first pass
// reached by playing or locating there) and expects every pass to repeat the first: the same
// steps, cells, clock values and notes.
void expectLoopedPassesAlike (FakeHost& host, double from, double to, int passes, int stepsPerPass)
{
    std::vector<std::int64_t> passStarts;
    for (int pass = 0; pass < passes; ++pass)
    {
        if (pass > 0)
            host.locate (from);
        passStarts.push_back (host.now);
        playUntil (host, to, 512);
    }
    passStarts.push_back (host.now);

    const auto first = slice (host, passStarts[0], passStarts[1]);
    ASSERT_EQ (first.steps.size(), (size_t) stepsPerPass);
    ASSERT_FALSE (first.noteOns.empty());
    for (int pass = 1; pass < passes; ++pass)
        expectSamePass (first, slice (host, passStarts[(size_t) pass], passStarts[(size_t) pass + 1]), "pass " + std::to_string (pass + 1));
}
} // namespace

TEST (TransportJump, LoopedPassagePlaysTheSameStepsCellsClockAndNotesEveryPass)
{
    EngineRig rig;
    busySettings (rig);
    FakeHost host (rig);

    // The host plays from the song start into a loop over bars 2 and 3 and goes round ten times.
    playUntil (host, 4.0, 512);
    expectLoopedPassesAlike (host, 4.0, 12.0, 10, 32);
}

// A loop of a million steps deep into the song: the catch-up at each jump is cut short, but it
// depends on the position alone, so every pass over the looped bars still plays alike.
TEST (TransportJump, LoopedPassageDeepInAVeryLongLoopPlaysAlikeEveryPass)
{
    EngineRig rig;
    busySettings (rig);
    rig.set (P::masterLoop, 1);
    rig.handoffs.lcmValue.store (1.0e6f);
    FakeHost host (rig);

    host.locate (50000.0);
    expectLoopedPassesAlike (host, 50000.0, 50008.0, 4, 32);
}

TEST (TransportJump, JumpsForwardAndBackwardLandWhereStraightPlayWouldBe)
{
    for (const double target : { 20.0, 1.0, 37.25, 1000.0 })
    {
        // Straight through from the song start.
        EngineRig straightRig;
        busySettings (straightRig);
        withoutLegato (straightRig);
        FakeHost straight (straightRig);
        playUntil (straight, target + 4.0, 480);

        // Eight quarter notes in, then a jump to the target.
        EngineRig jumpRig;
        busySettings (jumpRig);
        withoutLegato (jumpRig);
        FakeHost jumping (jumpRig);
        playUntil (jumping, 8.0, 480);
        jumping.locate (target);
        const auto jumpedAt = jumping.now;
        playUntil (jumping, target + 4.0, 480);

        const auto startOfStraight = (std::int64_t) std::llround (target * 24000.0);
        expectSamePass (slice (straight, startOfStraight, startOfStraight + 96000),
                        slice (jumping, jumpedAt, jumpedAt + 96000), "jump to " + std::to_string (target));
    }
}

namespace
{
// Expects a fresh instance started at `start` to play for six quarter notes what `reference`,
// which started at `referenceStart` and played through, played from `start` on.
void expectStartMatches (const FakeHost& reference, double referenceStart, double start,
                         const std::function<void (EngineRig&)>& settings, float lcm, const std::string& what)
{
    EngineRig freshRig;
    settings (freshRig);
    freshRig.handoffs.lcmValue.store (lcm);
    withoutLegato (freshRig);
    FakeHost fresh (freshRig);
    fresh.locate (start);
    playUntil (fresh, start + 6.0, 4096);

    const auto from = (std::int64_t) std::llround ((start - referenceStart) * 24000.0);
    expectSamePass (slice (reference, from, from + 144000), slice (fresh, 0, 144000), what);
}
} // namespace

TEST (TransportJump, FreshInstanceStartedMidSongMatchesOnePlayedFromTheStart)
{
    struct Case
    {
        const char* what;
        std::function<void (EngineRig&)> settings;
        float lcm;
    };
    const Case cases[] = {
        { "busy", busySettings, 0.0f },
        { "loop off, 256 steps", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 1); }, 0.0f },
        { "loop off, 12 steps", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 1); }, 12.0f },
        { "loop off, long", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 1); }, 5000.0f },
        { "ping-pong turning on the ends", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 6); r.set (P::midiControl2, 4); r.set (P::stepSize, 1); }, 0.0f },
        { "ping-pong, odd loop", [] (EngineRig& r) { busySettings (r); r.set (P::midiControl4, 3); r.set (P::masterLoop, 10); }, 0.0f },
        { "rolling path", [] (EngineRig& r) { busySettings (r); r.set (P::midiControl4, 5); r.set (P::stepSize, 3); r.set (P::masterLoop, 12); }, 0.0f },
        { "rolling back", [] (EngineRig& r) { busySettings (r); r.set (P::midiControl4, 8); r.set (P::stepSize, 3); r.set (P::masterLoop, 97); }, 0.0f },
        { "random path", [] (EngineRig& r) { busySettings (r); r.set (P::midiControl4, 9); }, 0.0f },
        { "two steps a loop", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 3); }, 0.0f },
        { "one step a loop", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 2); }, 0.0f },
    };

    for (const auto& c : cases)
    {
        for (const double start : { 4.0, 19.25, 63.0, 250.0 })
        {
            const auto what = std::string (c.what) + ", start " + std::to_string (start);
            EngineRig straightRig;
            c.settings (straightRig);
            straightRig.handoffs.lcmValue.store (c.lcm);
            withoutLegato (straightRig);
            FakeHost straight (straightRig);
            playUntil (straight, start + 6.0, 4096);
            expectStartMatches (straight, 0.0, start, c.settings, c.lcm, what);
            if (HasFailure())
                return;
        }
    }
}

TEST (TransportJump, FreshInstanceAtBarTwoReportsTheSameLoopCountAsOneFromBarOne)
{
    for (const float masterLoop : { 1.0f, 5.0f, 17.0f })
    {
        EngineRig fromBarOne;
        fromBarOne.set (P::masterLoop, masterLoop);
        FakeHost a (fromBarOne);
        playUntil (a, 4.25, 512);

        EngineRig fromBarTwo;
        fromBarTwo.set (P::masterLoop, masterLoop);
        FakeHost b (fromBarTwo);
        b.locate (4.0);
        playUntil (b, 4.25, 512);

        EXPECT_EQ (fromBarTwo.handoffs.loopMasterValue.load(), fromBarOne.handoffs.loopMasterValue.load()) << masterLoop;
        EXPECT_EQ (fromBarTwo.handoffs.clockMasterValue.load(), fromBarOne.handoffs.clockMasterValue.load()) << masterLoop;
        if (masterLoop == 1.0f)
            EXPECT_EQ (fromBarTwo.handoffs.loopMasterValue.load(), 1.0f);
    }
}

TEST (TransportJump, StartingPlaybackReplaysWithTheSettingsInForce)
{
    // Settings changed while the transport stands still are what the next start plays from.
    EngineRig straightRig;
    busySettings (straightRig);
    withoutLegato (straightRig);
    FakeHost straight (straightRig);
    playUntil (straight, 14.0, 512);

    EngineRig rig;
    withoutLegato (rig);
    FakeHost host (rig);
    host.playing = false;
    host.locate (10.0);
    host.run (2048, 512);
    busySettings (rig);
    withoutLegato (rig);
    host.run (2048, 512);
    host.playing = true;
    const auto startedAt = host.now;
    playUntil (host, 14.0, 512);

    expectSamePass (slice (straight, 240000, 336000), slice (host, startedAt, startedAt + 96000), "start at 10");
}

TEST (TransportJump, FarStartLandsOnItsBeatWithTheClockAndLoopCountOfAPlayThrough)
{
    // Far into the song a start must count its passes from the song's first step, or it plays
    // off the beat (swing on the wrong steps) with the wrong loop count.
    struct Case
    {
        const char* what;
        std::function<void (EngineRig&)> settings;
        float lcm;
        int period;   // steps in a master-loop pass
    };
    const Case cases[] = {
        { "fixed loop", busySettings, 0.0f, 7 },
        { "ping-pong turning on the ends", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 6); r.set (P::midiControl2, 4); r.set (P::stepSize, 1); }, 0.0f, 5 },
        // Every step moves the pitch three steps along a ping-pong over four: a pass of seven
        // steps turns the direction, and every other pass starts falling.
        { "ping-pong, direction alternating by pass", [] (EngineRig& r) { busySettings (r); r.set (P::EuclideanType (2), 1); r.set (P::EuclideanType (3), 1);
                                                                          r.set (P::EuclideanBeats (1), 16); r.set (P::EuclideanSteps (1), 16); r.set (P::midiSequencer (3), 0);
                                                                          r.set (P::midiControl2, 4); r.set (P::stepSize, 3); }, 0.0f, 7 },
        { "loop off, 256 steps", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 1); }, 0.0f, 256 },
        { "loop off, 5000 steps", [] (EngineRig& r) { busySettings (r); r.set (P::masterLoop, 1); }, 5000.0f, 5000 },
    };

    for (const auto& c : cases)
    {
        const auto prepare = [&c] (EngineRig& rig) {
            c.settings (rig);
            rig.handoffs.lcmValue.store (c.lcm);
            withoutLegato (rig);
        };

        EngineRig fromStartRig;
        prepare (fromStartRig);
        FakeHost fromStart (fromStartRig);
        playUntil (fromStart, 25006.5, 8192);
        for (const double start : { 4095.25, 4096.25, 25000.5 })
            expectStartMatches (fromStart, 0.0, start, c.settings, c.lcm, std::string (c.what) + ", start " + std::to_string (start));

        // Playing through from the song start is too slow this far in. A pass boundary carries
        // nothing but the ping-pong direction, so the reference starts at one some passes
        // earlier and plays through the passes between.
        const double target = 1.0e6;
        const double passLength = c.period / 4.0;
        const double boundary = std::floor ((target - 100.0) / passLength) * passLength;
        EngineRig farRig;
        prepare (farRig);
        FakeHost far (farRig);
        far.locate (boundary);
        playUntil (far, target + 6.0, 8192);
        expectStartMatches (far, boundary, target, c.settings, c.lcm, std::string (c.what) + ", start 1000000");
        if (HasFailure())
            return;
    }
}

TEST (TransportJump, LoopLongerThanTheReplayKeepsItsClockOnThePassBoundaries)
{
    // Too long a loop to replay whole: the clock still counts from the real pass boundaries.
    const std::int64_t period = 100000;
    for (const double start : { 30000.25, 24999.0, 50000.0 })
    {
        EngineRig rig;
        busySettings (rig);
        rig.set (P::masterLoop, 1);
        rig.handoffs.lcmValue.store ((float) period);
        FakeHost host (rig);
        host.locate (start);
        host.run (48000, 512);
        ASSERT_FALSE (host.steps.empty());
        for (const auto& s : host.steps)
        {
            EXPECT_EQ (s.record.clock, s.record.index % period + 1) << "start " << start;
            EXPECT_EQ (s.record.loop, 1) << "start " << start;
        }
    }
}

TEST (TransportJump, CountInPlaysItsStepsThenFromZeroWhatAStartAtZeroPlays)
{
    // Every note is held into the next, so one is still held when the song starts.
    const auto settings = [] (EngineRig& rig) {
        busySettings (rig);
        rig.set (P::legatoLoop, 2);
    };

    // The song start inside a block, and on a block's first sample.
    for (const int blockSize : { 441, 512 })
    {
        const auto what = "block " + std::to_string (blockSize);
        EngineRig countInRig;
        settings (countInRig);
        FakeHost countIn (countInRig);
        countIn.locate (-8.0);   // two bars
        playUntil (countIn, 6.0, blockSize);

        EngineRig fromZeroRig;
        settings (fromZeroRig);
        FakeHost fromZero (fromZeroRig);
        playUntil (fromZero, 6.0, blockSize);

        const std::int64_t songStart = 8 * 24000;
        const auto count = slice (countIn, 0, songStart);
        ASSERT_EQ (count.steps.size(), 32u) << what;
        for (size_t i = 0; i < count.steps.size(); ++i)
            EXPECT_EQ (count.steps[i].index, (std::int64_t) i - 32) << what;
        EXPECT_FALSE (count.noteOns.empty()) << what;
        expectSamePass (slice (fromZero, 0, 144000), slice (countIn, songStart, songStart + 144000), what);
    }
}

TEST (TransportJump, JumpWhilePlayingReleasesEveryNoteAtTheJumpBlocksFirstSample)
{
    for (const double target : { 37.3, 1.1, 0.0, -2.0 })
    {
        const auto what = "jump to " + std::to_string (target);
        EngineRig rig;
        rig.playEveryStep();
        for (int n = 1; n <= 21; ++n)
            rig.set (P::midiPitch (n), (float) (58 + 2 * n));
        rig.set (P::midiControl3, 9000);   // every note outlasts its step
        rig.set (P::legatoLoop, 3);        // every other note is held
        rig.set (P::midiLegato (1), 1);
        FakeHost host (rig);
        host.run (6000 * 4 + 100, 512);   // step 3 still sounds, step 4 is held

        std::array<bool, 128> sounding {};
        for (const auto& e : host.events)
            if (e.isNoteOn() || e.isNoteOff())
                sounding[e.data1] = e.isNoteOn();
        std::vector<int> expected;
        for (int n = 0; n < 128; ++n)
            if (sounding[(size_t) n])
                expected.push_back (n);
        ASSERT_GE (expected.size(), 2u) << what;

        host.locate (target);
        const auto jumpAt = host.now;
        const auto before = host.events.size();
        host.run (6000 * 4, 512);

        // The old notes end first, at the jump block's first sample; then the notes alternate.
        std::vector<int> released;
        for (size_t i = before; i < host.events.size() && host.events[i].isNoteOff() && host.events[i].time == jumpAt; ++i)
            released.push_back (host.events[i].data1);
        std::sort (released.begin(), released.end());
        EXPECT_EQ (released, expected) << what;
        for (size_t i = before; i < host.events.size(); ++i)
        {
            const auto& e = host.events[i];
            if (! e.isNoteOn() && ! e.isNoteOff())
                continue;
            ASSERT_NE (sounding[e.data1], e.isNoteOn()) << what << ": note " << (int) e.data1 << " at " << e.time;
            sounding[e.data1] = e.isNoteOn();
        }
    }
}

TEST (TransportJump, StoppedJumpPublishesTheReplayedStepsForTheEditor)
{
    EngineRig straightRig;
    straightRig.playEveryStep();
    FakeHost straight (straightRig);
    playUntil (straight, 10.5, 512);
    const auto& shown = straightRig.handoffs;
    ASSERT_EQ (shown.velocityStepValue.load(), 2.0f);

    // The settings are taken while playing; the jump comes while stopped.
    EngineRig rig;
    rig.playEveryStep();
    FakeHost host (rig);
    host.run (1024, 512);
    host.playing = false;
    host.run (1024, 512);
    for (auto* value : { &rig.handoffs.clockMasterValue, &rig.handoffs.loopMasterValue, &rig.handoffs.pitchStepValue, &rig.handoffs.velocityStepValue })
        value->store (9.0f);

    host.locate (10.5);
    host.block (512);
    EXPECT_EQ (rig.handoffs.clockMasterValue.load(), shown.clockMasterValue.load());
    EXPECT_EQ (rig.handoffs.loopMasterValue.load(), shown.loopMasterValue.load());
    EXPECT_EQ (rig.handoffs.pitchStepValue.load(), shown.pitchStepValue.load());
    EXPECT_EQ (rig.handoffs.velocityStepValue.load(), shown.velocityStepValue.load());

    // At the song start, and before it, the editor shows the first steps.
    for (const double start : { 0.0, -3.0 })
    {
        host.locate (start);
        host.block (512);
        EXPECT_EQ (rig.handoffs.clockMasterValue.load(), 1.0f) << start;
        EXPECT_EQ (rig.handoffs.loopMasterValue.load(), 1.0f) << start;
        EXPECT_EQ (rig.handoffs.pitchStepValue.load(), 1.0f) << start;
        EXPECT_EQ (rig.handoffs.velocityStepValue.load(), 1.0f) << start;
        host.locate (10.5);   // other values again before the next check
        host.block (512);
    }
}
