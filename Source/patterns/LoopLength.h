#pragma once

#include "patterns/EuclideanRhythm.h"

#include <array>
#include <cstdint>

namespace tarvelin::patterns
{
// The loop length: how many master steps pass before the counting Euclidean sequencers, and on
// request the pitch sequence, line up again. Everything here is data in, data out; the editor
// reads its controls into the structs below and writes the results back to its labels, the A/B
// indicator and the processor.

// Activity types of a Euclidean sequencer ("Sequencer I" .. "Sequencer IV" lists):
// 1 "Not Active", 2 "Pitch Only", 3 "Rhythm Only", 4 "Pitch and Rhythm".
bool rhythmCountsInLoop (int activityType) noexcept;   // types 3 and 4
bool movesPitchSequence (int activityType) noexcept;   // types 2 and 4

struct LoopSequencer
{
    int type = 1;                 // activity type id
    EuclideanSettings rhythm;     // length, pulses, speed, offset, inverted, reversed
};

using LoopSequencers = std::array<LoopSequencer, 4>;   // sequencers I..IV at 0..3

// The pitch sequence settings that decide how many advances make one pitch cycle.
struct PitchCycleSettings
{
    int steps = 8;                    // "Pitch Sequencer Steps", whole part (1..21)
    std::array<bool, 22> killed {};   // kill flags of steps 1..21; element 0 unused
    int path = 1;                     // "Sequencer Path", whole part (1..9)
    int stepSize = 1;                 // "Step Size" item id (1..20)
};

struct LoopLengthInputs
{
    LoopSequencers sequencers;
    bool includePitch = false;        // "Include Pitch"
    PitchCycleSettings pitch;
    int masterLoopId = 1;             // "Master Loop" item id: 1 "Off", 2..97 loops of 1..96
    int metreId = 16;                 // "Metre" item id (4..32)
};

// Equal inputs give equal figures, so the editor recomputes only when an input has moved.
bool operator== (const LoopSequencer& a, const LoopSequencer& b) noexcept;
bool operator== (const PitchCycleSettings& a, const PitchCycleSettings& b) noexcept;
bool operator== (const LoopLengthInputs& a, const LoopLengthInputs& b) noexcept;
inline bool operator!= (const LoopLengthInputs& a, const LoopLengthInputs& b) noexcept { return ! (a == b); }

struct LoopLengthFigures
{
    std::int64_t lcm = 1;             // loop length in master steps, at least 1
    std::int64_t beatCount1 = 0;      // lcm / metre
    std::int64_t remainder1 = 0;      // (lcm mod metre) / 4
    std::int64_t beatCount3 = 0;      // lcm / master-loop length
    std::int64_t remainder3 = 0;      // lcm mod master-loop length
    bool pitchCycleIncluded = false;  // the pitch cycle took part in lcm
};

// Least common multiple of two counts, at least 1. A count of 0 or below takes no part (it is
// taken as 1), so a missing factor can never turn the loop length into 0. A result beyond the
// 64-bit range saturates; the counts used here stay far below it.
std::int64_t leastCommonMultiple (std::int64_t a, std::int64_t b) noexcept;

// Least common multiple of the cell counts (length x speed) of the sequencers whose rhythm
// counts (types 3 and 4); 1 when none does.
std::int64_t rhythmLoopLength (const LoopSequencers& sequencers) noexcept;

// Number of path positions of one pitch cycle over `liveSteps` unkilled steps: "->" and "<-" v,
// "< >" 2v - 2, "<< >>" 2v, the four rolling paths 3v, "???" 0. Never below 0.
int pitchCyclePositions (int liveSteps, int path) noexcept;

// Master steps of one pitch cycle: the step at which the pitch sequence, moved by the pitch
// sequencers' triggers from master step 0, makes its advance number (advances per cycle) + 1.
// The rhythms come from the sequencers' settings through makeEuclideanPattern.
// Returns 0 when the pitch sequence has no cycle: no pitch-moving sequencer ever triggers, a
// cycle of 0 positions with a step size above 1, or a cycle that ends at master step 0.
std::int64_t findPitchSequence (const LoopSequencers& sequencers, const PitchCycleSettings& pitch) noexcept;

// The loop length and the composite-repeat figures. With "Include Pitch" on, the pitch cycle
// joins the least common multiple when it has one, and is left out when it has none.
LoopLengthFigures computeLoopLength (const LoopLengthInputs& inputs) noexcept;

// Steps of one master-loop pass: the fixed loop of id - 1 steps, or the loop length for "Off".
std::int64_t masterLoopSteps (int masterLoopId, std::int64_t loopLength) noexcept;

// Largest loop length handed to the processor: the float hand-off holds every whole number up
// to 2^24 exactly, and a loop of 2^24 steps runs for days at any tempo.
constexpr std::int64_t maxHandedLoopLength = std::int64_t { 1 } << 24;

// The loop length as the processor receives it: 1 .. 2^24, exact.
float loopLengthForProcessor (std::int64_t loopLength) noexcept;

// The automatic A/B sequence's position indicator.
struct ABIndicatorShape
{
    int width = 0;          // pixels: (w - 1) x 31
    double maximum = 1.0;   // its range is 0 .. maximum in whole steps, never narrower than 0..1
};

// w: "AutoMorph_AB_LengthSlider" (1..7); timerId: 1..96 steps, 97 "LCM", 98 "LCM/2";
// multiplyId: 1..21.
ABIndicatorShape abIndicatorShape (double w, int timerId, int multiplyId, std::int64_t loopLength) noexcept;
} // namespace tarvelin::patterns
