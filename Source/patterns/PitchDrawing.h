#pragma once

#include <cstdint>
#include <optional>

namespace tarvelin::patterns
{
// Drawing a pitch curve by dragging across the step columns of the step page, in editor pixels.
// Step n's column is the 19 pixels from x = 76 + 35 (n - 1), just inside its pitch slider; the
// height between y = 111 and y = 311 (both outside) spans the full pitch range, 200 pixels for
// 0 to 127, the top being the highest.
constexpr int pitchDrawingSteps = 21;
constexpr int pitchDrawingLeft = 76;
constexpr int pitchDrawingColumnPitch = 35;
constexpr int pitchDrawingColumnWidth = 19;
constexpr int pitchDrawingTop = 111;
constexpr int pitchDrawingBottom = 311;

struct DrawnPitch
{
    int step = 0;       // 1..21
    float pitch = 0.0f; // above 0, below 127; the step's handler keeps the whole part
};

// The step column under the pointer's x, or none between the columns and beyond them.
std::optional<int> pitchColumnAt (std::int64_t x) noexcept;

// The pitch at the pointer's height, or none at or beyond the drawing's top and bottom.
std::optional<float> pitchAtHeight (std::int64_t y) noexcept;

// Both: the step whose column holds the point and the pitch it draws there. Any position,
// however far off the window, is safe to ask about.
std::optional<DrawnPitch> pitchDrawnAt (std::int64_t x, std::int64_t y) noexcept;
} // namespace tarvelin::patterns
