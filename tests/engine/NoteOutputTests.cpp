#include "EngineRig.h"

using namespace enginetest;

namespace
{
// Plays a fixed pitch sequence 60, 62, 64, ... on every step, on time, with nothing humanised.
void plainSteps (EngineRig& rig)
{
    rig.playEveryStep();
    for (int n = 1; n <= 21; ++n)
        rig.set (P::midiPitch (n), (float) (58 + 2 * n));
}

std::vector<TimedEvent> eventsFor (const FakeHost& host, int note)
{
    std::vector<TimedEvent> result;
    for (const auto& e : host.events)
        if ((e.isNoteOn() || e.isNoteOff()) && e.data1 == note)
            result.push_back (e);
    return result;
}

TimedEvent on (std::int64_t time, int note, int velocity) { return { time, 0x90, (std::uint8_t) note, (std::uint8_t) velocity }; }
TimedEvent off (std::int64_t time, int note) { return { time, 0x80, (std::uint8_t) note, 0 }; }
} // namespace

TEST (NoteOutput, VelocityIsCompressedTowardTheTopThenScaledByTheMaster)
{
    struct Case { float velocity, compress, master; int expected; };
    for (const auto c : { Case { 100, 50, 80, 90 }, Case { 120, 0, 100, 120 }, Case { 127, 100, 100, 127 },
                          Case { 0, 100, 50, 63 }, Case { 64, 25, 100, 79 }, Case { 110, 0, 0, 0 } })
    {
        EngineRig rig;
        plainSteps (rig);
        rig.set (P::midiControl1, 1);
        rig.set (P::midiVolume (1), c.velocity);
        rig.set (P::midiVolume (9), c.compress);
        rig.set (P::midiVolume0, c.master);
        FakeHost host (rig);
        host.run (6000 * 2, 512);
        const auto ons = host.noteOns();
        ASSERT_EQ (ons.size(), 2u);
        EXPECT_EQ (ons[0].data2, c.expected) << c.velocity << " compress " << c.compress << " master " << c.master;
    }
}

TEST (NoteOutput, MutedVelocityStepIsSilentButTheSequencesMoveOn)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::midiControl1, 3);
    rig.set (P::midiVelocityMute (2), 1);
    FakeHost host (rig);
    host.run (6000 * 6, 512);
    ASSERT_EQ (host.steps.size(), 6u);
    const std::vector<int> notes { 60, -1, 64, 66, -1, 70 };
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (host.steps[i].record.note, notes[i]) << "step " << i;
        EXPECT_EQ (host.steps[i].record.pitchStep, (int) (i % 8 + 1));
    }
}

TEST (NoteOutput, SwingDelaysEveryEvenClockStep)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::midiSwing, 20);
    FakeHost host (rig);
    host.run (6000 * 4, 512);
    const auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 4u);
    EXPECT_EQ (ons[0].time, 0);
    EXPECT_EQ (ons[1].time, 6000 + 1200);
    EXPECT_EQ (ons[2].time, 12000);
    EXPECT_EQ (ons[3].time, 18000 + 1200);
}

TEST (NoteOutput, HumaniseDelaysByOneToItsValueAndRaisesVelocityOnlyAtAHundred)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::midiControl1, 1);
    rig.set (P::midiVolume (1), 120);
    rig.set (P::midiControl8, 100);
    FakeHost host (rig);
    host.run (6000LL * 1500, 4096);
    const auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 1500u);
    int longest = 0, shortest = 1000;
    for (size_t m = 0; m < ons.size(); ++m)
    {
        const auto delay = (int) (ons[m].time - 6000 * (std::int64_t) m);
        ASSERT_GE (delay, 1);
        ASSERT_LE (delay, 100);
        EXPECT_EQ (ons[m].data2, delay == 100 ? 121 : 120);
        longest = std::max (longest, delay);
        shortest = std::min (shortest, delay);
    }
    EXPECT_EQ (longest, 100);
    EXPECT_EQ (shortest, 1);

    // 10 samples or less: no effect at all; a top velocity stays within MIDI.
    EngineRig still;
    plainSteps (still);
    still.set (P::midiControl8, 10);
    FakeHost stillHost (still);
    stillHost.run (6000 * 8, 512);
    for (size_t m = 0; m < stillHost.noteOns().size(); ++m)
        EXPECT_EQ (stillHost.noteOns()[m].time, 6000 * (std::int64_t) m);

    EngineRig loud;
    plainSteps (loud);
    loud.set (P::midiVolume (1), 127);
    loud.set (P::midiControl1, 1);
    loud.set (P::midiControl8, 1000);
    FakeHost loudHost (loud);
    loudHost.run (6000 * 200, 4096);
    for (const auto& e : loudHost.noteOns())
        ASSERT_EQ (e.data2, 127);
}

TEST (NoteOutput, GateLengthEndsTheNoteAndWaitsForItsOwnBlock)
{
    // A step 200 samples into a block: on at 200, off a gate of 3000 later.
    EngineRig rig;
    plainSteps (rig);
    FakeHost host (rig);
    host.locate (0.25 - 200.0 / 24000.0);   // the song's second step; the first is replayed
    host.run (6000, 512);
    EXPECT_EQ (eventsFor (host, 62), (std::vector<TimedEvent> { on (200, 62, 110), off (3200, 62) }));

    // The longest gate reaches 17 blocks on: it comes out in the block holding sample 9000.
    EngineRig longGate;
    plainSteps (longGate);
    longGate.set (P::midiControl3, 9000);
    FakeHost longHost (longGate);
    longHost.run (12000, 512);
    EXPECT_EQ (eventsFor (longHost, 60), (std::vector<TimedEvent> { on (0, 60, 120), off (9000, 60) }));
}

TEST (NoteOutput, RatchetFillsTheStepWithNotesEndingTenSamplesEarly)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::midiControl2, 1);
    rig.set (P::midiRatchet (1), 1);
    rig.set (P::ratchetValue, 4);
    FakeHost host (rig);
    host.run (6000, 512);
    EXPECT_EQ (eventsFor (host, 60), (std::vector<TimedEvent> { on (0, 60, 120), off (1490, 60), on (1500, 60, 120), off (2990, 60),
                                                                 on (3000, 60, 120), off (4490, 60), on (4500, 60, 120), off (5990, 60) }));
}

TEST (NoteOutput, LegatoNoteOverlapsTheNextNoteByNineSamples)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::midiLegato (2), 1);
    FakeHost host (rig);
    host.run (6000 * 3, 512);
    EXPECT_EQ (eventsFor (host, 62), (std::vector<TimedEvent> { on (6000, 62, 110), off (12010, 62) }));
    EXPECT_EQ (eventsFor (host, 64), (std::vector<TimedEvent> { on (12001, 64, 115), off (15001, 64) }));
}

TEST (NoteOutput, LegatoNoteHeldThroughRestsIsReleasedAtTheNextSoundingStep)
{
    // Steps 0 and 3 of every six sound; a legato note must outlast the two rests between, and
    // the release dropped by the first rest must still come at the sounding step.
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::EuclideanBeats (1), 6);
    rig.set (P::EuclideanSteps (1), 2);
    rig.set (P::legatoLoop, 2);
    FakeHost host (rig);
    host.run (6000 * 7, 512);
    EXPECT_EQ (eventsFor (host, 60), (std::vector<TimedEvent> { on (0, 60, 120), off (18010, 60) }));
    EXPECT_EQ (eventsFor (host, 62), (std::vector<TimedEvent> { on (18001, 62, 110), off (36010, 62) }));
    EXPECT_EQ (eventsFor (host, 64), (std::vector<TimedEvent> { on (36001, 64, 115) }));
}

TEST (NoteOutput, LegatoNoteFollowedByTheSamePitchIsReleasedBeforeTheNewNote)
{
    EngineRig rig;
    plainSteps (rig);
    for (int n = 1; n <= 21; ++n)
        rig.set (P::midiPitch (n), 60);
    rig.set (P::legatoLoop, 2);
    FakeHost host (rig);
    host.run (6000 * 3 + 100, 512);
    EXPECT_EQ (eventsFor (host, 60), (std::vector<TimedEvent> { on (0, 60, 120), off (6001, 60), on (6001, 60, 110),
                                                                 off (12001, 60), on (12001, 60, 115), off (18001, 60),
                                                                 on (18001, 60, 110) }));
}

TEST (NoteOutput, MutedSequencerKeepsMovingAndKeepsTheHeldNote)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::legatoLoop, 2);
    FakeHost host (rig);
    host.run (6000, 512);
    rig.set (P::Mute_Sequencer, 1);
    host.run (6000 * 3, 512);
    EXPECT_EQ (rig.handoffs.pitchStepValue.load(), 5.0f);   // pitch step 4 played silently
    rig.set (P::Mute_Sequencer, 0);
    host.run (6000, 512);
    EXPECT_EQ (eventsFor (host, 60), (std::vector<TimedEvent> { on (0, 60, 120), off (24010, 60) }));
    EXPECT_EQ (host.noteOns().size(), 2u);
    EXPECT_EQ (host.noteOns()[1], on (24001, 68, 120));
}

TEST (NoteOutput, StopReleasesSoundingAndHeldNotesAtTheFirstStoppedSample)
{
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::legatoLoop, 3);        // steps alternate: the loop reads legato flag 1 or 2
    rig.set (P::midiLegato (1), 1);
    rig.set (P::midiControl3, 9000);
    rig.set (P::midiSwing, 34);        // an even step's note-on waits 2040 samples
    FakeHost host (rig);
    host.run (6000 * 3 + 100, 512);    // ends 100 samples into step 3, whose note-on is still waiting
    const auto stopAt = host.now;
    host.playing = false;
    host.run (20000, 512);

    std::array<int, 128> sounding {};
    for (const auto& e : host.events)
    {
        if (e.time >= stopAt)
            ASSERT_FALSE (e.isNoteOn()) << "a note started after the stop";
        if (e.isNoteOn())
            ++sounding[e.data1];
        if (e.isNoteOff())
        {
            --sounding[e.data1];
            if (e.time >= stopAt)
                EXPECT_EQ (e.time, stopAt);
        }
    }
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sounding[(size_t) n], 0) << "note " << n;
    EXPECT_EQ (rig.engine->scheduler().soundingCount(), 0);
    EXPECT_EQ (rig.engine->scheduler().pendingCount(), 0);
}

TEST (NoteOutput, LastControllerOfABlockIsRepeatedOnce)
{
    EngineRig rig;
    plainSteps (rig);
    FakeHost host (rig);
    host.run (6144, 512);   // steps at 0 and 6000
    host.incoming = { { 10, { 0xb3, 7, 100 }, 3 }, { 20, { 0x90, 60, 100 }, 3 }, { 30, { 0xb0, 10, 20 }, 3 } };
    host.block (512);       // no step in this block: the last note time lies in the past
    std::vector<TimedEvent> controllers;
    for (const auto& e : host.events)
        if (e.isController())
            controllers.push_back (e);
    EXPECT_EQ (controllers, (std::vector<TimedEvent> { { 6144, 0xb0, 10, 20 } }));

    // With a step in the block it goes with the step's note.
    host.incoming.clear();
    host.run (11776 - 6656, 512);
    host.incoming = { { 0, { 0xb0, 1, 64 }, 3 } };
    const auto& out = host.block (512);
    ASSERT_EQ (out.numSteps, 1);
    EXPECT_EQ (host.events.back(), (TimedEvent { 12000, 0xb0, 1, 64 }));
}

TEST (NoteOutput, StoppedOnAStepBoundaryPassesTheIncomingEventsThrough)
{
    EngineRig rig;
    FakeHost host (rig);
    host.playing = false;
    host.incoming = { { 5, { 0xb0, 7, 1 }, 3 } };

    host.locate (2.0);   // on a boundary
    host.block (256);
    EXPECT_TRUE (host.lastPassThrough);
    EXPECT_TRUE (host.events.empty());

    host.locate (2.1);   // the next boundary lies 3600 samples on
    host.block (256);
    EXPECT_FALSE (host.lastPassThrough);
    ASSERT_EQ (host.events.size(), 1u);
    EXPECT_TRUE (host.events[0].isController());

    host.block (4096);   // now the boundary falls inside the block
    EXPECT_TRUE (host.lastPassThrough);
}

namespace
{
// Durations of every note in the output, from each note-on to the next note-off of its pitch.
std::vector<std::int64_t> noteLengths (const FakeHost& host)
{
    std::vector<std::int64_t> lengths;
    std::array<std::int64_t, 128> startedAt;
    startedAt.fill (-1);
    for (const auto& e : host.events)
    {
        if (e.isNoteOn())
            startedAt[e.data1] = e.time;
        else if (e.isNoteOff() && startedAt[e.data1] >= 0)
        {
            lengths.push_back (e.time - startedAt[e.data1]);
            startedAt[e.data1] = -1;
        }
    }
    return lengths;
}
} // namespace

TEST (NoteOutput, HumanisedHeldNoteIsReleasedEvenWhenItStartsAfterTheNextRelease)
{
    // 360-sample steps with up to 1000 samples of humanise: a held note can start after the
    // time the next step releases it. The release then follows the note instead of being lost.
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::Metre, 32);
    rig.set (P::midiControl2, 21);
    rig.set (P::legatoLoop, 2);
    rig.set (P::midiControl8, 1000);
    FakeHost host (rig);
    host.bpm = 999.0;
    host.run (360 * 400, 512);
    const auto lengths = noteLengths (host);
    ASSERT_GT (lengths.size(), 300u);
    for (const auto length : lengths)
    {
        ASSERT_GE (length, 1);
        ASSERT_LE (length, 360 + 1 + 1000 + 10);
    }
}

TEST (NoteOutput, RatchetNotesShorterThanTenSamplesStillEndAfterTheyStart)
{
    // At 8 kHz a 999 bpm step of a 32-step bar is 60 samples: eight ratchets 7 apart would end
    // 3 samples before they start. Each ends one sample after its start instead.
    EngineRig rig;
    plainSteps (rig);
    rig.set (P::Metre, 32);
    rig.set (P::midiControl2, 1);
    rig.set (P::midiRatchet (1), 1);
    rig.set (P::ratchetValue, 8);
    FakeHost host (rig);
    host.sampleRate = 8000.0;
    host.bpm = 999.0;
    host.run (60 * 20, 64);
    const auto lengths = noteLengths (host);
    ASSERT_GE (lengths.size(), 150u);
    for (const auto length : lengths)
        EXPECT_EQ (length, 1);
}
