#pragma once

#include "patterns/VectorMap.h"

#include <cstdint>
#include <optional>

namespace tarvelin::patterns
{
// Where the vector map's cells lie on the subsets page and how paint fills each one. Cell
// (beats, steps) is filled at x = 267 + 10 steps, y = 80 + 10 beats, 9 x 8 pixels, for beats
// 2..32 and steps 1..beats - 1; a frame outlines x - 3, y - 3, 15 x 14.
constexpr int mapOriginX = 267;
constexpr int mapOriginY = 80;
constexpr int mapCellPitch = 10;
constexpr int mapFirstBeats = 2;
constexpr int mapLastBeats = 32;

struct MapCell
{
    int beats = 0;
    int steps = 0;
    bool operator== (const MapCell& o) const noexcept { return beats == o.beats && steps == o.steps; }
};

// The cell under the pointer, if the pointer is over one: steps = (x - 267) / 10 and
// beats = (y - 80) / 10, truncated; an x below 2 (no pointer seen yet) is over none.
std::optional<MapCell> mapCellAt (int x, int y) noexcept;

namespace mapColour
{
constexpr std::uint32_t groundLeft = 0xaaefefef;   // steps below half the beats
constexpr std::uint32_t groundRight = 0xaadfdfdf;
constexpr std::uint32_t panel = 0x00ffffff;        // both sets locked: the left part shows the white panel
constexpr std::uint32_t related = 0x0000cc00;      // alpha from the variance
constexpr std::uint32_t setA = 0x00cc0000;
constexpr std::uint32_t setB = 0x000000cc;
constexpr std::uint32_t green = 0xff00cc00;
constexpr std::uint32_t red = 0xffcc0000;
constexpr std::uint32_t blue = 0xff0000cc;
constexpr std::uint32_t none = 0;
} // namespace mapColour

// The fill of one cell before the pointer is considered, and the frame drawn before it.
struct MapCellLook
{
    enum class Fill
    {
        plain,       // `colour` as it is
        withAlpha,   // `colour` with its alpha replaced by (alphaPercent - 50) / 50 (Colour::withAlpha)
        blendedSets  // set A's red (alpha from redPercent) interpolated toward set B's blue (alpha from
                     // bluePercent) by `blendProportion`, then given the alpha `blendAlpha`
    };
    Fill fill = Fill::plain;
    std::uint32_t colour = mapColour::groundLeft;
    int alphaPercent = 0;
    int redPercent = 0, bluePercent = 0;
    float blendProportion = 0.0f, blendAlpha = 0.0f;
    std::uint32_t frame = mapColour::none; // base or set frame, drawn before the fill; none = no frame
};

// Views 1..4 show the listing in green and frame the base vector; views 5..16 show the two set
// maps; the playing vector is opaque; in view 5 a locked set's own cell is framed. The map view,
// the toggles and the flags are read as they are now.
MapCellLook mapCellLook (const VectorMap& map, const MapVectors& vectors, const SubsetsPageControls& controls, MapCell cell) noexcept;

// The frame around the cell under the pointer: green in views 1..4; in view 5 red while set A is
// unlocked, blue while only set A is locked, green with both locked; none in views 6..16 (and in
// a view the list cannot show).
std::uint32_t hoverFrameColour (const SubsetsPageControls& controls) noexcept;
} // namespace tarvelin::patterns
