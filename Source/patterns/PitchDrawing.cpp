#include "patterns/PitchDrawing.h"

namespace tarvelin::patterns
{
std::optional<int> pitchColumnAt (std::int64_t x) noexcept
{
    // Bounds first, so that the subtraction below never leaves the window's few hundred pixels.
    const int right = pitchDrawingLeft + pitchDrawingColumnPitch * (pitchDrawingSteps - 1) + pitchDrawingColumnWidth - 1;
    if (x < pitchDrawingLeft || x > right)
        return std::nullopt;
    const int offset = (int) (x - pitchDrawingLeft);
    if (offset % pitchDrawingColumnPitch >= pitchDrawingColumnWidth)
        return std::nullopt;
    return offset / pitchDrawingColumnPitch + 1;
}

std::optional<float> pitchAtHeight (std::int64_t y) noexcept
{
    if (y <= pitchDrawingTop || y >= pitchDrawingBottom)
        return std::nullopt;
    // 200 pixels for 127 notes: one pixel is 0.635 of a note.
    return (float) ((double) (pitchDrawingBottom - (int) y) * 0.635);
}

std::optional<DrawnPitch> pitchDrawnAt (std::int64_t x, std::int64_t y) noexcept
{
    const auto step = pitchColumnAt (x);
    const auto pitch = pitchAtHeight (y);
    if (! step || ! pitch)
        return std::nullopt;
    return DrawnPitch { *step, *pitch };
}
} // namespace tarvelin::patterns
