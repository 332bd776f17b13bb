#pragma once

#include "patterns/DrawnPattern.h"

#include <cstdint>
#include <optional>

namespace tarvelin::patterns
{
// The rhythm pad of the pattern-match page: six rows of sixteen cells in editor pixels, step
// 16 r + c at row r (top to bottom), column c (left to right).
constexpr int rhythmPadRows = 6;
constexpr int rhythmPadColumns = 16;
constexpr int rhythmPadLeft = 260;
constexpr int rhythmPadTop = 315;
constexpr int rhythmPadColumnPitch = 30;
constexpr int rhythmPadRowPitch = 21;
constexpr int rhythmPadCellWidth = 29;
constexpr int rhythmPadCellHeight = 20;

struct PadCellBounds
{
    int x, y, width, height;
};

// Where step `step` (0..95; others are held to the nearest) is drawn.
PadCellBounds rhythmPadCellBounds (int step) noexcept;

// The step under a pointer at (x, y), or none. A cell answers inside the open square from its
// top-left corner one pitch on, so its own left and top edge do not hit it while the gap to
// its right and below does. Any position, however far off the window, is safe to ask about.
std::optional<int> rhythmPadStepAt (std::int64_t x, std::int64_t y) noexcept;

// How a cell is drawn. Steps beyond the loop keep what was drawn there but do not play: they
// show dimmed, and the pointer does not reach them.
enum class PadCellLook
{
    rest,
    onset,
    uncovered,       // an onset the last pattern match left to the drawn pattern
    pointedAt,
    beyondLoop,
    drawnBeyondLoop
};

PadCellLook rhythmPadCellLook (bool insideLoop, int cell, int remainderCell, bool pointedAt) noexcept;

// The cell's colour as 0xAARRGGBB.
std::uint32_t rhythmPadColour (PadCellLook look) noexcept;

// A click on a step: an on step (any non-zero cell) goes off, an off step on; the step is no
// longer left over from a match either way. Returns the step's new cell.
int togglePadStep (DrawnPattern& pattern, DrawnPattern& remainder, int step) noexcept;
} // namespace tarvelin::patterns
