/*
 * Maps the morph pad's two sliders to and from pixels of the drawn triangle, tests pad points and
 * presses against it, and pulls a slider back into the triangle. The allowed range of one slider
 * depends on where the other stands, and correct either clamps onto that range or bounces inward
 * by a kick drawn from the caller's random number. Geometry comes from morphTriangleGeometry and
 * is passed into the pixel functions.
 */
#include "morph/MorphPad.h"

#include <algorithm>
#include <cmath>

namespace tarvelin::morph
{
namespace
{
constexpr float pi = 3.1415927f;

float clampPad (double v) noexcept
{
    // NaN becomes 0; anything else is clamped to 0..100.
    return std::isnan (v) ? 0.0f : (float) std::clamp (v, 0.0, 100.0);
}

// The allowed range of one slider while the other stands at its value.
struct Range
{
    double low, high;
};

Range rangeOfX (double padY) noexcept
{
    // Example: Y = 40 removes 30 from each side, so X may run from 30 to 70.
    const double halfWidthGone = (100.0 - clampPad (padY)) / 2.0;
    return { halfWidthGone, 100.0 - halfWidthGone };
}

Range rangeOfY (double padX) noexcept
{
    // Example: X = 30 requires Y of at least 40.
    return { std::abs (100.0 - 2.0 * clampPad (padX)), 100.0 };
}

// Bounces inward off whichever limit the value has reached; kicks by where it was reached.
PadCorrection correct (double value, Range r, bool bouncing, int endKick, int lowEdgeKick, int highEdgeKick) noexcept
{
    // A NaN value is treated as having reached the low limit.
    if (std::isnan (value))
        value = r.low;
    if (! bouncing)
        return { std::clamp (value, r.low, r.high), 0 };

    if (value <= r.low)
    {
        // A value at or below 0 has hit the slider's end; above 0 it has hit the triangle's edge.
        const int kick = value <= 0.0 ? endKick : lowEdgeKick;
        // The min keeps a narrow range in bounds: at the apex X runs 50..50, so any kick ends at
        // 50.
        return { std::min (r.low + kick, r.high), +1 };
    }
    if (value >= r.high)
    {
        const int kick = value >= 100.0 ? endKick : highEdgeKick;
        return { std::max (r.high - kick, r.low), -1 };
    }
    return { value, 0 };
}
} // namespace

MorphTriangle morphTriangleGeometry (int width, int height) noexcept
{
    // Integer division of width happens before the + 1 is added.
    const float cx = (float) (width / 2 + 1);
    const float cy = (float) (height / 2 + 44);
    auto corner = [&] (float degrees, float& x, float& y) {
        const float radians = degrees * (pi / 180.0f);
        x = cx + 100.0f * std::cos (radians);
        y = cy + 100.0f * std::sin (radians);
    };
    MorphTriangle t;
    // With y growing downwards, 270 degrees puts A above the centre, and 30 and 150 put B and C
    // below it, right and left.
    corner (270.0f, t.x1, t.y1);
    corner (30.0f, t.x2, t.y2);
    corner (150.0f, t.x3, t.y3);
    t.innerX1 = t.x1 + 1.0f;   t.innerY1 = t.y1 + 17.0f;
    t.innerX2 = t.x2 - 15.0f;  t.innerY2 = t.y2 - 8.0f;
    t.innerX3 = t.x3 + 15.0f;  t.innerY3 = t.y3 - 8.0f;
    return t;
}

PixelPoint padToPixel (const MorphTriangle& t, double padX, double padY) noexcept
{
    const double x = t.innerX3 + (double) (t.innerX2 - t.innerX3) * clampPad (padX) / 100.0;
    const double y = t.innerY1 + (double) (t.innerY3 - t.innerY1) * clampPad (padY) / 100.0;
    // The casts truncate toward zero.
    return { (int) x, (int) y };
}

PadPoint pixelToPad (const MorphTriangle& t, float x, float y) noexcept
{
    const float width = t.innerX2 - t.innerX3;
    const float height = t.innerY2 - t.innerY1;
    // A degenerate inner triangle gives (0, 0).
    if (width == 0.0f || height == 0.0f)
        return {};
    return { (x - t.innerX3) / width * 100.0f, (y - t.innerY1) / height * 100.0f };
}

bool padInsideTriangle (double padX, double padY, double tolerance) noexcept
{
    if (! std::isfinite (padX) || ! std::isfinite (padY))
        return false;
    if (padX < -tolerance || padX > 100.0 + tolerance || padY > 100.0 + tolerance)
        return false;
    // Example: X = 25, Y = 50 needs Y >= 50 - 0.02, so it is inside.
    return padY >= std::abs (100.0 - 2.0 * padX) - tolerance;
}

bool pressInsideTriangle (const MorphTriangle& t, float x, float y) noexcept
{
    if (! (t.x3 <= x && x <= t.x2 && t.y1 <= y && y <= t.y3))
        return false;
    // The test prevents a division by zero in the slope.
    if (x == t.x1)
        return false;
    // The slopes give 60 degrees on the right edge, since (150 down) / (86.6 across) has
    // arctangent 60, and -60 on the left; points between the edges have steeper angles.
    const float angle = std::atan ((y - t.y1) / (x - t.x1)) * (180.0f / pi);
    return (angle > -90.0f && angle <= -60.0f) || (angle > 60.0f && angle < 90.0f);
}

PadCorrection correctPadX (double padX, double padY, bool bouncing, unsigned random) noexcept
{
    // The end kick is 1..3 and the edge kick 2..4.
    const int end = 1 + (int) (random % 3u);
    const int edge = 2 + (int) (random % 3u);
    return correct (padX, rangeOfX (padY), bouncing, end, edge, edge);
}

PadCorrection correctPadY (double padX, double padY, bool bouncing, unsigned random) noexcept
{
    const int end = 1 + (int) (random % 3u);
    // The left edge kicks a little further than the right one.
    const int edge = clampPad (padX) <= 50.0f ? 2 + (int) (random % 4u) : 2 + (int) (random % 3u);
    // Y's upper limit is always 100, so reaching it is reaching the slider end, and the end kick
    // would be chosen anyway.
    return correct (padY, rangeOfY (padX), bouncing, end, edge, end);
}
} // namespace tarvelin::morph
