/*
 * Turns the processor's published step values into column numbers for the pitch and velocity
 * pages, and decides how each pitch column is drawn. truncatedOrZero guards both readers, so
 * non-finite or huge values read as no column. pitchColumnStates first sets every column from the
 * step count, kill and mute, then lights the playing column.
 */
#include "patterns/StepHighlight.h"

#include <cmath>

namespace tarvelin::patterns
{
namespace
{
// A published value that is no finite number, or far out of range, points nowhere.
int truncatedOrZero (float v) noexcept
{
    return std::isfinite (v) && std::fabs (v) < 1.0e6f ? (int) v : 0;
}
} // namespace

int playingPitchColumn (float publishedPitchStep) noexcept
{
    // The pitch value is step + 1, so a published 1 gives column 0, meaning none, and 5.7
    // truncates to 5 and gives column 4.
    const int column = truncatedOrZero (publishedPitchStep) - 1;
    return column >= 1 && column <= 21 ? column : 0;
}

int playingVelocityColumn (float publishedVelocityStep) noexcept
{
    const int column = truncatedOrZero (publishedVelocityStep);
    return column >= 1 && column <= 8 ? column : 0;
}

std::array<ColumnState, 22> pitchColumnStates (int steps, const std::array<bool, 22>& kill,
                                               const std::array<bool, 22>& mute, float publishedPitchStep) noexcept
{
    std::array<ColumnState, 22> states {};
    for (int k = 1; k <= 21; ++k)
    {
        if (k > steps || kill[(size_t) k])
            states[(size_t) k] = ColumnState::outside;
        else
            states[(size_t) k] = mute[(size_t) k] ? ColumnState::muted : ColumnState::normal;
    }

    const int playing = playingPitchColumn (publishedPitchStep);
    if (playing != 0 && ! kill[(size_t) playing])
        states[(size_t) playing] = mute[(size_t) playing] ? ColumnState::playingMuted : ColumnState::playing;
    return states;
}
} // namespace tarvelin::patterns
