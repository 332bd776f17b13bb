#include "patterns/StepSizeRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvelin::patterns;

namespace
{
// The step-size list and the two sliders as the editor wires them: a change of the step count or
// the path runs its rule and, when the list moves, the list's own rule runs on the new size. The
// simulation counts how many times the list moves before nothing changes any more.
struct Sequence
{
    int stepSize = 1, steps = 8, path = 1;
    int listMoves = 0;

    void listBecomes (int size)
    {
        for (int round = 0; round < 100 && size != stepSize; ++round)
        {
            stepSize = size;
            ++listMoves;
            size = stepSizeAfterStepSizeChange (stepSize, steps, path);
        }
    }
    void setSteps (int n) { steps = n; listBecomes (stepSizeAfterStepCountChange (stepSize, steps, path)); }
    void setPath (int p) { path = p; listBecomes (stepSizeAfterPathChange (stepSize, steps, path)); }
    void chooseStepSize (int s) { listBecomes (s); listBecomes (stepSizeAfterStepSizeChange (stepSize, steps, path)); }
};
} // namespace

// Whatever the list held before and whichever control moves last, every step count and path
// ends in a size that no rule changes, after at most two moves of the list. Short sequences on
// a rolling path are where the rules used to flip the list between 1 and 3 for ever.
TEST (StepSizeRules, EveryStepCountAndPathSettlesInAConsistentSize)
{
    for (int steps = 1; steps <= 21; ++steps)
        for (int path = 1; path <= 9; ++path)
            for (int before = 1; before <= 21; ++before)
            {
                const std::string where = "steps " + std::to_string (steps) + " path " + std::to_string (path) + " size " + std::to_string (before);

                Sequence byCount { before, 21, path };
                byCount.setSteps (steps);
                Sequence byPath { before, steps, 1 };
                byPath.setPath (path);
                Sequence byChoice { 1, steps, path };
                byChoice.chooseStepSize (before);

                for (const auto* s : { &byCount, &byPath, &byChoice })
                {
                    EXPECT_TRUE (isConsistentStepSize (s->stepSize, steps, path)) << where << " ends on " << s->stepSize;
                    EXPECT_LE (s->listMoves, 2) << where;
                }
            }
}

TEST (StepSizeRules, EachControlAppliesItsOwnRule)
{
    struct Case { const char* what; int result, expected; };
    const Case cases[] = {
        { "a size equal to a new step count stays", stepSizeAfterStepCountChange (8, 8, 1), 8 },
        { "a size above a new step count falls back", stepSizeAfterStepCountChange (8, 6, 1), 1 },
        { "choosing the step count itself falls back", stepSizeAfterStepSizeChange (8, 8, 1), 1 },
        { "the largest size below 21 steps is kept", stepSizeAfterStepSizeChange (20, 21, 1), 20 },
        { "a rolling path lifts 2 to 3", stepSizeAfterPathChange (2, 8, 6), 3 },
        { "a rolling path lifts a chosen 1 to 3", stepSizeAfterStepSizeChange (1, 8, 5), 3 },
        { "a rolling path keeps 5", stepSizeAfterPathChange (5, 8, 7), 5 },
        { "the random path moves one step", stepSizeAfterPathChange (5, 8, 9), 1 },
        { "the random path refuses a chosen size", stepSizeAfterStepSizeChange (4, 8, 9), 1 },
        { "3 steps on a rolling path: below the count wins", stepSizeAfterStepSizeChange (3, 3, 8), 1 },
        { "2 steps on a rolling path keep 1", stepSizeAfterPathChange (1, 2, 5), 1 },
        { "a rolling path on a grown sequence lifts 1 to 3", stepSizeAfterStepCountChange (1, 8, 5), 3 },
        { "no selection reads as size 1", stepSizeAfterStepSizeChange (0, 8, 1), 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.result, c.expected) << c.what;
}
