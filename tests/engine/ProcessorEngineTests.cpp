#include "ProcessorRig.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

using namespace enginetest;

TEST (ProcessorEngine, FourBarsAt120BpmPutANoteOnEvery6000thSample)
{
    ProcessorRig rig;
    rig.set ("EuclideanSteps_1", 16);
    rig.set ("midiControl8", 0);
    for (int b = 0; b < 48000 * 8 / 512; ++b)
        rig.block (512);

    const auto ons = rig.noteOnTimes();
    ASSERT_EQ (ons.size(), 64u);
    for (size_t m = 0; m < ons.size(); ++m)
        EXPECT_EQ (ons[m], (std::int64_t) (6000 * m));

    int offs = 0;
    for (const auto& e : rig.events)
    {
        offs += e.message.isNoteOff() ? 1 : 0;
        EXPECT_EQ (e.message.getChannel(), 1);
    }
    EXPECT_GE (offs, 63);
    // Master Loop "Off": the loop is sequencer 1's 16 steps, with or without a window.
    EXPECT_EQ (rig.processor->clockMasterValue.load(), 16.0f);
    EXPECT_EQ (rig.processor->loopMasterValue.load(), 1.0f);
    EXPECT_EQ (rig.processor->lcmValue.load(), 16.0f);
    EXPECT_EQ (rig.processor->bpmValue.load(), 120.0f);
}

TEST (ProcessorEngine, DefaultSettingsPlayTheFirstSequencersFourPulses)
{
    ProcessorRig rig;
    for (int b = 0; b < 48000 * 4 / 500; ++b)
        rig.block (500);

    std::vector<int> notes;
    for (const auto& e : rig.events)
        if (e.message.isNoteOn (true))
            notes.push_back (e.message.getNoteNumber());
    // 4 of 16 steps sound; the pitch sequence only moves on them: 60, 48, 72, 65 (the default
    // quantiser lets every class through). The loop with Master Loop "Off" is sequencer 1's
    // 16 steps, so every bar starts the pitch sequence afresh, as a window shows it.
    EXPECT_EQ (notes, (std::vector<int> { 60, 48, 72, 65, 60, 48, 72, 65 }));
}

TEST (ProcessorEngine, StoppedOnABoundaryPassesIncomingMidiThroughAndDropsItOtherwise)
{
    ProcessorRig rig;
    rig.playHead.playing = false;
    auto noteOn = juce::MidiMessage::noteOn (3, 70, (juce::uint8) 99).withTimeStamp (17);
    auto controller = juce::MidiMessage::controllerEvent (2, 7, 50).withTimeStamp (30);

    rig.locate (0.0);
    rig.block (256, { noteOn, controller });
    ASSERT_EQ (rig.events.size(), 2u);
    EXPECT_EQ (rig.events[0].time, 17);
    EXPECT_TRUE (rig.events[0].message.isNoteOn());
    EXPECT_EQ (rig.events[0].message.getChannel(), 3);
    EXPECT_TRUE (rig.events[1].message.isController());

    // Between boundaries: the incoming events are dropped, the controller is repeated on channel 1.
    rig.events.clear();
    rig.locate (0.1);
    rig.block (256, { noteOn, controller });
    ASSERT_EQ (rig.events.size(), 1u);
    EXPECT_TRUE (rig.events[0].message.isControllerOfType (7));
    EXPECT_EQ (rig.events[0].message.getChannel(), 1);
    EXPECT_EQ (rig.events[0].message.getControllerValue(), 50);
}

TEST (ProcessorEngine, WithoutAPlayHeadNoStepRuns)
{
    ProcessorRig rig;
    rig.processor->setPlayHead (nullptr);
    for (int b = 0; b < 200; ++b)
        rig.block (512);
    EXPECT_TRUE (rig.noteOnTimes().empty());
    EXPECT_EQ (rig.processor->bpmValue.load(), 0.0f);
}

TEST (ProcessorEngine, StopEndsEveryNoteInTheFirstStoppedBlock)
{
    ProcessorRig rig;
    rig.set ("legatoLoop", 2);   // every note held until the next
    rig.set ("EuclideanSteps_1", 16);
    for (int b = 0; b < 100; ++b)
        rig.block (512);
    const auto stoppedAt = rig.now;
    rig.playHead.playing = false;
    rig.block (512);
    rig.block (512);

    std::array<int, 128> sounding {};
    for (const auto& e : rig.events)
    {
        if (e.message.isNoteOn (true))
            ++sounding[(size_t) e.message.getNoteNumber()];
        if (e.message.isNoteOff (false))
        {
            --sounding[(size_t) e.message.getNoteNumber()];
            if (e.time >= stoppedAt)
            {
                EXPECT_EQ (e.time, stoppedAt);
            }
        }
    }
    for (int n : sounding)
        EXPECT_EQ (n, 0);
}

namespace
{
// Humanise at its widest and the random path: everything the instance's seed decides.
void useRandomness (ProcessorRig& rig)
{
    rig.set ("EuclideanSteps_1", 16);
    rig.set ("midiControl8", 1000);
    rig.set ("midiControl4", 9);
    rig.set ("midiControl2", 21);
}

std::vector<std::string> playedNotes (const ProcessorRig& rig)
{
    std::vector<std::string> notes;
    for (const auto& e : rig.events)
        if (e.message.isNoteOn (true))
            notes.push_back (std::to_string (e.time) + " " + std::to_string (e.message.getNoteNumber()));
    return notes;
}

// Notes sounding after the events so far, by note number.
std::array<int, 128> soundingNotes (const std::vector<HostEvent>& events)
{
    std::array<int, 128> sounding {};
    for (const auto& e : events)
    {
        if (e.message.isNoteOn (true))
            ++sounding[(size_t) e.message.getNoteNumber()];
        else if (e.message.isNoteOff (false))
            --sounding[(size_t) e.message.getNoteNumber()];
    }
    return sounding;
}

int noteOffsAt (const std::vector<HostEvent>& events, std::int64_t time, int note)
{
    int count = 0;
    for (const auto& e : events)
        count += (e.time == time && e.message.isNoteOff (false) && e.message.getNoteNumber() == note) ? 1 : 0;
    return count;
}
} // namespace

TEST (InstanceSeed, TwoInstancesDrawDifferentHumaniseAndPath)
{
    ProcessorRig first, second;
    useRandomness (first);
    useRandomness (second);
    for (int b = 0; b < 48000 * 4 / 512; ++b)
    {
        first.block (512);
        second.block (512);
    }
    ASSERT_GE (first.noteOnTimes().size(), 30u);
    EXPECT_NE (first.noteOnTimes(), second.noteOnTimes());
    EXPECT_NE (playedNotes (first), playedNotes (second));
}

TEST (InstanceSeed, RestoredProjectPlaysLikeTheSavedOne)
{
    ProcessorRig saved, loaded;
    useRandomness (saved);
    juce::MemoryBlock state;
    saved.processor->getStateInformation (state);
    loaded.processor->setStateInformation (state.getData(), (int) state.getSize());

    for (int b = 0; b < 48000 * 4 / 512; ++b)
    {
        saved.block (512);
        loaded.block (512);
    }
    ASSERT_GE (saved.noteOnTimes().size(), 30u);
    EXPECT_EQ (playedNotes (loaded), playedNotes (saved));
}

TEST (NoteOutput, BypassEndsSoundingNotesAndPassesMidiThrough)
{
    ProcessorRig rig;
    rig.set ("legatoLoop", 2);   // every note held until the next
    rig.set ("EuclideanSteps_1", 16);
    rig.set ("midiControl8", 0);
    for (int b = 0; b < 50; ++b)
        rig.block (512);
    const auto before = soundingNotes (rig.events);
    ASSERT_GT (std::count (before.begin(), before.end(), 1), 0);
    ASSERT_EQ (std::count_if (before.begin(), before.end(), [] (int n) { return n != 0 && n != 1; }), 0);

    const auto noteOn = juce::MidiMessage::noteOn (3, 70, (juce::uint8) 99).withTimeStamp (17);
    const auto controller = juce::MidiMessage::controllerEvent (2, 7, 50).withTimeStamp (30);
    const auto bypassedAt = rig.now;
    for (int b = 0; b < 20; ++b)
        rig.bypassedBlock (512, { noteOn, controller });

    // The first bypassed block ends what sounds, at its first sample; every bypassed block
    // carries the host's events unchanged.
    int passed = 0;
    for (const auto& e : rig.events)
    {
        if (e.time < bypassedAt)
            continue;
        if (e.message.getChannel() == 1)
        {
            EXPECT_TRUE (e.message.isNoteOff (false));
            EXPECT_EQ (e.time, bypassedAt);
            continue;
        }
        ++passed;
        const auto offset = (e.time - bypassedAt) % 512;
        EXPECT_TRUE (e.message.isNoteOn() ? offset == 17 && e.message.getNoteNumber() == 70
                                          : offset == 30 && e.message.isControllerOfType (7));
    }
    EXPECT_EQ (passed, 40);
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (noteOffsAt (rig.events, bypassedAt, n), before[(size_t) n]) << n;

    // Back in the song, where the host now stands: nothing left over, steps on the beat grid.
    const auto resumedAt = rig.now;
    rig.events.clear();
    for (int b = 0; b < 50; ++b)
        rig.block (512);
    ASSERT_FALSE (rig.noteOnTimes().empty());
    for (const auto& e : rig.events)
    {
        if (e.message.isNoteOff (false))
        {
            EXPECT_GT (e.time, resumedAt);
        }
    }
    for (auto t : rig.noteOnTimes())
        EXPECT_TRUE (t % 6000 == 0 || t % 6000 == 1) << t; // a legato successor starts a sample late
}

TEST (NoteOutput, NotesLeftAtDeactivationEndInTheFirstBlockAfterReactivation)
{
    for (const char* what : { "held legato", "long gate" })
    {
        SCOPED_TRACE (what);
        ProcessorRig rig;
        rig.set ("EuclideanSteps_1", 16);
        rig.set ("midiControl8", 0);
        if (std::string (what) == "held legato")
            rig.set ("legatoLoop", 2);
        else
            rig.set ("midiControl3", 9000);
        for (int b = 0; b < 50; ++b)
            rig.block (512);
        const auto before = soundingNotes (rig.events);
        ASSERT_GT (std::count (before.begin(), before.end(), 1), 0);

        rig.processor->releaseResources();
        rig.processor->prepareToPlay (48000.0, 8192);
        const auto resumedAt = rig.now;
        rig.block (512);
        for (int n = 0; n < 128; ++n)
            EXPECT_EQ (noteOffsAt (rig.events, resumedAt, n), before[(size_t) n]) << n;
    }
}

// With Master Loop "Off" the loop is made from the parameters by the processor itself: a host's
// change of a Euclidean setting, or a project loaded and never opened in a window, plays the
// loop the Euclidean page would show, not a fallback that only a window would correct.
TEST (ProcessorEngine, LoopWithMasterLoopOffFollowsTheHostWithNoWindow)
{
    ProcessorRig rig;
    rig.set ("midiControl8", 0);
    // The longest clock reached over a stretch of `steps` sixteenths (6000 samples each).
    auto longestClock = [&rig] (int steps) {
        float longest = 0.0f;
        for (int b = 0; b < steps * 12; ++b)
        {
            rig.block (500);
            longest = std::max (longest, rig.processor->clockMasterValue.load());
        }
        return (int) longest;
    };

    struct Case { const char* what; int type2, length2, speed2; int loop; };
    for (const auto c : { Case { "sequencer 1 alone", 1, 12, 1, 16 }, Case { "with a rhythm of 12", 3, 12, 1, 48 },
                          Case { "12 at speed 2", 3, 12, 2, 48 }, Case { "a pitch-only 12 counts nowhere", 2, 12, 1, 16 },
                          Case { "10", 4, 10, 1, 80 } })
    {
        rig.set ("EuclideanType_2", (float) c.type2);
        rig.set ("EuclideanBeats_2", (float) c.length2);
        rig.set ("EuclideanSpeed_2", (float) c.speed2);
        rig.locate (0.0);
        EXPECT_EQ (longestClock (2 * c.loop + 4), c.loop) << c.what;
    }

    // No sequencer active: a bar of 16.
    for (const char* type : { "EuclideanType_1", "EuclideanType_2" })
        rig.set (type, 1);
    rig.locate (0.0);
    EXPECT_EQ (longestClock (40), 16);

    // "Include Pitch", the editor's own choice, brings the pitch cycle in: 7 steps moved on
    // sequencer 1's 4 triggers in 16 take 28 steps, and with the 16 a loop of 112.
    rig.set ("EuclideanType_1", 4);
    rig.set ("midiControl2", 7);
    rig.processor->loopIncludesPitch.store (true);
    rig.locate (0.0);
    EXPECT_EQ (longestClock (240), 112);
}

namespace
{
// Beside sequencer 1's 16 cells, a rhythm of 15 steps at speed 3 counts 45: with Master Loop
// "Off" a loop of 720 steps.
void loopOf720 (ProcessorRig& rig)
{
    rig.set ("EuclideanType_2", 3);
    rig.set ("EuclideanBeats_2", 15);
    rig.set ("EuclideanSpeed_2", 3);
}

void playABar (ProcessorRig& rig)
{
    for (int b = 0; b < 48000 * 2 / 500; ++b)
        rig.block (500);
}
} // namespace

// A locate while the transport is stopped shows where that place stands in the loop the settings
// in force make, whether the instance is fresh, restored or has played with other settings, and
// playing from there goes on from the clock shown.
TEST (ProcessorEngine, StoppedLocateShowsTheClockInTheLoopOfTheSettingsInForce)
{
    struct Case { const char* what; std::function<void (ProcessorRig&)> setUp; std::int64_t step; float clock; };
    const Case cases[] = {
        { "fresh, 16 steps", [] (ProcessorRig&) {}, 1000, 8.0f },
        { "restored, 720 steps", [] (ProcessorRig& rig) {
              ProcessorRig saved;
              loopOf720 (saved);
              juce::MemoryBlock state;
              saved.processor->getStateInformation (state);
              rig.processor->setStateInformation (state.getData(), (int) state.getSize());
          }, 2000, 560.0f },
        { "played 16, stopped, then 720", [] (ProcessorRig& rig) {
              playABar (rig);
              rig.playHead.playing = false;
              rig.block (500);
              loopOf720 (rig);
          }, 2000, 560.0f },
        { "played 720, stopped, then 16", [] (ProcessorRig& rig) {
              loopOf720 (rig);
              playABar (rig);
              rig.playHead.playing = false;
              rig.block (500);
              rig.set ("EuclideanType_2", 1);
          }, 1000, 8.0f },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        c.setUp (rig);
        rig.playHead.playing = false;
        rig.locate ((double) c.step / 4.0);
        rig.block (500);
        rig.block (500);
        EXPECT_EQ (rig.processor->clockMasterValue.load(), c.clock) << c.what;

        rig.playHead.playing = true;
        rig.block (500);
        EXPECT_EQ (rig.processor->clockMasterValue.load(), c.clock + 1.0f) << c.what << ", once playing";
    }
}
