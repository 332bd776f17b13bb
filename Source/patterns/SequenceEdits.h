#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvelin::patterns
{
// The step-edit commands that are plain data: rotating the active pitch steps, and the defaults
// that "Reset Controls" and "Reset Euclidean" put on the controls.

using PitchSteps = std::array<int, 22>;   // pitches of steps 1..21; element 0 unused

// Shift of a rotate item of the step-edit list: ids 2..5 ("<- [ +1 ]" .. "<- [ +4 ]") give
// +1..+4, ids 6..9 ("-> [ -1 ]" .. "-> [ -4 ]") give -1..-4, any other id 0.
int rotationShift (int itemId) noexcept;

// The pitches with the first `activeSteps` (whole part of "Pitch Sequencer Steps", held to 0..21)
// rotated by the item's shift: with shift s, new step j is old step j + s, counted cyclically
// within the active steps. Steps past the active ones, and every step for an id that is not a
// rotation, keep their pitch.
PitchSteps rotatePitchSteps (const PitchSteps& pitches, int activeSteps, int itemId) noexcept;

enum class ResetKind { toggle, comboBox, slider };

// How the control is set, which decides whether its handler runs. Whatever the kind, a control
// bound to a parameter must leave that parameter at the new value.
enum class ResetNotification { none, synchronous, asynchronous };

struct ControlReset
{
    std::string name;     // member name of the control, e.g. "midiSequencer12Button"
    ResetKind kind;
    double value;         // slider value, list item id, or 0 / 1 for a toggle
    ResetNotification notification;
};

// The sequencer settings, step flags and velocity steps, in the order they are set. The pitch
// steps, the quantiser and the Euclidean sequencers are not in it.
const std::vector<ControlReset>& resetSequencerControls();

// The four Euclidean sequencers, one after the other: type, length, pulses, offset and speed,
// then "Rev" and "Inv" off.
const std::vector<ControlReset>& resetEuclidControls();
} // namespace tarvelin::patterns
