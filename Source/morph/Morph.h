#pragma once

#include "morph/MorphSettings.h"
#include "morph/Patch.h"

namespace tarvelin::morph
{
// A morph pass: what the patch controls must show for a position between the stored patches.
//
// Continuous settings (step counts, gate, humanise, transpose, swing, step size, range, pivot,
// pitches, Euclidean lengths, pulses, offsets and speeds, velocities) follow the blend curve;
// whole-number ones are rounded, halves away from zero. The nine scalar settings with a lock
// are left as they are shown while their lock is on, and also while all three patches agree on
// them, so a value set by hand survives a morph that has nothing to move there.
//
// On/off settings (path, legato loop, Euclidean types and speeds, pitch invert, Euclidean
// invert and reverse, the four step-flag rows, velocity mutes) then switch by category as
// OnOffSwitching.h describes. A category in which the two patches agree is left as shown.
//
// `shown` is what the controls show now, in patchFields() order; the result is what they must
// show after the pass, every value within its field's range and every Euclidean rhythm one its
// lists keep (keepRhythmPlayable in Patch.h). The editor sets each control whose
// value differs (or simply all of them: a control given the value it holds does not notify).

// The A/B morph: patches A and B along the A/B slider (0 = A, 100 = B). All three patches are
// compared for the "all agree" rule, so a setting in which C differs is always set.
FieldValues morphAB (const Patch& a, const Patch& b, const Patch& c, float abSlider,
                     const MorphSettings& settings, const FieldValues& shown) noexcept;

// The triangle morph's two drives, 0..100: `fromA` is 0 at the apex (patch A) and 100 on the
// base; `fromB` is 0 on patch B's side and 100 on patch C's.
struct TrianglePosition
{
    float fromA = 0.0f;
    float fromB = 0.0f;
};

// From the morph pad's sliders: Y is 0 at the apex, X is 0 at patch C and 100 at patch B.
TrianglePosition trianglePosition (double padX, double padY) noexcept;

// The triangle morph: a continuous setting is blended from B towards C by `fromB`, then from A
// towards that by `fromA`. On/off settings switch the same way: along the base from B towards C
// by `fromB`, then from A towards that result by `fromA`. So each corner shows its own patch
// exactly (at the blend divisor 100), the on/off settings included.
FieldValues morphTriangle (const Patch& a, const Patch& b, const Patch& c, TrianglePosition position,
                           const MorphSettings& settings, const FieldValues& shown) noexcept;
} // namespace tarvelin::morph
