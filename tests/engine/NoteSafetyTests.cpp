/*
 * Stress tests that every note the engine emits ends exactly once and that nothing sounds after a
 * stop. NoteLedger replays output events in order and asserts, per note number, that note-ons and
 * note-offs alternate. Its sounding count and note-on total feed the final checks.
 * randomiseSettings scatters values over the sequencer, note and loop parameters and the editor
 * handoffs. The engine is driven either through FakeHost blocks or directly through
 * engine->process with a hand-built BlockInput, and its scheduler is then asked how many notes it
 * still holds.
 */
#include "EngineRig.h"

#include <limits>
#include <random>

using namespace enginetest;

namespace
{
// Follows the output note by note: per note number, note-ons and note-offs must alternate.
class NoteLedger
{
public:
    // Reads only events from index from onward, so a caller can pass each block's new events while
    // the sounding state carries across calls. An ASSERT failure here only returns from take, so
    // the caller must check HasFatalFailure.
    void take (const std::vector<TimedEvent>& events, size_t from)
    {
        for (size_t i = from; i < events.size(); ++i)
        {
            const auto& e = events[i];
            if (e.isNoteOn())
            {
                // Note number and velocity must lie in MIDI range before the number indexes the
                // 128-entry array.
                ASSERT_LT (e.data1, 128);
                ASSERT_LE (e.data2, 127);
                ASSERT_FALSE (sounding[e.data1]) << "note " << (int) e.data1 << " started twice at " << e.time;
                sounding[e.data1] = true;
                ++ons;
            }
            else if (e.isNoteOff())
            {
                ASSERT_TRUE (sounding[e.data1]) << "note-off for silent note " << (int) e.data1 << " at " << e.time;
                sounding[e.data1] = false;
            }
        }
    }

    // Counts the notes this ledger saw start but not yet end; 0 means every note-on so far has had
    // its note-off.
    int soundingCount() const
    {
        int n = 0;
        for (bool s : sounding)
            n += s ? 1 : 0;
        return n;
    }

    long ons = 0;

private:
    std::array<bool, 128> sounding {};
};

void randomiseSettings (EngineRig& rig, std::mt19937& random)
{
    // Picks a whole number in lo..hi inclusive and returns it as a float parameter value; pick
    // (58, 64) gives 58 plus a remainder from 0 to 6.
    auto pick = [&random] (int lo, int hi) { return (float) (lo + (int) (random() % (unsigned) (hi - lo + 1))); };
    for (int k = 1; k <= 4; ++k)
    {
        rig.set (P::EuclideanType (k), pick (1, 4));
        rig.set (P::EuclideanBeats (k), pick (2, 34));
        rig.set (P::EuclideanSteps (k), pick (1, 34));
        // Speed stays at 1 in about three draws of four; otherwise it is any value from 1 to 16.
        rig.set (P::EuclideanSpeed (k), random() % 4 == 0 ? pick (1, 16) : 1.0f);
        rig.set (P::EuclideanOffset (k), pick (1, 34));
        rig.set (P::EuclideanInverted (k), pick (0, 1));
        rig.set (P::EuclideanReversed (k), pick (0, 1));
    }
    // A narrow pitch range makes the same note come back while it still sounds.
    for (int n = 1; n <= 21; ++n)
        rig.set (P::midiPitch (n), pick (58, 64));
    for (int n = 1; n <= 21; ++n)
    {
        rig.set (P::midiLegato (n), pick (0, 1));
        rig.set (P::midiRatchet (n), pick (0, 1));
        // Two banks of 21 sequencer flags are set, the second at indexes 22 to 42. A flag is on
        // with a chance of about one in five in the first bank and one in six in the second.
        rig.set (P::midiSequencer (n), random() % 5 == 0 ? 1.0f : 0.0f);
        rig.set (P::midiSequencer (21 + n), random() % 6 == 0 ? 1.0f : 0.0f);
    }
    for (int n = 1; n <= 8; ++n)
        rig.set (P::midiVelocityMute (n), random() % 6 == 0 ? 1.0f : 0.0f);
    rig.set (P::midiControl1, pick (1, 8));
    rig.set (P::midiControl2, pick (1, 21));
    rig.set (P::midiControl3, pick (100, 9000));
    rig.set (P::midiControl4, pick (1, 9));
    rig.set (P::midiControl5, pick (1, 200));
    rig.set (P::midiControl6, pick (-36, 36));
    rig.set (P::midiControl8, pick (0, 1000));
    rig.set (P::midiControl7, pick (0, 1));
    rig.set (P::midiSwing, pick (0, 34));
    rig.set (P::ratchetValue, pick (1, 8));
    rig.set (P::stepSize, pick (1, 21));
    rig.set (P::legatoLoop, pick (1, 22));
    rig.set (P::ratchetLoop, pick (1, 22));
    rig.set (P::masterLoop, pick (1, 97));
    rig.set (P::Mute_Sequencer, random() % 8 == 0 ? 1.0f : 0.0f);
    rig.set (P::Metre, pick (4, 32));
    // The lcm can be 0, which with the master loop Off falls back to 256 steps.
    rig.handoffs.lcmValue.store (pick (0, 300));
    rig.handoffs.userPatternActiveValue.store (pick (0, 1));
    rig.handoffs.userPatternValue1.store (pick (0, 65535));
}
} // namespace

TEST (NoteSafety, EveryNoteEndsExactlyOnceAndNothingSoundsAfterAStop)
{
    long totalOns = 0;
    for (unsigned run = 0; run < 24; ++run)
    {
        SCOPED_TRACE ("run " + std::to_string (run));
        // Each run seeds both the settings generator and the engine from its run number, so a
        // failing run replays identically.
        std::mt19937 random (9000 + run);
        EngineRig rig;
        rig.engine->setRandomSeed (run);
        randomiseSettings (rig, random);
        FakeHost host (rig);
        host.sampleRate = (const double[]) { 44100.0, 48000.0, 96000.0 } [run % 3];
        host.bpm = 20.0 + random() % 980;
        NoteLedger ledger;

        for (int b = 0; b < 8000; ++b)
        {
            // Per block, out of 100 rolls: 3 change the tempo, 3 re-randomise the settings, 2 jump
            // to a position given in eighths of a quarter up to 499.875, and 2 toggle play. About
            // one block in 50 also lacks a tempo.
            const auto roll = random() % 100;
            if (roll < 3)
                host.setTempo (20.0 + random() % 980);
            else if (roll < 6)
                randomiseSettings (rig, random);
            else if (roll < 8)
                host.locate ((double) (random() % 4000) / 8.0);
            else if (roll < 10)
                host.playing = ! host.playing;
            const bool brokenClock = random() % 50 == 0;
            host.hasBpm = ! brokenClock;

            host.incoming.clear();
            if (random() % 10 == 0)
                host.incoming.push_back ({ 0, { 0xb0, (std::uint8_t) (random() % 120), 64 }, 3 });

            const auto before = host.events.size();
            // Block sizes are 1 to 600 samples three times in four and otherwise up to 8192, so
            // steps fall at every kind of block edge.
            const int size = random() % 4 == 0 ? 1 + (int) (random() % 8192) : 1 + (int) (random() % 600);
            const bool stoppedNow = ! host.playing;
            host.block (size);
            ledger.take (host.events, before);
            // take's ASSERTs only leave take, so a fatal failure there is caught here to end the
            // test.
            if (HasFatalFailure())
                return;
            if (stoppedNow)
            {
                ASSERT_EQ (ledger.soundingCount(), 0) << "still sounding in a stopped block " << b;
                for (size_t i = before; i < host.events.size(); ++i)
                    ASSERT_FALSE (host.events[i].isNoteOn()) << "note started while stopped";
            }
        }

        // A closing stopped block flushes whatever the last random block left playing; both the
        // ledger and the scheduler must then be empty.
        host.playing = false;
        const auto before = host.events.size();
        host.block (64);
        ledger.take (host.events, before);
        EXPECT_EQ (ledger.soundingCount(), 0);
        EXPECT_EQ (rig.engine->scheduler().soundingCount(), 0);
        totalOns += ledger.ons;
    }
    // The runs must have played a good deal for the checks to mean anything.
    EXPECT_GT (totalOns, 40000);
}

TEST (NoteSafety, BrokenClockRunsNoStepAndEmitsNothingAtABadPosition)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { const char* what; bool playHead, hasBpm; double bpm, rate; bool hasPpq; double ppq; };
    const Case cases[] = {
        { "no play head", false, true, 120, 48000, true, 1 },
        { "no tempo", true, false, 120, 48000, true, 1 },
        { "tempo 0", true, true, 0, 48000, true, 1 },
        { "negative tempo", true, true, -120, 48000, true, 1 },
        { "tempo NaN", true, true, nan, 48000, true, 1 },
        { "tempo infinite", true, true, inf, 48000, true, 1 },
        { "sample rate 0", true, true, 120, 0, true, 1 },
        { "sample rate NaN", true, true, 120, nan, true, 1 },
        { "no position", true, true, 120, 48000, false, 1 },
        { "position NaN", true, true, 120, 48000, true, nan },
        { "position infinite", true, true, 120, 48000, true, -inf },
        { "position beyond reach", true, true, 120, 48000, true, 1.0e300 },
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.playEveryStep();
        FakeHost host (rig);
        // 6010 samples play the steps at 0 and 6000, so the second note is still sounding when the
        // bad input starts.
        host.run (6000 + 10, 512);   // two notes played, the second still sounding
        ASSERT_EQ (host.steps.size(), 2u);

        BlockInput in;
        in.numSamples = 512;
        in.hasPlayHead = c.playHead;
        in.isPlaying = true;
        in.hasBpm = c.hasBpm;
        in.bpm = c.bpm;
        in.sampleRate = c.rate;
        in.hasPpq = c.hasPpq;
        in.ppq = c.ppq;
        int notesOn = 0, notesOff = 0;
        // Fifty blocks of bad timing must run no step and keep every event inside the 512-sample
        // block. They must start no note, yet still end the note left sounding, exactly once.
        for (int b = 0; b < 50; ++b)
        {
            const auto& out = rig.engine->process (in);
            EXPECT_EQ (out.numSteps, 0) << c.what;
            for (int i = 0; i < out.numEvents; ++i)
            {
                const auto& e = out.events[(size_t) i];
                ASSERT_GE (e.sample, 0) << c.what;
                ASSERT_LT (e.sample, 512) << c.what;
                notesOn += (e.bytes[0] & 0xf0) == 0x90 ? 1 : 0;
                notesOff += (e.bytes[0] & 0xf0) == 0x80 ? 1 : 0;
            }
        }
        EXPECT_EQ (notesOn, 0) << c.what;
        EXPECT_EQ (notesOff, 1) << c.what;   // the note that was sounding still ends
        EXPECT_EQ (rig.engine->scheduler().soundingCount(), 0) << c.what;
    }
}

TEST (NoteSafety, ParametersOutsideTheirRangesAreClampedAndNaNPlaysTheDefault)
{
    // A damaged project: every parameter NaN, infinite or far out of range.
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f };
    for (const float value : bad)
    {
        EngineRig rig;
        // Every parameter index gets the same bad value. The run must still keep its notes paired
        // and advance the step index by exactly one per step.
        for (int i = 0; i < tarvelin::numParameters; ++i)
            rig.set (i, value);
        FakeHost host (rig);
        host.run (48000 * 4, 777);
        NoteLedger ledger;
        ledger.take (host.events, 0);
        for (size_t i = 1; i < host.steps.size(); ++i)
            ASSERT_EQ (host.steps[i].record.index, host.steps[i - 1].record.index + 1);
        EXPECT_FALSE (host.steps.empty()) << value;
    }

    // NaN reads as the default, so the default sequence plays: 4 of 16 steps, pitch 60 first.
    EngineRig rig;
    for (int i = 0; i < tarvelin::numParameters; ++i)
        rig.set (i, std::numeric_limits<float>::quiet_NaN());
    FakeHost host (rig);
    host.run (6000 * 16, 512);
    int sounding = 0;
    for (const auto& s : host.steps)
        sounding += s.record.note >= 0 ? 1 : 0;
    EXPECT_EQ (sounding, 4);
    EXPECT_EQ (host.steps[0].record.note, 60);
}

TEST (NoteSafety, FullQueueDropsWholeNotesNeverANoteOffAlone)
{
    // Far more notes than the queue holds at once: 999 bpm at 32 steps a bar, eight ratchets
    // per step and a low sample rate make hundreds of pending notes per block.
    EngineRig rig;
    rig.playEveryStep();
    rig.set (P::Metre, 32);
    rig.set (P::ratchetValue, 8);
    rig.set (P::ratchetLoop, 2);
    rig.set (P::midiRatchet (1), 1);
    rig.set (P::midiControl3, 9000);
    rig.set (P::midiControl8, 1000);
    for (int n = 1; n <= 21; ++n)
        rig.set (P::midiPitch (n), (float) (20 + 4 * n));
    FakeHost host (rig);
    host.sampleRate = 8000.0;
    host.bpm = 999.0;
    host.run (8192 * 40, 8192);
    NoteLedger ledger;
    ledger.take (host.events, 0);
    host.playing = false;
    const auto before = host.events.size();
    // The stopped block must release every note still sounding, which shows no note-off was
    // dropped while its note-on was kept. More than 1000 note-ons show the queue really came under
    // load.
    host.block (8192);
    ledger.take (host.events, before);
    EXPECT_EQ (ledger.soundingCount(), 0);
    EXPECT_GT (ledger.ons, 1000);
}
