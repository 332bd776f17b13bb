/*
 * Computes the smoothstep blend between two stored values and the divisor that scales its drive.
 */
#include "morph/BlendCurve.h"

#include <algorithm>
#include <cmath>

namespace tarvelin::morph
{
float blendDivisor (bool morph2DOn, double sensitivity) noexcept
{
    if (morph2DOn || std::isnan (sensitivity))
        return 100.0f;
    return (float) std::clamp (sensitivity, 50.0, 150.0);
}

float blend (float a, float b, float drive, float divisor) noexcept
{
    if (! std::isfinite (drive) || ! std::isfinite (divisor) || divisor <= 0.0f)
        return a;

    const float t = drive / divisor;
    if ((double) t <= 0.01)
        return a;
    if ((double) t >= 0.99)
        return b;

    const float difference = std::trunc (a - b);
    // Example: drive 50 and divisor 100 give t = 0.5 and s = 0.5, so a = 50 and b = 75 return
    // 62.5.
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    return a - difference * s;
}

float morphValue (float drive, float divisor) noexcept
{
    return blend (0.0f, 100.0f, drive, divisor);
}
} // namespace tarvelin::morph
