/*
 * Moves the pitch step along one of nine paths. pitchStep, pathDirection, pathPhase and the two
 * counters persist between calls. move makes a single move. nextStep makes stepSize moves and
 * then, on the rolling paths 5 to 8, switches phase. advanceSkippingKilled repeats nextStep until
 * it reaches a live step or runs out of tries.
 */
#include "engine/PitchPath.h"

#include <cstddef>

namespace tarvelin
{
void PitchPath::forward (int steps) noexcept
{
    // Wraps from the last step to 1; from 0 after a reset it also goes to 1.
    pitchStep = pitchStep >= steps ? 1 : pitchStep + 1;
}

void PitchPath::backward (int steps) noexcept
{
    // From 1, or from 0 after a reset, it goes to the last step.
    pitchStep = pitchStep <= 1 ? steps : pitchStep - 1;
}

void PitchPath::move (const PathSettings& s, EngineRandom& random) noexcept
{
    const int steps = s.pitchSteps;
    switch (s.path)
    {
        case 1:
            forward (steps);
            pathPhase = 1;
            break;

        case 2:
            backward (steps);
            pathDirection = 0;
            pathPhase = 1;
            break;

        case 3:
        case 4:
        {
            // Path 3 plays the end steps once per turn; path 4 turns on the end step itself, so
            // it plays twice in a row. A sequence of one step has no other step to turn to: path 3
            // would pass through step 0, which counts as killed, and an even step size would end
            // every advance there, so the sequence would never sound.
            const bool stayOnTurn = s.path == 4 || steps <= 1;
            // With 3 steps, rising at step 3: path 3 goes to 2, path 4 stays on 3; both then fall.
            if (pathDirection == 1)
            {
                if (pitchStep >= steps)
                {
                    if (! stayOnTurn)
                        --pitchStep;
                    pathDirection = 0;
                }
                else
                {
                    ++pitchStep;
                }
            }
            else
            {
                if (pitchStep <= 1)
                {
                    if (! stayOnTurn)
                        ++pitchStep;
                    pathDirection = 1;
                }
                else
                {
                    --pitchStep;
                }
            }
            pathPhase = 1;
            break;
        }

        case 5:
        case 6:
        {
            const bool ahead = s.path == 5;
            // Phase 2 moves against the main direction until pathCountA reaches 0; the remaining
            // moves of that advance stand still.
            if (pathPhase == 2)
            {
                if (pathCountA > 0)
                {
                    ahead ? backward (steps) : forward (steps);
                    --pathCountA;
                }
            }
            else if (pathPhase == 3)
            {
                if (pathCountB > 0)
                    ahead ? backward (steps) : forward (steps);
                // pathCountB counts down on every move, so only its first pathCountB moves are
                // taken.
                --pathCountB;
            }
            else
            {
                // Phase 1 makes every move in the main direction. For path 5 with step size 3,
                // that gives +3, then -1 in phase 2 and -1 in phase 3, a net of one step per three
                // advances.
                ahead ? forward (steps) : backward (steps);
            }
            break;
        }

        case 7:
        case 8:
        {
            const bool ahead = s.path == 7;
            if (pathPhase == 2)
            {
                // For path 7 with step size 3, phase 1 moves +3 and phase 2 moves -2.
                if (pathCountA > 0)
                    ahead ? backward (steps) : forward (steps);
                --pathCountA;
            }
            else
            {
                // Phase 3 belongs to paths 5 and 6; a roll switched over in it starts afresh.
                ahead ? forward (steps) : backward (steps);
            }
            break;
        }

        default:
            if (s.path >= 9)
                pitchStep = random.next() % steps + 1;
            break;
    }
}

void PitchPath::nextStep (const PathSettings& s, EngineRandom& random) noexcept
{
    // Zero or negative sizes leave the path unchanged, which also keeps the modulo above away from
    // zero.
    if (s.stepSize <= 0 || s.pitchSteps <= 0)
        return;

    // The phase switch below depends on the phase the advance began in, not the one the moves
    // leave.
    const int phase = pathPhase;
    for (int i = 0; i < s.stepSize; ++i)
        move (s, random);

    if (s.path == 5 || s.path == 6)
    {
        if (phase == 1)
        {
            pathPhase = 2;
            pathCountA = 1;
        }
        else if (phase == 2)
        {
            pathPhase = 3;
            // For step size 4, phase 3 takes 2 moves back.
            pathCountB = s.stepSize - 2;
        }
        else
        {
            pathPhase = 1;
        }
    }
    else if (s.path == 7 || s.path == 8)
    {
        if (phase == 2)
        {
            pathPhase = 1;
        }
        else
        {
            pathPhase = 2;
            pathCountA = s.stepSize - 1;
        }
    }
}

bool PitchPath::isKilled (int step, const std::array<int, 22>& killFlags) noexcept
{
    // Step 0 after a reset, and any step past the table, count as killed.
    if (step <= 0 || step >= (int) killFlags.size())
        return true;
    return killFlags[static_cast<std::size_t> (step)] == 1;
}

bool PitchPath::advanceSkippingKilled (const PathSettings& s, const std::array<int, 22>& killFlags,
                                       EngineRandom& random) noexcept
{
    nextStep (s, random);
    if (! isKilled (pitchStep, killFlags))
        return true;

    // The number of extra tries is at most pitchSteps, so a sequence with every step killed still
    // ends.
    for (int tries = 1; tries <= s.pitchSteps; ++tries)
    {
        nextStep (s, random);
        if (! isKilled (pitchStep, killFlags))
            return true;
    }
    return false;
}
} // namespace tarvelin
