#pragma once

// The musical rule behind the built-in relation table.
//
// Cells. A vector E(beats, steps) in form Z = I + 2R is a ring of `beats` cells. Its prime form
// is the sequencers' Euclidean pulse string: `steps` onsets spread over `beats` cells by
// repeated pairing, starting with an onset. The inverse (I) swaps onsets and rests, the
// retrograde (R) reads the cells backwards, the retrograde inversion does both. Below, A has
// a cells alpha[0..a-1] and B has n cells beta[0..n-1]; beta_r is B started from its cell r,
// beta_r[j] = beta[(j + r) mod n].
//
// Agreement. Two cells agree when both are onsets or both are rests. The two relations measure
// the agreement from opposite sides:
//   - subset: B sits inside A. kS counts B's n cells that agree with what A plays there. Only a
//     B no longer than A can sit inside it (n <= a).
//   - Komplex: A sits inside B's cycle. kK counts A's a cells that agree with what B plays there.
// The variances are the agreeing shares as whole percentages: subset variance
// floor(100 kS / n), of B's beats; Komplex variance floor(100 kK / a), of A's beats. A relation
// holds when its share is at least 71 %, so a variance is 71..96 (31 of 32 cells is 96 %) or
// 100, and 0 where the relation does not hold.
//
// Readings, one per relation type: how the two rings are laid against each other.
//   0  Same grid, in phase: cell i meets cell i.
//        kS: beta[j] against alpha[j], j < n.
//        kK, n <= a: alpha[i] against beta[i mod n] (B repeated to cover A).
//        kK, n > a: A is repeated across the whole of B; a cell of A agrees only when it
//        agrees in every repetition (alpha[i] = beta[i + m a] for all i + m a < n).
//   4  Same grid, displaced: type 0 with beta_r, B started from another of its onsets
//      (r in 1..n-1 with beta[r] an onset).
//   1  Same bar, in phase (hybrid): both rings span one bar; only for different beats. The
//      coarser ring's onsets are drawn onto the finer ring's grid (onset j of c cells lands in
//      fine cell ceil(j f / c) of f cells; all other fine cells are rests). A fine cell
//      agrees when it equals the drawing; a coarse cell owns the fine cells that start inside
//      it (fine cell i belongs to coarse cell floor(i c / f)) and agrees when all of them agree.
//      kS and kK count B's and A's cells by the rule of their own grid (fine or coarse).
//   5  Same bar, displaced: type 1 with beta_r, r as for type 4.
//   2  Interval content: only for equal beats. Each cell lies in one inter-onset interval of
//      its ring (cyclic); cA(g) and cB(g) count the cells lying in intervals of length g.
//      kS = kK = sum over g of min(cA(g), cB(g)): the cells whose interval length the other
//      ring matches. Rotation and retrograde leave it unchanged, so every vector is related
//      to itself (and to its retrograde) at 100 %.
//   Type 3 is part of the scheme, but no reading produces it.
// A displaced reading takes the r that maximises the share deciding the record (kS when n <= a,
// kK when n > a); ties go to the smallest r, and the other share is taken at that r.
//
// Records. A pair (A, B) gets a record of type t when the deciding relation holds in reading t:
// for n <= a the subset relation (the Komplex flag then says whether A also sits inside B),
// for n > a the Komplex relation (B is never a subset of a shorter A). So the subset records
// are exactly those whose B is no longer than A, no record has both flags 0, type-2 records
// carry both, and a pair has at most four records (types 0, 1, 4, 5 for different beats;
// 0, 2, 4 for equal beats). A vector meets itself in type 0 at 100 % in both relations, and
// every type-0 B ordered before A is no longer than A, so every block starts with a type-0
// subset record.
//
// Counts in common (fields 13 and 14). For a record of type t: the number of vectors C that are
// type-t subsets of both A and B (0 when B is no subset of A), and the number of vectors C that
// are type-t Komplex members of both A and B (0 when B is no Komplex member of A).

#include "RhythmCells.h"

#include <array>
#include <cstdint>
#include <vector>

namespace relgen
{
constexpr std::array<int, 5> relationTypes { 0, 1, 2, 4, 5 };
constexpr int lowestVariance = 71;

struct Relation
{
    bool subset = false;
    bool komplex = false;
    int subsetVariance = 0;
    int komplexVariance = 0;
};

// Every reading of every vector, laid out once so that a comparison is one popcount.
class CellReadings
{
public:
    explicit CellReadings (const std::vector<Vector>& vectors);

    // B (vector index) started from cell r, repeated to fill `length` cells.
    std::uint32_t sameGrid (int vector, int r, int length) const { return at (grid, vector, r, length); }
    // Onsets of the vector started from cell r, drawn onto a finer grid of `length` cells per
    // bar (length >= its beats): onset j lands in the first cell at or after bar time j / beats.
    std::uint32_t drawn (int vector, int r, int length) const { return at (onsets, vector, r, length); }
    // Cells of the vector lying in inter-onset intervals of length g, for g = 0..32.
    const std::array<int, 33>& intervalContent (int vector) const { return intervals[static_cast<std::size_t> (vector)]; }

private:
    static constexpr int maxBeats = 32;
    // Laid out by length first: one A meets every B at the same few lengths.
    std::size_t indexOf (int vector, int r, int length) const
    {
        return (static_cast<std::size_t> (length) * vectorCount + static_cast<std::size_t> (vector)) * maxBeats
             + static_cast<std::size_t> (r);
    }
    std::uint32_t at (const std::vector<std::uint32_t>& table, int vector, int r, int length) const
    {
        return table[indexOf (vector, r, length)];
    }
    std::size_t vectorCount = 0;
    std::vector<std::uint32_t> grid, onsets;
    std::vector<std::array<int, 33>> intervals;
};

// The record that reading `type` gives the pair (A, B), if any: the flags and variances above.
bool relate (const std::vector<Vector>& vectors, const CellReadings& readings,
             int a, int b, int type, Relation& out);
} // namespace relgen
