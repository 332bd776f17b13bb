/*
 * Places step boundaries within a host block. make turns the song position in quarter notes into a
 * position in steps, together with a step length in samples. sampleOf and boundaryInBlock then
 * find where a boundary falls, allowing a small tolerance for the host's rounding. The isUsable
 * checks screen the host's values before make relies on them.
 */
#include "engine/StepClock.h"

#include <cmath>

namespace tarvelin
{
namespace
{
// Song positions beyond this are treated as no position: step indices stay far inside 64 bits
// and a step length stays far above the rounding of the position.
constexpr double largestPosition = 1.0e9;
}

bool StepGrid::isUsableTempo (bool hasBpm, double bpm, double sampleRate) noexcept
{
    // Limits the tempo to 0.01..100000 bpm and the sample rate to 1 Hz..10 MHz, so the step length
    // stays finite and non-zero.
    return hasBpm && std::isfinite (bpm) && bpm >= 0.01 && bpm <= 1.0e5
        && std::isfinite (sampleRate) && sampleRate >= 1.0 && sampleRate <= 1.0e7;
}

bool StepGrid::isUsablePosition (bool hasPpq, double ppq) noexcept
{
    return hasPpq && std::isfinite (ppq) && std::abs (ppq) <= largestPosition;
}

StepGrid StepGrid::make (double ppq, double metre, bool hasTempo, double bpm, double sampleRate) noexcept
{
    StepGrid g;
    // Metre 16 gives 0.25 quarter notes a step, so ppq 2 is step 8.
    const double beatsPerStep = 4.0 / metre;
    g.position = ppq / beatsPerStep;
    g.timed = hasTempo;
    // At 120 bpm, 48000 Hz and metre 16: 0.5 s x 48000 x 0.25 = 6000 samples a step.
    g.samplesPerStep = hasTempo ? (60.0 / bpm) * sampleRate * beatsPerStep : 0.0;
    return g;
}

std::int64_t StepGrid::firstBoundaryAtOrAfterStart() const noexcept
{
    // At 6000 samples a step the tolerance is about 1.7e-7 steps, so position 8.0000001 still
    // rounds up to boundary 8.
    const double tolerance = timed ? toleranceSamples / samplesPerStep : toleranceSteps;
    return (std::int64_t) std::ceil (position - tolerance);
}

std::int64_t StepGrid::sampleOf (std::int64_t k, std::int64_t limit) const noexcept
{
    // Without a tempo there is no sample spacing, so only a boundary at the block start counts.
    if (! timed)
        return std::abs ((double) k - position) <= toleranceSteps ? 0 : limit;

    const double distance = ((double) k - position) * samplesPerStep;
    // The negated comparison also sends a NaN distance to limit.
    if (! (distance < (double) limit))
        return limit;
    const double sample = std::ceil (distance - toleranceSamples);
    return sample <= 0.0 ? 0 : (std::int64_t) sample;
}

bool StepGrid::boundaryInBlock (int numSamples) const noexcept
{
    // An empty block holds no boundary.
    if (numSamples <= 0)
        return false;
    return sampleOf (firstBoundaryAtOrAfterStart(), numSamples) < numSamples;
}
} // namespace tarvelin
