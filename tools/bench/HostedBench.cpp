// tarvelin-bench-hosted BUNDLE: times 512-sample blocks through the built bundle, loaded through
// JUCE's VST3 hosting as a DAW loads it, with and without a step. tarvelin-bench runs it and
// prints its two lines beside the direct ones.

#include "BlockTiming.h"
#include "HostProcess.h"
#include "PluginSession.h"
#include "support/FakePlayHead.h"

#include "parameters/ParameterTable.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace
{
void measure (const char* bundle, int blockSize, double seconds, bench::Timing& withStep, bench::Timing& withoutStep)
{
    // This is the same run as the direct measure, with the same settings and transport, but the
    // plug-in is reached through a hosting session. The session must outlive every plugin call
    // below.
    host::PluginSession session (bundle, bench::sampleRate, blockSize);
    auto& plugin = session.plugin();
    plugin.enableAllBuses();
    std::vector<host::ParameterSetting> settings;
    for (const auto& setting : bench::everyStepSounding)
        settings.push_back ({ tarvelin::parameterIndex (setting.id), setting.value });
    session.apply (settings);

    testsupport::FakePlayHead transport;
    // The transport is a local, so it is attached before prepareToPlay and detached after release.
    plugin.setPlayHead (&transport);
    plugin.prepareToPlay (bench::sampleRate, blockSize);

    // The buffer has at least one channel, even for a bus layout with no audio.
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), 1);
    juce::AudioBuffer<float> audio (channels, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (64 * 1024);

    bench::playTimedBlocks (
        blockSize, seconds, withStep, withoutStep,
        [&] (long, double ppq) {
            // Only ppq moves between blocks, taken from each block's first sample, as in the
            // direct lines.
            transport.ppq = ppq;
            midi.clear();
        },
        [&] { plugin.processBlock (audio, midi); });
    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
}
} // namespace

int main (int argc, char* argv[])
{
    // Exit code 2 means a usage error, 1 an exception, and 0 that both lines were printed.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: tarvelin-bench-hosted BUNDLE\n");
        return 2;
    }
    // This is called before the JUCE initialiser, since two JUCE copies share this process.
    host::prepareXlibForTwoJuceCopies();
    juce::ScopedJuceInitialiser_GUI juce;

    try
    {
        bench::Timing withStep, withoutStep;
        measure (argv[1], 512, 1200.0, withStep, withoutStep);
        bench::report ("hosted_block512_nostep", withoutStep);
        bench::report ("hosted_block512_step", withStep);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "tarvelin-bench-hosted: %s\n", e.what());
        return 1;
    }
}
