/*
 * Works out the loop length for Master Loop Off from a snapshot. The loop-length inputs of the
 * last call are cached, and the pitch-cycle search runs again only when they differ.
 */
#include "engine/OffLoopLength.h"

namespace tarvelin
{
namespace
{
constexpr float barWithoutSequencers = 16.0f;
} // namespace

patterns::LoopLengthInputs OffLoopLength::inputsOf (const StepSnapshot& s, bool includePitch) noexcept
{
    patterns::LoopLengthInputs in;
    for (int n = 1; n <= 4; ++n)
    {
        // Sequencer n (1..4) of the snapshot goes to slot n - 1.
        auto& sequencer = in.sequencers[(size_t) n - 1];
        sequencer.type = s.euclideanType[(size_t) n];
        sequencer.rhythm = s.euclidean[(size_t) n];
    }
    in.includePitch = includePitch;
    in.pitch.steps = s.pitchSteps;
    // Any non-zero kill flag counts as killed here.
    for (int step = 1; step <= 21; ++step)
        in.pitch.killed[(size_t) step] = s.killFlags[(size_t) step] != 0;
    in.pitch.path = s.sequencerPath;
    in.pitch.stepSize = s.pathStepSize;
    in.masterLoopId = s.masterLoopLength;
    in.metreId = (int) s.metre;
    return in;
}

float OffLoopLength::update (const StepSnapshot& settings, bool includePitch) noexcept
{
    const auto in = inputsOf (settings, includePitch);
    if (known && in == last)
        return length;
    last = in;
    known = true;

    bool anyActive = false;
    // Any type above notActive (1) counts as active.
    for (const auto& sequencer : in.sequencers)
        anyActive = anyActive || sequencer.type > 1;
    // With no active sequencer the loop is one 16-step bar.
    length = anyActive ? patterns::loopLengthForProcessor (patterns::computeLoopLength (in).lcm) : barWithoutSequencers;
    return length;
}
} // namespace tarvelin
