#include "ProcessorRig.h"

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
    EXPECT_EQ (rig.processor->clockMasterValue.load(), 64.0f);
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
    // 4 of 16 steps sound; the pitch sequence only moves on them: 60, 48, 72, 65 ... (the
    // default quantiser lets every class through).
    EXPECT_EQ (notes, (std::vector<int> { 60, 48, 72, 65, 62, 59, 61, 62 }));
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
