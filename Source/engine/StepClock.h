#pragma once

#include <cstdint>

namespace tarvelin
{
// The song's step grid as seen from one block: where the block starts on the grid and how
// long a step is. Boundary k lies at k x (4 / metre) quarter notes from the song start.
struct StepGrid
{
    double position = 0.0;         // block start, in steps (may be negative before the song start)
    double samplesPerStep = 0.0;   // 0 when the host gives no usable tempo
    bool timed = false;

    // A boundary this close before a sample counts as on it, so the host's rounding of its
    // position can neither lose a step nor run it twice.
    static constexpr double toleranceSamples = 1.0e-3;
    // Without a tempo, a boundary this close to the block start counts as on it.
    static constexpr double toleranceSteps = 1.0e-7;

    static StepGrid make (double ppq, double metre, bool hasTempo, double bpm, double sampleRate) noexcept;

    // Whether the host's tempo and sample rate give a step length the engine can time.
    static bool isUsableTempo (bool hasBpm, double bpm, double sampleRate) noexcept;
    // Whether the host's song position is one the engine can place steps on.
    static bool isUsablePosition (bool hasPpq, double ppq) noexcept;

    // The first boundary at or after the block start (a hair before counts as at).
    std::int64_t firstBoundaryAtOrAfterStart() const noexcept;

    // The first sample at or after boundary k, counted from the block start; a boundary before
    // the block start maps to sample 0. Returns `limit` for anything at or beyond `limit`.
    std::int64_t sampleOf (std::int64_t k, std::int64_t limit) const noexcept;

    // Whether a boundary falls on one of the block's samples.
    bool boundaryInBlock (int numSamples) const noexcept;
};
} // namespace tarvelin
