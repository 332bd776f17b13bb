#include "LoopReplay.h"

#include "support/FakePlayHead.h"

#include <algorithm>
#include <cmath>

namespace wholeeditor
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The values the editor hands to the engine outside the parameters and the saved state.
void copyHandedValues (TarvelinProcessor& from, TarvelinProcessor& to)
{
    std::atomic<float> TarvelinProcessor::* const handed[] = {
        &TarvelinProcessor::lcmValue,          &TarvelinProcessor::userPatternActiveValue,
        &TarvelinProcessor::userPatternValue1, &TarvelinProcessor::userPatternValue2,
        &TarvelinProcessor::userPatternValue3, &TarvelinProcessor::userPatternValue4,
        &TarvelinProcessor::userPatternValue5, &TarvelinProcessor::userPatternValue6,
    };
    for (auto member : handed)
        (to.*member).store ((from.*member).load());
}

// Swing and humanise move a step's notes in time only, never whether it sounds; but a swung or
// humanised ratchet's later notes reach into the next step's span. Held straight, every note of
// a step lies inside its span, so a note's time names its step.
void playStraight (TarvelinProcessor& p)
{
    for (const char* id : { "midiSwing", "midiControl8" })
        if (auto* parameter = p.apvts.getParameter (id))
            parameter->setValueNotifyingHost (0.0f);
}
} // namespace

PlayedLoop playOneLoop (TarvelinProcessor& instance, int loopSteps)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    TarvelinProcessor copy;
    copy.setStateInformation (block.getData(), (int) block.getSize());
    copyHandedValues (instance, copy);
    playStraight (copy);

    testsupport::FakePlayHead head;
    head.bpm = 120.0;
    head.ppq = 0.0;
    copy.setPlayHead (&head);
    copy.setRateAndBufferSizeDetails (sampleRate, blockSize);
    copy.prepareToPlay (sampleRate, blockSize);

    PlayedLoop loop;
    loop.noteOn.assign ((size_t) loopSteps, false);
    loop.clockAt.assign ((size_t) loopSteps, 0);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const double beatsPerSample = head.bpm / 60.0 / sampleRate;
    // Notes leave at their own time, which may lie in a later block than the step's start; a note
    // belongs to the step whose span holds it. The loop's steps lie at whole multiples of the Metre's step from position 0.
    // Every step publishes its position; a value below 0 left after a block says none ran. The
    // loop ends with the step that wraps it, whose block still carries the last step's late
    // notes. The longest step (Metre 4 at 120 bpm) spans 47 blocks, so the bound is never reached.
    const int maxBlocks = (loopSteps + 2) * 60;
    int stepsSeen = 0;
    for (int b = 0; b < maxBlocks && stepsSeen <= loopSteps; ++b)
    {
        const double blockStart = head.ppq;
        copy.ppqStepPosition.store (-1.0f);
        midi.clear();
        buffer.clear();
        copy.processBlock (buffer, midi);
        head.ppq += blockSize * beatsPerSample;
        if (copy.ppqStepPosition.load() >= 0.0f)
        {
            if (stepsSeen < loopSteps)
                loop.clockAt[(size_t) stepsSeen] = (int) copy.clockMasterValue.load();
            ++stepsSeen;
        }
        const double beatsPerStep = 4.0 / (double) copy.playedSettings().metre;
        for (const auto event : midi)
            if (event.getMessage().isNoteOn (true))
            {
                const double at = blockStart + event.samplePosition * beatsPerSample;
                const auto step = (int) std::floor (at / beatsPerStep + 0.01);
                if (step >= 0 && step < loopSteps)
                    loop.noteOn[(size_t) step] = true;
            }
    }
    loop.stepsRun = std::min (stepsSeen, loopSteps);
    loop.settings = copy.playedSettings();
    copy.releaseResources();
    copy.setPlayHead (nullptr);
    return loop;
}
} // namespace wholeeditor
