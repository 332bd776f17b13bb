#pragma once

// The real processor in-process, driven block by block by a fake play head.

#include "PluginProcessor.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enginetest
{
using testsupport::FakePlayHead;

// One MIDI event the processor handed back, at its absolute sample.
struct HostEvent
{
    std::int64_t time = 0;
    juce::MidiMessage message;
};

class ProcessorRig
{
public:
    explicit ProcessorRig (double rate = 48000.0, int maxBlock = 8192)
        : processor (std::make_unique<TarvelinProcessor>()), sampleRate (rate), buffer (2, maxBlock)
    {
        processor->setPlayHead (&playHead);
        processor->setRateAndBufferSizeDetails (rate, maxBlock);
        processor->prepareToPlay (rate, maxBlock);
        midi.ensureSize (256 * 1024);
    }

    ~ProcessorRig() { processor->releaseResources(); }

    // Sets a parameter in its own range, as the host would.
    void set (const std::string& id, float value)
    {
        auto* param = processor->apvts.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    // Runs one block with the given incoming events; the play head moves on while playing.
    void block (int numSamples, const std::vector<juce::MidiMessage>& incoming = {})
    {
        run (numSamples, incoming, false);
    }

    // The same, while the host bypasses the plug-in.
    void bypassedBlock (int numSamples, const std::vector<juce::MidiMessage>& incoming = {})
    {
        run (numSamples, incoming, true);
    }

    void locate (double ppq)
    {
        start = playHead.ppq = ppq;
        startSample = now;
    }

    std::vector<std::int64_t> noteOnTimes() const
    {
        std::vector<std::int64_t> times;
        for (const auto& e : events)
            if (e.message.isNoteOn (true))
                times.push_back (e.time);
        return times;
    }

    std::unique_ptr<TarvelinProcessor> processor;
    FakePlayHead playHead;
    double sampleRate;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::vector<HostEvent> events;
    std::int64_t now = 0;

private:
    void run (int numSamples, const std::vector<juce::MidiMessage>& incoming, bool bypassed)
    {
        buffer.setSize (2, numSamples, false, false, true);
        midi.clear();
        for (const auto& m : incoming)
            midi.addEvent (m, (int) m.getTimeStamp());
        if (bypassed)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
        for (const auto metadata : midi)
            events.push_back ({ now + metadata.samplePosition, metadata.getMessage() });
        now += numSamples;
        if (playHead.playing)
            playHead.ppq = start + (double) (now - startSample) * playHead.bpm / (60.0 * sampleRate);
    }

    double start = 0.0;
    std::int64_t startSample = 0;
};
} // namespace enginetest
