#include "ProcessorRig.h"

#include "support/HeapCounter.h"

#include <algorithm>
#include <string>

using namespace enginetest;
using namespace testsupport;

TEST (ProcessBlockAllocation, CountingSeesAnAllocation)
{
    // A new-expression the compiler may elide; JUCE's memory block, built in another file, it can't.
    resetCountedAllocations();
    startCountingAllocations();
    const juce::MemoryBlock block (64);
    stopCountingAllocations();
    EXPECT_GE (countedAllocations(), 1);
}

TEST (ProcessBlockAllocation, ProcessBlockNeverAllocatesAfterTheFirstBlock)
{
    ProcessorRig rig;
    // A busy patch: every step sounds, ratchets, legato, swing, humanise, several sequencers.
    rig.set ("EuclideanSteps_1", 16);
    rig.set ("EuclideanType_2", 3);
    rig.set ("EuclideanSpeed_2", 3);
    rig.set ("ratchetLoop", 3);
    rig.set ("midiRatchet_1", 1);
    rig.set ("ratchetValue", 5);
    rig.set ("legatoLoop", 4);
    rig.set ("midiLegato_2", 1);
    rig.set ("midiSwing", 30);
    rig.set ("midiControl8", 900);
    rig.set ("midiControl4", 9);
    rig.set ("masterLoop", 13);
    rig.processor->userPatternActiveValue.store (1.0f);
    rig.processor->userPatternValue1.store (4369.0f);

    rig.block (512);
    resetCountedAllocations();

    const auto controller = juce::MidiMessage::controllerEvent (1, 74, 30).withTimeStamp (3);
    const auto stray = juce::MidiMessage::noteOn (2, 40, (juce::uint8) 80).withTimeStamp (1);
    long notes = 0;
    for (int b = 0; b < 6000; ++b)
    {
        // Between blocks the host may move, stop, change tempo or parameters.
        if (b % 700 == 350)
            rig.locate (b % 1400 == 350 ? 4.0 : 37.5);
        if (b % 900 == 899)
            rig.playHead.playing = ! rig.playHead.playing;
        if (b % 500 == 250)
            rig.playHead.bpm = 60.0 + (b % 7) * 120.0;
        if (b % 1000 == 500)
            rig.set ("EuclideanBeats_1", (float) (5 + b % 29));
        const int size = (b % 5 == 0) ? 8192 : 1 + (b * 37) % 700;
        const std::vector<juce::MidiMessage> incoming = (b % 3 == 0) ? std::vector<juce::MidiMessage> { stray, controller }
                                                                      : std::vector<juce::MidiMessage> {};
        rig.buffer.setSize (2, size, false, false, true);
        rig.midi.clear();
        for (const auto& m : incoming)
            rig.midi.addEvent (m, (int) m.getTimeStamp());

        startCountingAllocations();
        rig.processor->processBlock (rig.buffer, rig.midi);
        stopCountingAllocations();

        for (const auto metadata : rig.midi)
            notes += metadata.getMessage().isNoteOn() ? 1 : 0;
        rig.now += size;
        if (rig.playHead.playing)
            rig.playHead.ppq += size * rig.playHead.bpm / (60.0 * rig.sampleRate);
    }
    EXPECT_EQ (countedAllocations(), 0);
    EXPECT_GT (notes, 1000);
}

TEST (ProcessBlockAllocation, BusiestBlocksFitTheHostsSmallMidiBufferWithoutAllocating)
{
    // At 999 bpm, 32 steps a bar and 8,192 samples a block some 23 steps fall in one block, and
    // with ratchets of 8 on every step they make over 360 events.
    ProcessorRig rig;
    rig.playHead.bpm = 999.0;
    rig.set ("Metre", 32);
    rig.set ("EuclideanSteps_1", 16);
    rig.set ("ratchetValue", 8);
    for (int n = 1; n <= 21; ++n)
        rig.set ("midiRatchet_" + std::to_string (n), 1);

    // The VST3 wrapper's buffer: 2,048 bytes reserved once, kept between blocks, cleared each time.
    juce::MidiBuffer hostMidi;
    hostMidi.ensureSize (2048);

    // Every block after prepareToPlay counts, the first one too.
    resetCountedAllocations();
    int busiest = 0;
    long notes = 0;
    for (int b = 0; b < 40; ++b)
    {
        rig.buffer.setSize (2, 8192, false, false, true);
        hostMidi.clear();

        // A few blocks bypassed in the middle, while notes sound.
        startCountingAllocations();
        if (b >= 20 && b < 23)
            rig.processor->processBlockBypassed (rig.buffer, hostMidi);
        else
            rig.processor->processBlock (rig.buffer, hostMidi);
        stopCountingAllocations();

        busiest = std::max (busiest, hostMidi.getNumEvents());
        for (const auto metadata : hostMidi)
            notes += metadata.getMessage().isNoteOn() ? 1 : 0;
        rig.playHead.ppq += 8192 * rig.playHead.bpm / (60.0 * rig.sampleRate);
    }
    EXPECT_EQ (countedAllocations(), 0);
    EXPECT_GT (busiest, 2048 / 9);
    EXPECT_GT (notes, 37 * 20 * 8);
}
