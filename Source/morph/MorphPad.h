#pragma once

namespace tarvelin::morph
{
// The morph triangle on the morph page and the pad that moves in it.
//
// The triangle is drawn with patch A at the apex, B bottom right and C bottom left. The pad's
// two sliders give a position in it: Y is 0 at the apex and 100 on the base, X is 0 at C's end of
// the base and 100 at B's. The allowed region is Y >= |100 - 2X|, corners and edges included.

struct MorphTriangle
{
    // The drawn triangle's corners, in editor pixels (y grows downwards).
    float x1 = 0, y1 = 0;  // A
    float x2 = 0, y2 = 0;  // B
    float x3 = 0, y3 = 0;  // C
    // The inner triangle in which the indicator travels: pad X runs from innerX3 to innerX2, pad Y
    // from innerY1 to innerY3.
    float innerX1 = 0, innerY1 = 0, innerX2 = 0, innerY2 = 0, innerX3 = 0, innerY3 = 0;
};

// Radius 100 around (width / 2 + 1, height / 2 + 44), corners at 270, 30 and 150 degrees.
MorphTriangle morphTriangleGeometry (int width, int height) noexcept;

struct PixelPoint
{
    int x = 0, y = 0;
};

struct PadPoint
{
    float x = 0, y = 0;
};

// Where the indicator is drawn for a pad position (truncated to whole pixels).
PixelPoint padToPixel (const MorphTriangle& t, double padX, double padY) noexcept;

// The pad position for a pointer position, unclamped: the sliders keep to their range.
PadPoint pixelToPad (const MorphTriangle& t, float x, float y) noexcept;

// Whether a pad position lies in the triangle, edges and corners included. A position off the
// edge by less than `tolerance` (the sliders' grid puts a clamped value a hair outside) counts as
// in; one that is not a number does not.
bool padInsideTriangle (double padX, double padY, double tolerance = 0.02) noexcept;

// Whether a press at (x, y) lies inside the drawn triangle, where a press on a patch circle's
// inner wedge does nothing. A press straight below the apex (x equal to A's x) counts as outside:
// no angle is defined there.
bool pressInsideTriangle (const MorphTriangle& t, float x, float y) noexcept;

// One correction of a pad slider, so its point lies in the triangle with the other slider where
// it stands. While the 3D animation runs the value bounces off an edge or a slider end by a small
// kick chosen from `random` and the animation's direction on that axis turns inward; otherwise it
// is clamped onto the edge. The result always lies in the triangle, so correcting it again
// changes nothing: one pass settles it.
struct PadCorrection
{
    double value = 0.0;
    int direction = 0;  // +1 or -1: the animation's new direction on the axis; 0 leaves it
};

PadCorrection correctPadX (double padX, double padY, bool bouncing, unsigned random) noexcept;
PadCorrection correctPadY (double padX, double padY, bool bouncing, unsigned random) noexcept;
} // namespace tarvelin::morph
