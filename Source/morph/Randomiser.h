#pragma once

#include "morph/Patch.h"
#include "morph/RandomSource.h"

#include <array>

namespace tarvelin::morph
{
// The footer's randomiser list: pitch rows and scale runs, random sequencer settings, velocities
// and Euclidean rhythms, and the generation of patches A, B and C. Every item is a function from
// what the controls show to what they must show afterwards; the editor reads its controls into a
// `RandomiserInput`, runs the item, and sets the controls from the outcome.

// Item ids of `randomizerCombo`.
namespace RandomiserItem
{
    constexpr int title = 1;                 // "Randomise Parameters": the common tail only
    constexpr int firstPitchRow = 2;         // 2..7 random rows: chromatic, diatonic, pentatonic,
    constexpr int firstScaleRun = 8;         // blues, whole tone, octatonic; 8..13 the fixed runs
    constexpr int lastPitchAction = 13;
    constexpr int sequencerSettings = 14;
    constexpr int velocities = 15;
    constexpr int euclideanRhythms = 16;
    constexpr int everything = 17;
    constexpr int generateThreePatches = 18; // also the first run's starting patches
    constexpr int generateTwoPatches = 19;   // the controls stay patch A; B and C follow from them
    constexpr int count = 19;
}

// Item texts of ids 1..19 at 1..19; element 0 unused.
const std::array<const char*, 20>& randomiserItemTexts();

// The quantiser's twelve include toggles (`midiQuantiser1Button` = C .. `midiQuantiser12Button`
// = B, at 1..12; element 0 unused) and its switch (`midiControl9Button`).
struct QuantiserKeys
{
    std::array<bool, 13> include {};
    bool on = false;
};

struct RandomiserInput
{
    FieldValues fields {};                  // the 163 patch controls as they show now
    QuantiserKeys quantiser {};
    int level = 1;                          // the instance's randomisation level, 1..4
    bool baseVectorLoadInProgress = false;  // Load_Base_Vectors_Active
};

struct RandomiserOutcome
{
    FieldValues fields {};                  // what the 163 patch controls must show
    QuantiserKeys quantiser {};
    bool quantiserSet = false;              // a pitch action ran: set the toggles, then the switch
    int level = 1;                          // the randomisation level from now on
    bool loadBaseVector = false;            // new Euclidean rhythms: take the base vector from
                                            // sequencer 1 once the controls show `fields`
    bool patchesGenerated = false;          // items 18 and 19: store the three patches below
    Patch patchA, patchB, patchC;
};

// Runs list item `itemId`, drawing from `random` in a fixed order, so a seeded generator gives
// the same outcome every time. An id outside 2..19 runs only the common tail, which every item
// ends with: velocity master 100, velocity compress 0. Every value in the outcome lies inside its
// control's range, and every Euclidean rhythm keeps at least one rest.
//
// What the editor must do with the outcome:
//   1. Set each patch control whose value differs from what it showed, in `patchFields()` order
//      (a sequencer's length before its pulses; the pitch steps and path before the step size).
//   2. If `quantiserSet`: the twelve include toggles in order, then the switch, each notified
//      synchronously (their handlers re-quantise the new row).
//   3. If `patchesGenerated`: store the three patches as A, B and C (the controls already show
//      patch A plus the tail).
//   4. Keep `level`; if `loadBaseVector`: Load_Base_Vector(2).
//   5. The rest of the tail, which holds no value of a patch: "8ve Range" to id 5; refit the
//      one-octave, two-octave and full-range views whose toggles are on; both morph locks off
//      without notification; the list back to id 1; viewerChanged_Active := true.
RandomiserOutcome runRandomiserItem (int itemId, const RandomiserInput& input, RandomSource& random) noexcept;

// The upper bound D of the random pulse draw (1 + (r mod D)) for a length of `length` steps at
// randomisation level `level` (a level outside 1..4 counts as 4). The drawn pulses then keep
// at least one rest, so a bound that reaches the length draws at most length - 1.
int randomPulseBound (int level, int length) noexcept;

// Pitches of steps 1..21 (element 0 unused) of the fixed scale runs, items 8..13; all zero for
// any other id.
std::array<int, 22> scaleRunPitches (int itemId) noexcept;
} // namespace tarvelin::morph
