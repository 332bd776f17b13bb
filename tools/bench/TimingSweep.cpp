/*
 * Checks the step engine's timing against exact arithmetic, over a grid of tempi, metres, block
 * sizes, start positions and sample rates. Each case builds a StepEngine over default parameters
 * with its metre set. It plays a stretch of transport in fixed blocks and records the samples at
 * which each step index fired. It then walks the exact boundaries: a missing step, or one fired
 * early or a whole sample late, counts as missed. Extra firings of an index, and firings whose
 * boundary lies outside the played range, count as doubled.
 */
#include "TimingSweep.h"

#include "engine/StepEngine.h"
#include "parameters/ParameterTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>

// Exact boundary arithmetic: products of tempo, rate and position overflow 64 bits.
__extension__ typedef __int128 Wide128;

namespace
{
struct Case
{
    int bpmTenths;
    int metre;
    int blockSize;
    long long startUnits;   // 1/1024 quarter note
    int sampleRate;
};

// The exact sample of boundary k, counted from the start of playback.
long double boundarySample (long long k, const Case& c)
{
    // Boundary k lies at ppq 4k/metre, so its sample is (4k/metre − start) × 60/bpm × rate.
    // Example: k = 1, metre 4, start 0, 1200 tenths and 48000 Hz give 4096 × 600 × 48000 / (1024 ×
    // 4 × 1200) = 24000.
    const Wide128 num = ((Wide128) 4096 * k - (Wide128) c.startUnits * c.metre) * 600 * c.sampleRate;
    const Wide128 den = (Wide128) 1024 * c.metre * c.bpmTenths;
    return (long double) num / (long double) den;
}

void playCase (const Case& c, SweepResult& result)
{
    std::array<std::atomic<float>, tarvelin::numParameters> values;
    std::array<const std::atomic<float>*, tarvelin::numParameters> pointers {};
    const auto& table = tarvelin::parameterTable();
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i].store (table[i].def);
        pointers[i] = &values[i];
    }
    values[(size_t) tarvelin::ParamIndex::Metre].store ((float) c.metre);

    std::array<std::atomic<float>, 14> handoff {};
    for (auto& a : handoff)
        a.store (0.0f);
    auto engine = std::make_unique<tarvelin::StepEngine> (tarvelin::HandoffChannels {
        handoff[0], handoff[1], handoff[2], handoff[3], handoff[4], handoff[5], handoff[6],
        handoff[7], handoff[8], handoff[9], handoff[10], handoff[11], handoff[12], handoff[13] });
    engine->connectParameters (pointers.data());

    const double bpm = c.bpmTenths / 10.0;
    const double start = (double) c.startUnits / 1024.0;
    const double samplesPerStep = 60.0 / bpm * c.sampleRate * 4.0 / c.metre;
    // Cases with blocks under 64 samples get a smaller budget.
    const long long budget = c.blockSize < 64 ? 400000 : 2000000;
    // Each case plays at most 24 steps and at least one block. Example: 120 bpm, metre 16 and 48
    // kHz give 6000 samples a step, so 144000 samples.
    const long long total = std::max<long long> (c.blockSize, std::min<long long> ((long long) (24 * samplesPerStep), budget));

    std::map<long long, std::vector<long long>> ran;   // step index -> samples it ran at
    tarvelin::BlockInput in;
    in.sampleRate = c.sampleRate;
    in.hasPlayHead = in.isPlaying = in.hasBpm = in.hasPpq = true;
    in.bpm = bpm;
    for (long long now = 0; now < total; now += in.numSamples)
    {
        in.numSamples = (int) std::min<long long> (c.blockSize, total - now);
        // Ppq is worked out again from the sample count each block, not added up, so no rounding
        // builds up across blocks.
        in.ppq = start + (double) now * bpm / (60.0 * c.sampleRate);
        const auto& out = engine->process (in);
        for (int i = 0; i < out.numSteps; ++i)
            ran[out.steps[(size_t) i].index].push_back (now + out.steps[(size_t) i].sample);
    }

    // A step may fire up to 0.002 samples before its exact boundary, and must fire before the next
    // whole sample after it.
    const long double tolerance = 2.0e-3L;
    for (long long k = 0;; ++k)
    {
        const auto exact = boundarySample (k, c);
        if (exact > (long double) (total - 1) + tolerance)
            break;
        // Boundaries before playback, or past the last played sample, are not required.
        const bool optional = exact < 0.0L || exact > (long double) (total - 1);
        const auto it = ran.find (k);
        if (it == ran.end())
        {
            if (! optional && exact >= 0.0L)
                ++result.missed;
            continue;
        }
        result.doubled += (long) it->second.size() - 1;
        const long double at = (long double) it->second.front();
        // Only the first firing of an index is judged for timing.
        if (at < exact - tolerance || at - 1.0L >= std::max (exact, 0.0L))
            ++result.missed;
        ran.erase (it);
    }
    // Indices left over whose boundary lies outside the played range count as doubled.
    for (const auto& [index, samples] : ran)
        if (boundarySample (index, c) < -tolerance || boundarySample (index, c) > (long double) total)
            result.doubled += (long) samples.size();
}
} // namespace

SweepResult runTimingSweep()
{
    const int tempi[] = { 200, 370, 600, 975, 1200, 1400, 1740, 2646, 2880, 3330, 4800, 6400, 7777, 9990 };
    const int metres[] = { 4, 5, 7, 8, 12, 16, 24, 32 };
    const int blocks[] = { 1, 16, 64, 100, 441, 512, 1024, 4096, 8192 };
    const long long starts[] = { 0, 256, 4095, 1024512, 12641408, 102399744, 102400000 };

    const int rates[] = { 44100, 48000, 96000 };
    SweepResult result;
    int variant = 0;
    for (int tempo : tempi)
        for (int metre : metres)
            for (int block : blocks)
                for (long long start : starts)
                {
                    // The rates rotate from case to case, so each case plays at one of the three
                    // rates in turn, not at all three; the grid makes 14 × 8 × 9 × 7 = 7056 cases.
                    const int rate = rates[variant++ % 3];
                    playCase ({ tempo, metre, block, start, rate }, result);
                    ++result.cases;
                }
    return result;
}
