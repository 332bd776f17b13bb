#include "EngineRig.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

// Exact boundary arithmetic: products of tempo, rate and position overflow 64 bits.
__extension__ typedef __int128 Wide128;

using namespace enginetest;

namespace
{
// The exact sample, counted from the start of playback, at which boundary k lies, for a host at
// bpmTenths / 10 bpm, metreHalves / 2 steps a bar and a start of startUnits / 1024 quarter notes.
long double exactBoundarySample (std::int64_t k, int bpmTenths, int metreHalves, std::int64_t startUnits, int sampleRate)
{
    const Wide128 num = ((Wide128) 8192 * k - (Wide128) startUnits * metreHalves) * 600 * sampleRate;
    const Wide128 den = (Wide128) 1024 * metreHalves * bpmTenths;
    return (long double) num / (long double) den;
}

struct GridCase
{
    int bpmTenths;
    int metreHalves;
    int blockSize;
    std::int64_t startUnits;   // 1/1024 quarter note
    int sampleRate;
};

std::string describe (const GridCase& c)
{
    return std::to_string (c.bpmTenths / 10.0) + " bpm, metre " + std::to_string (c.metreHalves / 2.0) + ", block "
         + std::to_string (c.blockSize) + ", start " + std::to_string ((double) c.startUnits / 1024.0) + " qn, "
         + std::to_string (c.sampleRate) + " Hz";
}

// Plays one case and checks that every boundary in the span ran exactly once, at the first
// sample at or after it.
void checkGrid (const GridCase& c)
{
    SCOPED_TRACE (describe (c));
    EngineRig rig;
    rig.set (P::Metre, (float) c.metreHalves / 2.0f);
    // A metre between two items of its list plays as the item the list shows.
    const int metreHalves = 2 * tarvelin::wholeParameterValue (P::Metre, c.metreHalves / 2.0);
    FakeHost host (rig);
    host.sampleRate = c.sampleRate;
    host.bpm = c.bpmTenths / 10.0;
    host.locate ((double) c.startUnits / 1024.0);

    const double samplesPerStep = 60.0 / host.bpm * c.sampleRate * 8.0 / metreHalves;
    const std::int64_t budget = c.blockSize < 32 ? 300000 : 3000000;
    const auto total = std::max<std::int64_t> (c.blockSize, std::min<std::int64_t> ((std::int64_t) (40 * samplesPerStep), budget));
    host.run (total, c.blockSize);

    const long double tolerance = 2.0e-3L;
    std::int64_t firstMust = -1, lastMust = -2;
    for (std::int64_t k = 0;; ++k)
    {
        const auto exact = exactBoundarySample (k, c.bpmTenths, metreHalves, c.startUnits, c.sampleRate);
        if (exact > (long double) (total - 1))
            break;
        if (exact >= 0.0L)
        {
            if (firstMust < 0)
                firstMust = k;
            lastMust = k;
        }
    }

    ASSERT_FALSE (host.steps.empty() && firstMust >= 0);
    for (size_t i = 1; i < host.steps.size(); ++i)
        ASSERT_EQ (host.steps[i].record.index, host.steps[i - 1].record.index + 1) << "missed or doubled after step " << host.steps[i - 1].record.index;

    if (firstMust >= 0)
    {
        const auto first = host.steps.front().record.index;
        const auto last = host.steps.back().record.index;
        ASSERT_LE (first, firstMust);
        ASSERT_GE (last, lastMust);
        // Only a boundary within a hair of the span's ends may fall on either side of it.
        if (first < firstMust)
            ASSERT_GT (exactBoundarySample (first, c.bpmTenths, metreHalves, c.startUnits, c.sampleRate), -tolerance);
        if (last > lastMust)
            ASSERT_LE (exactBoundarySample (last, c.bpmTenths, metreHalves, c.startUnits, c.sampleRate), (long double) (total - 1) + tolerance);
    }

    for (const auto& s : host.steps)
    {
        const auto exact = exactBoundarySample (s.record.index, c.bpmTenths, metreHalves, c.startUnits, c.sampleRate);
        ASSERT_GE ((long double) s.time, exact - tolerance) << "step " << s.record.index << " before its boundary";
        ASSERT_LT ((long double) s.time - 1.0L, std::max (exact, 0.0L)) << "step " << s.record.index << " late";
    }
}
} // namespace

TEST (StepTiming, StepsAt120BpmLandOnEvery6000thSample)
{
    EngineRig rig;
    rig.playEveryStep();
    FakeHost host (rig);
    host.run (48000 * 8, 512);

    const auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 64u);
    for (size_t m = 0; m < ons.size(); ++m)
        EXPECT_EQ (ons[m].time, (std::int64_t) (6000 * m)) << "note " << m;
    ASSERT_EQ (host.steps.size(), 64u);
    for (size_t m = 0; m < host.steps.size(); ++m)
        EXPECT_EQ (host.steps[m].record.index, (std::int64_t) m);
}

TEST (StepTiming, NoStepIsLostOrDoubledAtAnyTempoMetreBlockSizeOrSongPosition)
{
    std::vector<GridCase> cases = {
        // The corners of the range.
        { 200, 8, 1, 0, 48000 }, { 200, 64, 8192, 102400000, 44100 }, { 9990, 64, 8192, 0, 48000 },
        { 9990, 64, 1, 102400000, 44100 }, { 9990, 8, 8192, 102399744, 96000 }, { 200, 64, 8192, 0, 44100 },
        // Where a window test in single precision loses steps: fast tempi and late song positions.
        { 2646, 32, 512, 0, 44100 }, { 2880, 32, 512, 0, 48000 }, { 3000, 64, 64, 4096000, 44100 },
        { 1200, 32, 512, 1024000, 48000 }, { 1200, 32, 441, 102399999, 44100 },
        // Steps shorter than a block, and blocks longer than half a quarter note.
        { 9990, 64, 4096, 5, 48000 }, { 4800, 48, 8192, 777, 48000 }, { 1740, 25, 2048, 3000, 44100 },
    };

    // A spread over the whole range, the same every run.
    std::mt19937 random (2024);
    const int tempi[] = { 200, 333, 600, 975, 1200, 1400, 1740, 2646, 2880, 3000, 4800, 7777, 9990 };
    const int metres[] = { 8, 10, 14, 24, 25, 32, 48, 64 };
    const int blocks[] = { 1, 2, 7, 31, 64, 100, 441, 512, 1000, 4096, 8192 };
    const std::int64_t starts[] = { 0, 256, 1024, 4095, 1024512, 4193536, 12641408, 102399744, 102400000 };
    const int rates[] = { 44100, 48000, 96000 };
    for (int tempo : tempi)
        for (int metre : metres)
            cases.push_back ({ tempo, metre, blocks[random() % 11], starts[random() % 9], rates[random() % 3] });
    for (int i = 0; i < 60; ++i)
        cases.push_back ({ 200 + (int) (random() % 9791), 8 + (int) (random() % 57), 1 + (int) (random() % 8192),
                           (std::int64_t) (random() % 102400001), rates[random() % 3] });

    for (const auto& c : cases)
    {
        checkGrid (c);
        if (HasFatalFailure())
            return;
    }
}

TEST (StepTiming, EveryBoundaryInsideOneBlockRunsInOrder)
{
    // 999 bpm at 32 steps a bar: a step is 360 samples, so one 8192-sample block holds 22 or 23.
    EngineRig rig;
    rig.playEveryStep();
    rig.set (P::Metre, 32);
    FakeHost host (rig);
    host.bpm = 999.0;
    host.block (8192);
    ASSERT_GE (host.steps.size(), 22u);
    for (size_t i = 0; i < host.steps.size(); ++i)
    {
        EXPECT_EQ (host.steps[i].record.index, (std::int64_t) i);
        EXPECT_EQ (host.steps[i].time, (std::int64_t) std::ceil (i * 60.0 / 999.0 * 48000.0 / 8.0 - 1.0e-9));
    }
    EXPECT_EQ (host.noteOns().size(), host.steps.size());
}

TEST (StepTiming, BoundaryAHairFromTheBlockStartRunsOnceOnItsSample)
{
    // A host whose positions carry rounding: block starts land a hair before or after the
    // boundaries they should sit on. While the transport runs on, the engine keeps its own
    // clock, so every boundary runs once at the first sample of its block. Where the engine
    // takes the host's position (a start), a boundary a hair before the block start runs at its
    // first sample, one measurably before it (0.007 samples) has passed, and one measurably
    // after it runs at the next sample.
    struct Case { double hair; std::int64_t firstStep; int firstSample; };
    for (const auto c : { Case { -1.0e-10, 1, 0 }, Case { 1.0e-10, 1, 0 }, Case { -3.0e-7, 1, 1 }, Case { 3.0e-7, 2, 6000 } })
    {
        const double hair = c.hair;
        EngineRig rig;
        BlockInput in;
        in.numSamples = 6000;
        in.sampleRate = 48000;
        in.hasPlayHead = in.isPlaying = in.hasBpm = in.hasPpq = true;
        in.bpm = 120;
        std::vector<std::int64_t> indices;
        std::vector<int> samples;
        for (int b = 0; b < 40; ++b)
        {
            in.ppq = b * 0.25 + (b > 0 ? hair : 0.0);
            const auto& out = rig.engine->process (in);
            for (int i = 0; i < out.numSteps; ++i)
            {
                indices.push_back (out.steps[(size_t) i].index);
                samples.push_back (out.steps[(size_t) i].sample);
            }
        }
        ASSERT_EQ (indices.size(), 40u) << hair;
        for (size_t i = 0; i < indices.size(); ++i)
        {
            EXPECT_EQ (indices[i], (std::int64_t) i) << hair;
            EXPECT_EQ (samples[i], 0) << hair;
        }

        EngineRig started;
        in.ppq = 0.25 + hair;
        in.numSamples = 6001;
        const auto& out = started.engine->process (in);
        ASSERT_GE (out.numSteps, 1) << hair;
        EXPECT_EQ (out.steps[0].index, c.firstStep) << hair;
        EXPECT_EQ (out.steps[0].sample, c.firstSample) << hair;
    }
}

TEST (StepTiming, CountInRunsItsStepsAndTheSongStartsAfreshAtZero)
{
    EngineRig rig;
    rig.playEveryStep();
    FakeHost host (rig);
    host.locate (-1.0);   // a count-in of one quarter note
    host.run (48000, 480);
    ASSERT_EQ (host.steps.size(), 8u);
    for (size_t i = 0; i < host.steps.size(); ++i)
    {
        EXPECT_EQ (host.steps[i].record.index, (std::int64_t) i - 4);
        EXPECT_EQ (host.steps[i].time, (std::int64_t) i * 6000);
        EXPECT_EQ (host.steps[i].record.clock, (std::int64_t) (i < 4 ? i + 1 : i - 3));
        EXPECT_EQ (host.steps[i].record.pitchStep, (int) (i < 4 ? i + 1 : i - 3));
        EXPECT_EQ (host.steps[i].record.loop, 1);
    }
    EXPECT_EQ (host.noteOns().size(), 8u);
}

TEST (StepTiming, MetreChangeMovesTheStepsOntoTheNewGridWithoutLosingOrDoublingOne)
{
    EngineRig rig;
    rig.playEveryStep();
    FakeHost host (rig);
    host.run (48000, 500);   // 8 steps of 16ths
    rig.set (P::Metre, 12);  // taken at the next step, in force from the block after it
    host.run (96000, 500);

    const double third = 48000.0 / 6.0;   // samples per 12th-of-a-bar step at 120 bpm
    const auto changeBlock = std::find_if (host.steps.begin(), host.steps.end(), [] (const TimedStep& s) { return s.time >= 48000; });
    ASSERT_NE (changeBlock, host.steps.end());
    // The step that takes the new setting still belongs to the old grid; every later one lies
    // on the new grid, one per boundary.
    auto it = changeBlock + 1;
    ASSERT_NE (it, host.steps.end());
    const std::int64_t firstNew = it->record.index;
    for (std::int64_t k = firstNew; it != host.steps.end(); ++it, ++k)
    {
        EXPECT_EQ (it->record.index, k);
        EXPECT_EQ (it->time, (std::int64_t) std::ceil (k * third - 1.0e-6)) << "step " << k;
    }
    EXPECT_GE (changeBlock->time, (std::int64_t) ((firstNew - 1) * third));
    EXPECT_LE (host.steps.back().time, 144000);
    EXPECT_GE ((host.steps.end() - 1)->record.index, 17);
}

TEST (StepTiming, TempoRampInsideLongBlocksIsNoJumpAndLosesNoStep)
{
    // A host that ramps from 120 to 240 bpm over two seconds reports the tempo at each block's
    // start, while its position follows the ramp: each 8192-sample block ends up to 0.015
    // quarter notes further on than its starting tempo says. That drift must not count as a
    // jump, which would replay a boundary it crossed silently. Starting at a spread of offsets
    // puts boundaries inside the drift of many blocks.
    const double rampPerSecond = 60.0;
    auto tempoAt = [&] (double seconds) { return std::min (240.0, 120.0 + rampPerSecond * seconds); };
    auto travelled = [&] (double seconds) {
        const double ramp = std::min (seconds, 2.0);
        return (120.0 * ramp + 0.5 * rampPerSecond * ramp * ramp) / 60.0 + (seconds - ramp) * 240.0 / 60.0;
    };

    for (int offset = 0; offset < 16; ++offset)
    {
        const double start = offset * 0.0078;
        EngineRig rig;
        rig.playEveryStep();
        rig.set (P::Metre, 32);
        BlockInput in;
        in.numSamples = 8192;
        in.sampleRate = 48000;
        in.hasPlayHead = in.isPlaying = in.hasBpm = in.hasPpq = true;

        std::vector<std::int64_t> indices;
        double seconds = 0.0;
        for (int b = 0; b < 16; ++b)
        {
            in.bpm = tempoAt (seconds);
            in.ppq = start + travelled (seconds);
            const auto& out = rig.engine->process (in);
            for (int i = 0; i < out.numSteps; ++i)
                indices.push_back (out.steps[(size_t) i].index);
            seconds += 8192.0 / 48000.0;
        }
        ASSERT_FALSE (indices.empty());
        const auto first = (std::int64_t) std::ceil (start * 8.0 - 1.0e-9);
        const auto last = (std::int64_t) std::ceil ((start + travelled (seconds)) * 8.0) - 1;
        ASSERT_EQ (indices.front(), first) << "start " << start;
        for (size_t i = 1; i < indices.size(); ++i)
            ASSERT_EQ (indices[i], indices[i - 1] + 1) << "start " << start;
        ASSERT_EQ (indices.back(), last) << "start " << start;
    }
}

TEST (StepTiming, HostRoundingItsPositionMovesNoStepOffItsExactSample)
{
    // A common host gives its position in 1/1920 quarter notes: up to 8 samples off the exact
    // time at 97 bpm and 48 kHz, and a different amount in every block.
    struct Case { int bpmTenths; int blockSize; int sampleRate; std::int64_t startUnits; };
    std::vector<Case> cases;
    for (const int rate : { 44100, 48000, 96000 })
        for (const int block : { 64, 1024, 4096 })
            for (const auto [bpmTenths, startUnits] : { std::pair { 970, std::int64_t { 0 } }, std::pair { 1733, std::int64_t { 3072 } } })
                cases.push_back ({ bpmTenths, block, rate, startUnits });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.bpmTenths / 10.0) + " bpm, block " + std::to_string (c.blockSize) + ", "
                      + std::to_string (c.sampleRate) + " Hz");
        EngineRig rig;
        rig.playEveryStep();
        FakeHost host (rig);
        host.sampleRate = c.sampleRate;
        host.bpm = c.bpmTenths / 10.0;
        host.positionTick = 1.0 / 1920.0;
        host.locate ((double) c.startUnits / 1024.0);
        const auto total = (std::int64_t) (60.0 * 60.0 / host.bpm * c.sampleRate / 4.0);   // 60 steps
        host.run (total, c.blockSize);

        ASSERT_GE (host.steps.size(), 59u);
        const auto first = c.startUnits / 256;
        for (size_t i = 0; i < host.steps.size(); ++i)
        {
            const auto& s = host.steps[i];
            ASSERT_EQ (s.record.index, first + (std::int64_t) i) << "missed or doubled";
            const auto exact = exactBoundarySample (s.record.index, c.bpmTenths, 32, c.startUnits, c.sampleRate);
            ASSERT_GE ((long double) s.time, exact - 2.0e-3L) << "step " << s.record.index << " early";
            ASSERT_LT ((long double) s.time - 1.0L, exact) << "step " << s.record.index << " late";
        }
    }
}

TEST (StepTiming, HostRunningOffItsReportedTempoIsFollowedWithoutAFalseJump)
{
    // A host that reports 120 bpm while its position moves a twentieth of a percent faster or
    // slower: the engine's clock parts from the host's position a little every block. It must
    // follow the host before the difference adds up to a jump, which would cut the sounding
    // note short and run or skip a step on the way.
    for (const double trueBpm : { 120.06, 119.94 })
    {
        EngineRig rig;
        rig.playEveryStep();
        BlockInput in;
        in.numSamples = 512;
        in.sampleRate = 48000;
        in.hasPlayHead = in.isPlaying = in.hasBpm = in.hasPpq = true;
        in.bpm = 120.0;

        std::vector<std::int64_t> indices;
        std::vector<std::pair<std::int64_t, int>> events;   // absolute sample, status
        for (std::int64_t b = 0; b < 12000; ++b)
        {
            const auto now = b * in.numSamples;
            in.ppq = 1.0 + (double) now * trueBpm / (60.0 * in.sampleRate);
            const auto& out = rig.engine->process (in);
            for (int i = 0; i < out.numSteps; ++i)
                indices.push_back (out.steps[(size_t) i].index);
            for (int i = 0; i < out.numEvents; ++i)
                events.push_back ({ now + out.events[(size_t) i].sample, out.events[(size_t) i].bytes[0] & 0xf0 });
        }

        ASSERT_GT (indices.size(), 1000u);
        for (size_t i = 1; i < indices.size(); ++i)
            ASSERT_EQ (indices[i], indices[i - 1] + 1) << trueBpm;
        // Every note lasts its full gate of 3000 samples.
        std::int64_t lastOn = -1;
        for (const auto& [time, status] : events)
        {
            if (status == 0x90)
                lastOn = time;
            else if (status == 0x80)
                ASSERT_EQ (time, lastOn + 3000) << trueBpm;
        }
    }
}
