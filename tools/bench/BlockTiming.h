#pragma once

// What the direct and the hosted block lines share, so that the two compare: the settings they
// play, the transport they play on, and how a block's time is filed.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace bench
{
// 120 bpm at 48 kHz: a sixteenth-note step every 6,000 samples.
constexpr double sampleRate = 48000.0;
constexpr double samplesPerQuarter = sampleRate / 2.0;
constexpr double samplesPerStep = 6000.0;

struct Setting
{
    const char* id;
    float value;
};

// Every step sounding, humanised.
constexpr Setting everyStepSounding[] = { { "EuclideanSteps_1", 16 }, { "EuclideanType_2", 3 }, { "midiControl8", 200 } };

struct Timing
{
    double totalNs = 0.0;
    double maxNs = 0.0;
    long calls = 0;

    void add (double ns)
    {
        totalNs += ns;
        maxNs = std::max (maxNs, ns);
        ++calls;
    }
    double mean() const { return calls > 0 ? totalNs / (double) calls : 0.0; }
};

inline bool stepInBlock (long long firstSample, int blockSize)
{
    const auto nextBoundary = (long long) std::ceil ((double) firstSample / samplesPerStep) * (long long) samplesPerStep;
    return nextBoundary < firstSample + blockSize;
}

// Plays `seconds` from the song start in blocks of `blockSize`. Before each block,
// `prepare (block, ppq)` runs untimed; then `process()` is timed and filed with the blocks that
// hold a step or with those that don't. The first twentieth of the run warms up and is not timed.
template <typename Prepare, typename Process>
void playTimedBlocks (int blockSize, double seconds, Timing& withStep, Timing& withoutStep, Prepare&& prepare, Process&& process)
{
    const long blocks = (long) (seconds * sampleRate / blockSize);
    for (long b = 0; b < blocks; ++b)
    {
        const long long first = (long long) b * blockSize;
        prepare (b, (double) first / samplesPerQuarter);

        const auto t0 = std::chrono::steady_clock::now();
        process();
        const auto t1 = std::chrono::steady_clock::now();

        if (b >= blocks / 20)
            (stepInBlock (first, blockSize) ? withStep : withoutStep)
                .add ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (t1 - t0).count());
    }
}

inline void report (const char* name, const Timing& t)
{
    std::printf ("%s mean_ns=%.0f max_ns=%.0f\n", name, t.mean(), t.maxNs);
}
} // namespace bench
