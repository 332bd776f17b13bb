#pragma once

#include "patterns/RelationTable.h"

#include <array>

namespace tarvelin::patterns
{
// A rhythm vector as the subsets page holds it: E(beats, steps) with the invert and reverse
// flags of Euclidean sequencer 1 (each 0 or 1). Its form is Z = I + 2R: 0 prime, 1 inverse,
// 2 retrograde, 3 retrograde inversion.
struct RhythmVector
{
    int beats = 0;
    int steps = 0;
    int invert = 0;
    int reverse = 0;

    int form() const noexcept { return (invert != 0 ? 1 : 0) + (reverse != 0 ? 2 : 0); }

    // The name the relation tables know it by.
    VectorKey key() const noexcept { return { beats, steps, form() }; }

    // Form 1 or 3 inverts, form 2 or 3 reverses; any other form is prime.
    static RhythmVector withForm (int beats, int steps, int form) noexcept
    {
        const bool known = form >= 0 && form <= 3;
        return { beats, steps, known && (form & 1) != 0 ? 1 : 0, known && (form & 2) != 0 ? 1 : 0 };
    }

    bool operator== (const RhythmVector& o) const noexcept
    {
        return beats == o.beats && steps == o.steps && invert == o.invert && reverse == o.reverse;
    }
    bool operator!= (const RhythmVector& o) const noexcept { return ! (*this == o); }
};

// Tables over the vector map, indexed [beats 0..32][steps 0..32] like the relation tables.
constexpr int mapGridSize = 33;
template <typename T> using MapGrid = std::array<std::array<T, mapGridSize>, mapGridSize>;

inline bool insideMapGrid (int beats, int steps) noexcept
{
    return beats >= 0 && beats < mapGridSize && steps >= 0 && steps < mapGridSize;
}
} // namespace tarvelin::patterns
