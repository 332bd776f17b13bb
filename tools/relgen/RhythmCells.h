#pragma once

#include <cstdint>
#include <vector>

namespace relgen
{
// A rhythm vector of the relation table: E(beats, steps) in one of four forms, Z = I + 2R
// (0 prime, 1 inverse, 2 retrograde, 3 retrograde inversion). Cells are one bit per step,
// bit i = step i, 1 = onset.
struct Vector
{
    int beats = 0;
    int steps = 0;
    int form = 0;
    std::uint32_t cells = 0;
};

// The table's vectors in ascending order of beats, then steps, then form: beats 5..32,
// steps 3..beats - 2 except the integer half of beats, each in its four forms (1,516 vectors).
std::vector<Vector> tableVectors();

// The cells of E(beats, steps) in form Z, built by the Euclidean sequencers' own generator
// (inversion swaps onsets and rests, retrograde reads backwards), so a vector sounds the way a
// sequencer with that length, pulse count, invert and reverse plays it.
std::uint32_t vectorCells (int beats, int steps, int form);

inline std::uint32_t lowMask (int length) { return length >= 32 ? 0xffffffffu : (1u << length) - 1u; }

// Number of set cells. Written out so that it stays inline on machines built without a
// population-count instruction; the generator counts cells a few hundred million times.
inline int cellCount (std::uint32_t cells)
{
    cells = cells - ((cells >> 1) & 0x55555555u);
    cells = (cells & 0x33333333u) + ((cells >> 2) & 0x33333333u);
    cells = (cells + (cells >> 4)) & 0x0f0f0f0fu;
    return static_cast<int> ((cells * 0x01010101u) >> 24);
}
} // namespace relgen
