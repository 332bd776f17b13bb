#include "Playback.h"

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
} // namespace

void play (juce::AudioPluginInstance& plugin, const Options& options, const MidiSink& sink)
{
    const double samplesPerQuarter = options.sampleRate * 60.0 / options.bpm;
    const double rollEndPpq = options.stopAtPpq ? *options.stopAtPpq : options.startPpq + 4.0 * options.bars;
    const auto rollSamples = (juce::int64) std::llround ((rollEndPpq - options.startPpq) * samplesPerQuarter);
    const auto stoppedSamples = options.stopAtPpq ? (juce::int64) std::llround (4.0 * samplesPerQuarter) : 0;
    const auto totalSamples = rollSamples + stoppedSamples;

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
        plugin.processBlock (block, midi);

        for (const auto metadata : midi)
            sink (done + metadata.samplePosition, metadata.getMessage());

        done += length;
    }

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
}
} // namespace host
