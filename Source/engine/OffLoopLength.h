#pragma once

#include "parameters/StepSnapshot.h"
#include "patterns/LoopLength.h"

#include <array>

namespace tarvelin
{
// The loop the engine plays with Master Loop "Off", made from the parameters themselves, so it
// follows the host's changes whether a window is open or not. The rule is the one the Euclidean
// page shows: the least common multiple of the counting sequencers (and of the pitch cycle with
// "Include Pitch" on) while any sequencer is active, one bar of 16 steps otherwise.
// Runs on the audio thread at every step: no allocation, a few comparisons while nothing the
// loop is made of has moved, and the search for the pitch cycle only when something has.
class OffLoopLength
{
public:
    float update (const StepSnapshot& settings, bool includePitch) noexcept;

private:
    // The loop-length inputs the settings stand for, as the Euclidean page reads them off its
    // controls.
    static patterns::LoopLengthInputs inputsOf (const StepSnapshot& settings, bool includePitch) noexcept;

    // The settings the loop was last made of, as the snapshot holds them. The pitch sequence
    // counts only with "Include Pitch" on.
    struct MadeOf
    {
        std::array<int, 5> types {};
        std::array<patterns::EuclideanSettings, 5> rhythms {};
        bool includePitch = false;
        int pitchSteps = 0;
        std::array<int, 22> killFlags {};
        int path = 0;
        int stepSize = 0;

        bool sameAs (const StepSnapshot& settings, bool includePitch) const noexcept;
        void take (const StepSnapshot& settings, bool includePitch) noexcept;
    };

    MadeOf madeOf;
    bool known = false;
    float length = 16.0f;
};
} // namespace tarvelin
