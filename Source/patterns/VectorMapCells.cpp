/*
 * Maps pointer positions to map cells and works out how paint fills each cell. `mapCellLook`
 * builds the look in layers, each overwriting the fill and colour set before it: the ground shade
 * by half, the listing tint, the set tints, and then opaque overrides for the playing vector, the
 * base vector and the locked set cells. Views 1..4 show the listing and views 5..16 show the set
 * maps. The hover frame uses the same set colour rule as the playing cell.
 */
#include "patterns/VectorMapCells.h"

namespace tarvelin::patterns
{
namespace
{
bool showsListing (int view) noexcept { return view >= mapView::komplexStatic && view <= mapView::subsetsProgressive; }
bool showsSets (int view) noexcept { return view >= mapView::autoKomplex && view <= mapView::lastMatrixStructure; }

std::uint32_t setsColour (const SubsetsPageControls& c) noexcept
{
    // Example: lockA off gives red; lockA on and lockB off gives blue; both on gives green.
    return ! c.lockA ? mapColour::red : ! c.lockB ? mapColour::blue : mapColour::green;
}

// 100 gives 1.0, 75 gives 0.5 and 50 gives 0; below 50 the result is negative.
float alphaFraction (int percent) noexcept { return static_cast<float> (percent - 50) / 50.0f; }

bool isCell (const RhythmVector& v, MapCell cell) noexcept { return v.beats == cell.beats && v.steps == cell.steps; }
} // namespace

std::optional<MapCell> mapCellAt (int x, int y) noexcept
{
    if (x < 2)
        return std::nullopt;
    // Wide arithmetic: the offsets must not overflow whatever the event reports.
    const auto steps = (static_cast<long long> (x) - mapOriginX) / mapCellPitch;
    const auto beats = (static_cast<long long> (y) - mapOriginY) / mapCellPitch;
    // Example: x = 300, y = 200 gives steps 33 / 10 = 3 and beats 120 / 10 = 12, so cell (12, 3).
    // Division truncates toward zero, so x in 258..266 gives steps 0 and is rejected.
    if (beats < mapFirstBeats || beats > mapLastBeats || steps < 1 || steps > beats - 1)
        return std::nullopt;
    return MapCell { static_cast<int> (beats), static_cast<int> (steps) };
}

MapCellLook mapCellLook (const VectorMap& map, const MapVectors& vectors, const SubsetsPageControls& c, MapCell cell) noexcept
{
    const int b = cell.beats, s = cell.steps;
    // Integer halving: for b = 7, b / 2 = 3, so steps 1 and 2 are on the left.
    const bool left = s < b / 2;
    MapCellLook look;
    look.colour = left ? mapColour::groundLeft : mapColour::groundRight;
    // Reads the lock flags from `vectors`, while the blend below reads the toggles in the
    // controls.
    if (vectors.setALocked && vectors.setBLocked)
        look.colour = left ? mapColour::panel : mapColour::groundLeft;

    const auto tinted = [&look] (std::uint32_t colour, int percent)
    {
        look.fill = MapCellLook::Fill::withAlpha;
        look.colour = colour;
        look.alphaPercent = percent;
    };
    if (showsListing (c.view) && map.isListed (b, s))
        tinted (mapColour::related, map.varianceAt (b, s));
    if (showsSets (c.view))
    {
        const bool inA = map.inSet (setA, b, s), inB = map.inSet (setB, b, s);
        // B is tinted first and A second, so a cell in both sets shows A unless the blend below
        // replaces it.
        if (inB)
            tinted (mapColour::setB, map.setVarianceAt (setB, b, s));
        if (inA)
            tinted (mapColour::setA, map.setVarianceAt (setA, b, s));
        if (c.lockA && c.lockB && inA && inB)
        {
            const float a1 = alphaFraction (map.setVarianceAt (setA, b, s));
            const float a2 = alphaFraction (map.setVarianceAt (setB, b, s));
            look.fill = MapCellLook::Fill::blendedSets;
            look.redPercent = map.setVarianceAt (setA, b, s);
            look.bluePercent = map.setVarianceAt (setB, b, s);
            // Variances at or below 50 % would make both fractions 0: no share to divide.
            look.blendProportion = a1 + a2 > 0.0f ? a1 / (a1 + a2) : 0.0f;
            look.blendAlpha = (a1 + a2) / 2.0f;
        }
    }

    const auto opaque = [&look] (std::uint32_t colour)
    {
        look.fill = MapCellLook::Fill::plain;
        look.colour = colour;
    };
    // In listing views the playing cell is green; in set views it takes the colour of the set that
    // would receive the next pick.
    if (isCell (vectors.playing, cell) && (showsListing (c.view) || showsSets (c.view)))
        opaque (showsListing (c.view) ? mapColour::green : setsColour (c));
    // Comes after the playing-cell step, so where base and playing vector share a cell the base's
    // frame is added.
    if (showsListing (c.view) && isCell (vectors.base, cell))
    {
        opaque (mapColour::green);
        look.frame = mapColour::green;
    }
    if (c.view == mapView::autoKomplex && c.lockA && isCell (vectors.setA, cell))
    {
        opaque (mapColour::red);
        look.frame = mapColour::red;
    }
    // Checked last, so where both locked sets share a cell it shows blue.
    if (c.view == mapView::autoKomplex && c.lockB && isCell (vectors.setB, cell))
    {
        opaque (mapColour::blue);
        look.frame = mapColour::blue;
    }
    return look;
}

std::uint32_t hoverFrameColour (const SubsetsPageControls& c) noexcept
{
    if (showsListing (c.view))
        return mapColour::green;
    // View 0 and views 6..16 give no hover frame.
    return c.view == mapView::autoKomplex ? setsColour (c) : mapColour::none;
}
} // namespace tarvelin::patterns
