#include "Playback.h"

#include <algorithm>
#include <cmath>

namespace host
{
namespace
{
// What a DAW's transport tells the plug-in at the start of each block.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    PositionInfo position;
};

juce::AudioPlayHead::PositionInfo positionAt (const Options& options, double samplesPerQuarter,
                                              juce::int64 transportSample, bool playing)
{
    const double ppq = options.startPpq + (double) transportSample / samplesPerQuarter;
    const auto sampleOfPpqZero = (juce::int64) std::llround (options.startPpq * samplesPerQuarter);

    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (playing);
    info.setBpm (options.bpm);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setBarCount ((juce::int64) std::floor (ppq / 4.0));
    info.setTimeInSamples (sampleOfPpqZero + transportSample);
    info.setTimeInSeconds ((double) (sampleOfPpqZero + transportSample) / options.sampleRate);
    return info;
}

juce::MidiMessage toMessage (const IncomingMidi& event)
{
    switch (event.kind)
    {
        case IncomingMidi::Kind::noteOn: return juce::MidiMessage::noteOn (event.channel, event.number, (juce::uint8) event.value);
        case IncomingMidi::Kind::noteOff: return juce::MidiMessage::noteOff (event.channel, event.number, (juce::uint8) event.value);
        case IncomingMidi::Kind::controller: break;
    }
    return juce::MidiMessage::controllerEvent (event.channel, event.number, event.value);
}
} // namespace

void play (juce::AudioPluginInstance& plugin, const Options& options, const MidiSink& sink)
{
    const double samplesPerQuarter = options.sampleRate * 60.0 / options.bpm;
    const auto run = runLength (options);
    const auto rollSamples = (juce::int64) run.rolling;
    const auto totalSamples = (juce::int64) run.total();

    // Events at one sample keep the order they were given in.
    auto incoming = options.incoming;
    std::stable_sort (incoming.begin(), incoming.end(),
                      [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    auto nextIncoming = incoming.cbegin();

    // A MIDI effect may still declare audio buses; they are enabled so the plug-in sees the
    // layout a DAW would give it.
    plugin.enableAllBuses();
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());

    FakePlayHead playHead;
    plugin.setPlayHead (&playHead);
    plugin.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> audio (channels, options.blockSize);
    juce::MidiBuffer midi;

    for (juce::int64 done = 0; done < totalSamples;)
    {
        const bool rolling = done < rollSamples;
        const auto blockEnd = rolling ? rollSamples : totalSamples;
        const int length = (int) juce::jmin ((juce::int64) options.blockSize, blockEnd - done);

        // Once stopped, the transport stays where it stopped.
        playHead.position = positionAt (options, samplesPerQuarter, juce::jmin (done, rollSamples), rolling);

        audio.clear();
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, length);
        midi.clear();
        for (; nextIncoming != incoming.cend() && nextIncoming->sample < done + length; ++nextIncoming)
            midi.addEvent (toMessage (*nextIncoming), (int) (nextIncoming->sample - done));

        // JUCE's VST3 hosting sends notes on as events and controllers through the plug-in's MIDI
        // mapping, as parameter changes at the block's first sample.
        plugin.processBlock (block, midi);

        for (const auto metadata : midi)
            sink (done + metadata.samplePosition, metadata.getMessage());

        done += length;
    }

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
}
} // namespace host
