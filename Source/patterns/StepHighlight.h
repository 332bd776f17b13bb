#pragma once

#include <array>

namespace tarvelin::patterns
{
// How a pitch-step column is drawn while the sequence plays.
enum class ColumnState { outside, muted, normal, playing, playingMuted };

// Columns 1..21 (element 0 unused). Columns above the step count and killed columns are outside
// the sequence. The playing column comes from the processor's published value (step + 1); a
// killed column is never lit, and a column above the count is lit if the engine plays it.
std::array<ColumnState, 22> pitchColumnStates (int steps, const std::array<bool, 22>& kill,
                                               const std::array<bool, 22>& mute, float publishedPitchStep) noexcept;

// The column the published pitch value points at, 1..21, or 0 for none (after a reset the engine
// publishes 1, "before step 1").
int playingPitchColumn (float publishedPitchStep) noexcept;

// The playing velocity step, 1..8, or 0 for none.
int playingVelocityColumn (float publishedVelocityStep) noexcept;
} // namespace tarvelin::patterns
