/*
 * Formats the numbers and captions that the step and settings pages show. Each double-to-int
 * conversion is guarded by fitsInt, so NaN, infinities and out-of-range values read as 0.
 */
#include "patterns/StepReadouts.h"

#include "patterns/ConstantTables.h"

#include <array>
#include <cmath>
#include <limits>

namespace tarvelin::patterns
{
namespace
{
bool fitsInt (double v) noexcept
{
    return std::isfinite (v) && v > (double) std::numeric_limits<int>::min() && v < (double) std::numeric_limits<int>::max();
}
} // namespace

int nearestWhole (double v) noexcept
{
    return fitsInt (v) ? (int) std::lround (v) : 0;
}

int wholeToward0 (double v) noexcept
{
    return fitsInt (v) ? (int) (float) v : 0;
}

std::string NumberToNote (int note, bool showNumbers)
{
    if (showNumbers)
        return std::to_string (note);
    // Keeps the pitch class in 0..11 for negative notes as well: -1 gives 11. The table is read
    // from index 1.
    const int pitchClass = ((note % 12) + 12) % 12;
    return constants::NoteName[(size_t) pitchClass + 1];
}

std::string octaveText (int note)
{
    return std::to_string (note / 12);
}

std::string SequencerPathway (double path)
{
    static const std::array<const char*, 9> captions { "->", "<-", "< >", "<< >>", ">-><", "<-<>", ">>-<", "<<->", "???" };
    const int p = fitsInt (path) ? (int) path : 0;
    // The path is truncated first, so 2.9 reads as 2 "<-" and 0.5 reads as 0, an empty caption.
    return p >= 1 && p <= 9 ? captions[(size_t) p - 1] : "";
}

std::string NumberToNumber_P (int value)
{
    return std::to_string (value) + "%";
}

PitchWindow pitchWindow (int rangeListId, int octaves) noexcept
{
    PitchWindow w;
    // List id 6 with two octaves gives the window 60..84.
    w.low = (float) ((rangeListId - 1) * 12);
    w.high = w.low + (float) (12 * octaves);
    return w;
}
} // namespace tarvelin::patterns
