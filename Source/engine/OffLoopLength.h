#pragma once

#include "parameters/StepSnapshot.h"
#include "patterns/LoopLength.h"

namespace tarvelin
{
// The loop the engine plays with Master Loop "Off", made from the parameters themselves, so it
// follows the host's changes whether a window is open or not. The rule is the one the Euclidean
// page shows: the least common multiple of the counting sequencers (and of the pitch cycle with
// "Include Pitch" on) while any sequencer is active, one bar of 16 steps otherwise.
// Runs on the audio thread at every step and at a locate while stopped: no allocation, and the
// search for the pitch cycle only when an input has moved.
class OffLoopLength
{
public:
    float update (const StepSnapshot& settings, bool includePitch) noexcept;

private:
    // The loop-length inputs the settings stand for, as the Euclidean page reads them off its
    // controls.
    static patterns::LoopLengthInputs inputsOf (const StepSnapshot& settings, bool includePitch) noexcept;

    patterns::LoopLengthInputs last;
    bool known = false;
    float length = 16.0f;
};
} // namespace tarvelin
