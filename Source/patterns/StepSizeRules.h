#pragma once

namespace tarvelin::patterns
{
// The step size of the pitch path (how many steps one advance moves) must suit the sequence:
// - it stays below the number of steps, or one advance would come back to where it started;
// - the rolling paths 5 to 8 need at least 3, their roll is two steps forward and one back;
// - the random path 9 moves one step at a time.
// The rolling rule yields when the sequence has 3 steps or fewer, since then no step size can
// satisfy both; the size falls back to 1. Each function returns a settled size: applying any of
// the three to its own result changes nothing, so the controls that apply them never feed each
// other without end.

// After the number of steps changed. A size equal to the new count is kept.
int stepSizeAfterStepCountChange (int stepSize, int steps, int path) noexcept;

// After the path changed.
int stepSizeAfterPathChange (int stepSize, int steps, int path) noexcept;

// After the step size itself was chosen. A size equal to the count falls back to 1.
int stepSizeAfterStepSizeChange (int stepSize, int steps, int path) noexcept;

// Whether no rule would change this size.
bool isConsistentStepSize (int stepSize, int steps, int path) noexcept;
} // namespace tarvelin::patterns
