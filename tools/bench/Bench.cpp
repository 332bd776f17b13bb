// Prints how long TarvelinProcessor::processBlock takes per call, for blocks with and without a
// step, directly and through the built bundle as a host calls it; the step grid's missed/doubled
// count, the relation table parse, the pattern matcher and the editor's paint pass on each page.
// A program to run by hand, not a test.

#include "PluginProcessor.h"
#include "BlockTiming.h"
#include "TimingSweep.h"
#include "support/FakePlayHead.h"
#include "RelationParseBench.h"
#include "PatternMatchBench.h"
#include "PaintBench.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
using SteadyPlayHead = testsupport::FakePlayHead;
using bench::Timing;
using bench::report;

void set (TarvelinProcessor& processor, const char* id, float value)
{
    auto* p = processor.apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

void everyStepSounding (TarvelinProcessor& processor)
{
    for (const auto& setting : bench::everyStepSounding)
        set (processor, setting.id, setting.value);
}

// The longest loop-length search there is, made again at every step: four long sparse rhythms
// that move the pitch, a rolling path over 21 steps whose step size makes 63 advances a cycle,
// "Include Pitch" on, and sequencer 4's offset moving at every block.
void longestOffLoopSearch (TarvelinProcessor& processor)
{
    const struct { int length, pulses, speed, offset; } rhythms[] = { { 34, 1, 16, 1 }, { 33, 1, 16, 7 }, { 31, 1, 15, 3 }, { 29, 1, 16, 11 } };
    for (int n = 0; n < 4; ++n)
    {
        const auto digit = std::to_string (n + 1);
        set (processor, ("EuclideanType_" + digit).c_str(), n % 2 == 0 ? 4.0f : 2.0f);
        set (processor, ("EuclideanBeats_" + digit).c_str(), (float) rhythms[n].length);
        set (processor, ("EuclideanSteps_" + digit).c_str(), (float) rhythms[n].pulses);
        set (processor, ("EuclideanSpeed_" + digit).c_str(), (float) rhythms[n].speed);
        set (processor, ("EuclideanOffset_" + digit).c_str(), (float) rhythms[n].offset);
    }
    set (processor, "midiControl2", 21);
    set (processor, "midiControl4", 5);   // a rolling path: three positions a step
    set (processor, "stepSize", 20);
    processor.loopIncludesPitch.store (true);
}

// A new offset at every block, so no two steps in a row find the same settings.
void moveAnOffset (TarvelinProcessor& processor, long block)
{
    set (processor, "EuclideanOffset_4", (float) (1 + block % 34));
}

// Plays `seconds` of 120 bpm at 48 kHz in blocks of `blockSize` and times each processBlock
// call, apart by whether a step boundary fell inside the block. `everyBlock` runs untimed before
// each block.
void measure (int blockSize, double seconds, Timing& withStep, Timing& withoutStep,
              void (*setUp) (TarvelinProcessor&) = everyStepSounding,
              void (*everyBlock) (TarvelinProcessor&, long) = nullptr)
{
    auto processor = std::make_unique<TarvelinProcessor>();
    SteadyPlayHead playHead;
    processor->setPlayHead (&playHead);
    processor->setRateAndBufferSizeDetails (bench::sampleRate, blockSize);
    processor->prepareToPlay (bench::sampleRate, blockSize);
    setUp (*processor);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (64 * 1024);

    bench::playTimedBlocks (
        blockSize, seconds, withStep, withoutStep,
        [&] (long block, double ppq) {
            playHead.ppq = ppq;
            midi.clear();
            if (everyBlock != nullptr)
                everyBlock (*processor, block);
        },
        [&] { processor->processBlock (buffer, midi); });
    processor->releaseResources();
}

// The same 512-sample blocks through the built bundle, as a host calls it. JUCE's VST3 hosting
// cannot share this program with the plug-in's own copy of JUCE, so a program of its own plays
// them; its lines are printed here, beside the direct ones.
void measureHosted()
{
    const std::string command = std::string ("'") + TARVELIN_HOSTED_BENCH_PATH + "' '" + TARVELIN_BUNDLE_PATH + "'";
    std::fflush (stdout);
    FILE* lines = popen (command.c_str(), "r");
    if (lines == nullptr)
    {
        std::printf ("hosted_block512 failed to start %s\n", TARVELIN_HOSTED_BENCH_PATH);
        return;
    }
    char line[256];
    while (std::fgets (line, sizeof line, lines) != nullptr)
        std::fputs (line, stdout);
    if (pclose (lines) != 0)
        std::printf ("hosted_block512 failed: %s\n", command.c_str());
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    Timing step64, nostep64, step512, nostep512;
    measure (64, 600.0, step64, nostep64);
    measure (512, 1200.0, step512, nostep512);
    report ("block64_nostep", nostep64);
    report ("block64_step", step64);
    report ("block512_nostep", nostep512);
    report ("block512_step", step512);
    measureHosted();

    Timing searchStep, searchNoStep;
    measure (512, 600.0, searchStep, searchNoStep, longestOffLoopSearch, moveAnOffset);
    report ("offloop_search_block512_nostep", searchNoStep);
    report ("offloop_search_block512_step", searchStep);

    const auto sweep = runTimingSweep();
    std::printf ("timing_sweep cases=%ld missed=%ld doubled=%ld\n", sweep.cases, sweep.missed, sweep.doubled);
    runRelationParseBench();
    runPatternMatchBench();
    runPaintBench();
    std::fflush (stdout);
    return 0;
}
