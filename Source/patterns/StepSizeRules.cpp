/*
 * Keeps the pitch path's step size settled against the step count and the path. Each entry point
 * forces a size of at least 1 and sends random paths to 1. It drops a size that no longer fits
 * back to 1, then raises sizes of 1 or 2 to 3 on rolling paths over more than 3 steps.
 */
#include "patterns/StepSizeRules.h"

namespace tarvelin::patterns
{
namespace
{
bool isRollingPath (int path) noexcept { return path >= 5 && path <= 8; }
bool isRandomPath (int path) noexcept { return path >= 9; }

// A rolling path on more than 3 steps moves at least 3 at a time.
int withRollingMinimum (int stepSize, int steps, int path) noexcept
{
    if (isRollingPath (path) && stepSize <= 2 && steps > 3)
        return 3;
    return stepSize;
}

int atLeastOne (int stepSize) noexcept { return stepSize < 1 ? 1 : stepSize; }
} // namespace

int stepSizeAfterStepCountChange (int stepSize, int steps, int path) noexcept
{
    stepSize = atLeastOne (stepSize);
    // Size 5 on 4 steps gives 1; size 4 on 4 steps is kept.
    if (isRandomPath (path) || stepSize > steps)
        return 1;
    return withRollingMinimum (stepSize, steps, path);
}

int stepSizeAfterPathChange (int stepSize, int steps, int path) noexcept
{
    return stepSizeAfterStepCountChange (stepSize, steps, path);
}

int stepSizeAfterStepSizeChange (int stepSize, int steps, int path) noexcept
{
    stepSize = atLeastOne (stepSize);
    if (isRandomPath (path))
        return 1;
    // Here a size equal to the count also falls back. For example, a rolling path on 8 steps with
    // size 8 gives 1, which the rolling minimum then raises to 3.
    if (stepSize >= steps)
        stepSize = 1;
    return withRollingMinimum (stepSize, steps, path);
}

bool isConsistentStepSize (int stepSize, int steps, int path) noexcept
{
    if (stepSize < 1)
        return false;
    if (isRandomPath (path))
        return stepSize == 1;
    if (stepSize > 1 && stepSize > steps)
        return false;
    if (isRollingPath (path) && steps > 3)
        return stepSize >= 3;
    return true;
}
} // namespace tarvelin::patterns
