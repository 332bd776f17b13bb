#pragma once

namespace tarvelin::patterns
{
// What the Euclidean page's handlers make of a sequencer's length, pulse and offset lists. Each
// returns the item id the list should hold, equal to the one given when nothing needs to move,
// so a handler that selects the result and runs again finds nothing more to do.

// A rhythm keeps at least one rest: pulses reaching the length drop to length - 1 (never below 1).
int pulsesAfterClamp (int pulseId, int lengthId) noexcept;

// An offset id beyond the length comes back to the length (never below 1, "No Offset").
int offsetAfterClamp (int offsetId, int lengthId) noexcept;
} // namespace tarvelin::patterns
