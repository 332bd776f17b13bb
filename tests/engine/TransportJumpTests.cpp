#include "EngineRig.h"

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

            EngineRig freshRig;
            c.settings (freshRig);
            freshRig.handoffs.lcmValue.store (c.lcm);
            withoutLegato (freshRig);
            FakeHost fresh (freshRig);
            fresh.locate (start);
            playUntil (fresh, start + 6.0, 4096);

            const auto from = (std::int64_t) std::llround (start * 24000.0);
            expectSamePass (slice (straight, from, from + 144000), slice (fresh, 0, 144000), what);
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
