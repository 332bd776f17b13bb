#pragma once

#include "engine/EngineRandom.h"

#include <array>

namespace tarvelin
{
// The settings a move along the pitch sequence reads.
struct PathSettings
{
    int path = 1;           // 1 "->", 2 "<-", 3 "< >", 4 "<< >>", 5 ">-><", 6 "<-<>", 7 ">>-<", 8 "<<->", 9 "???"
    int stepSize = 1;       // moves per advance
    int pitchSteps = 8;     // steps in use, 1..21
};

// Where the pitch sequence stands and how it moves. pitchStep is 1..pitchSteps, or 0 after a
// reset until the first move.
struct PitchPath
{
    int pitchStep = 0;
    int pathDirection = 1;  // ping-pong: 1 rising, 0 falling
    int pathPhase = 1;      // rolling paths 5 to 8: phase 1, 2 or 3
    int pathCountA = 0;     // moves left in phase 2
    int pathCountB = 0;     // moves left in phase 3 of paths 5 and 6

    // One advance: stepSize moves along the path, then the rolling paths change phase.
    void nextStep (const PathSettings& settings, EngineRandom& random) noexcept;

    // One advance that skips killed steps: after the first advance, while the step is killed,
    // up to pitchSteps more advances follow. Returns false when every try landed on a killed
    // step, so the step must stay silent. A try that lands on a live step always ends the
    // search, also the last one: with step 1 the only live one of three on a ping-pong path,
    // the way back to it takes all three tries, and that step must still sound.
    bool advanceSkippingKilled (const PathSettings& settings, const std::array<int, 22>& killFlags,
                                EngineRandom& random) noexcept;

    static bool isKilled (int step, const std::array<int, 22>& killFlags) noexcept;

private:
    void move (const PathSettings& settings, EngineRandom& random) noexcept;
    void forward (int steps) noexcept;
    void backward (int steps) noexcept;
};
} // namespace tarvelin
