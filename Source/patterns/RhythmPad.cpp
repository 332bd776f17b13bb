/*
 * Maps rhythm pad steps to pixel cells and pointer positions back to steps, chooses how each cell
 * is drawn and its colour, and toggles a step on a click.
 */
#include "patterns/RhythmPad.h"

#include <algorithm>

namespace tarvelin::patterns
{
PadCellBounds rhythmPadCellBounds (int step) noexcept
{
    // Step 37 is row 2, column 5: x 260 + 150 = 410, y 315 + 42 = 357.
    step = std::clamp (step, 0, drawnPatternSteps - 1);
    const int row = step / rhythmPadColumns;
    const int column = step % rhythmPadColumns;
    return { rhythmPadLeft + rhythmPadColumnPitch * column, rhythmPadTop + rhythmPadRowPitch * row,
             rhythmPadCellWidth, rhythmPadCellHeight };
}

std::optional<int> rhythmPadStepAt (std::int64_t x, std::int64_t y) noexcept
{
    // Compare before subtracting: a position far to the left or above would overflow the offset.
    if (x <= rhythmPadLeft || y <= rhythmPadTop)
        return std::nullopt;
    const std::int64_t dx = x - rhythmPadLeft;
    const std::int64_t dy = y - rhythmPadTop;
    // A zero remainder is a cell's own left or top edge: x 290 gives dx 30, column 1's edge, so no
    // hit; x 291, y 337 gives column 1, row 1, step 17.
    if (dx % rhythmPadColumnPitch == 0 || dy % rhythmPadRowPitch == 0)
        return std::nullopt;
    const std::int64_t column = dx / rhythmPadColumnPitch;
    const std::int64_t row = dy / rhythmPadRowPitch;
    // Counted from zero, so column 16 or row 6 is past the pad.
    if (column >= rhythmPadColumns || row >= rhythmPadRows)
        return std::nullopt;
    return (int) (row * rhythmPadColumns + column);
}

PadCellLook rhythmPadCellLook (bool insideLoop, int cell, int remainderCell, bool pointedAt) noexcept
{
    // Order matters: a step beyond the loop ignores pointer and remainder, and pointing wins over
    // an uncovered onset.
    if (! insideLoop)
        return cell != 0 ? PadCellLook::drawnBeyondLoop : PadCellLook::beyondLoop;
    if (pointedAt)
        return PadCellLook::pointedAt;
    if (remainderCell != 0)
        return PadCellLook::uncovered;
    return cell != 0 ? PadCellLook::onset : PadCellLook::rest;
}

std::uint32_t rhythmPadColour (PadCellLook look) noexcept
{
    switch (look)
    {
        case PadCellLook::rest: return 0x11d1d0d2;
        case PadCellLook::onset: return 0xff8bac0f;
        case PadCellLook::uncovered: return 0x998bac0f;
        case PadCellLook::pointedAt: return 0xffffffff;
        case PadCellLook::beyondLoop: return 0x05d1d0d2;
        case PadCellLook::drawnBeyondLoop: return 0x388bac0f;
    }
    // Reached only for a value outside the enumerators, which gets the rest colour.
    return 0x11d1d0d2;
}

int togglePadStep (DrawnPattern& pattern, DrawnPattern& remainder, int step) noexcept
{
    // An out-of-range step changes neither pattern and reads as off.
    if (step < 0 || step >= drawnPatternSteps)
        return 0;
    auto& cell = pattern[(size_t) step];
    cell = cell != 0 ? 0 : 1;
    remainder[(size_t) step] = 0;
    return cell;
}

} // namespace tarvelin::patterns
