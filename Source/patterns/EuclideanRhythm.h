#pragma once

#include <array>
#include <cstdint>

namespace tarvelin::patterns
{
// The largest pattern a sequencer can hold: 34 steps, each stretched to 16 cells.
constexpr int maxEuclideanSteps = 34;
constexpr int maxEuclideanSpeed = 16;
constexpr int maxPatternCells = maxEuclideanSteps * maxEuclideanSpeed;

using PatternCells = std::array<std::int8_t, maxPatternCells>;

// One Euclidean sequencer's rhythm settings, in the units of its controls.
struct EuclideanSettings
{
    int length = 16;        // "Length in Steps"
    int pulses = 4;         // "Triggers / Pulses"
    int speed = 1;          // cells per step ("Step Speed")
    int offset = 1;         // rotation in cells plus one (1 = no rotation)
    bool inverted = false;  // the silent steps fire instead of the pulses
    bool reversed = false;  // the cells play backwards

    bool operator== (const EuclideanSettings& other) const noexcept
    {
        return length == other.length && pulses == other.pulses && speed == other.speed
            && offset == other.offset && inverted == other.inverted && reversed == other.reversed;
    }
    bool operator!= (const EuclideanSettings& other) const noexcept { return ! (*this == other); }
};

// Number of cells a rhythm occupies: length x speed, kept inside the pattern table.
int patternCellCount (int length, int speed) noexcept;

// The Euclidean rhythm of `pulses` in `length` steps, by repeated pairing of the pulse and rest
// strings. Step i goes to cell i x speed (inverted when asked); the cells between steps are 0.
// Writes cells 0 .. N-1 and returns N (0 when the length or speed leaves no cell).
int Bjorklund (int pulses, int length, int speed, bool inverted, PatternCells& cells) noexcept;

// The sequencer's playing pattern: the rhythm rotated by offset - 1 cells (modulo N) and then,
// when reversed, played backwards over all N cells. Cells at or past N keep what they held,
// so a reader must stay below the returned N.
int makeEuclideanPattern (const EuclideanSettings& settings, PatternCells& cells) noexcept;
} // namespace tarvelin::patterns
