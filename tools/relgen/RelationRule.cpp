#include "RelationRule.h"

namespace relgen
{
namespace
{
int percent (int agreeingCells, int cells) { return 100 * agreeingCells / cells; }

bool holds (int variance) { return variance >= lowestVariance; }

int mismatches (std::uint32_t x, std::uint32_t y, int length) { return cellCount ((x ^ y) & lowMask (length)); }

std::uint32_t rotated (std::uint32_t cells, int length, int r)
{
    std::uint32_t out = 0;
    for (int j = 0; j < length; ++j)
        if (cells & (1u << ((j + r) % length)))
            out |= 1u << j;
    return out;
}

std::array<int, 33> intervalCells (std::uint32_t cells, int length)
{
    std::array<int, 33> content {};
    int first = -1;
    for (int i = 0; i < length && first < 0; ++i)
        if (cells & (1u << i))
            first = i;
    if (first < 0)
        return content;
    // Walk the ring once from the first onset; each interval counts once per cell it spans.
    int start = first;
    for (int step = 1; step <= length; ++step)
    {
        const int i = (first + step) % length;
        if (cells & (1u << i))
        {
            const int gap = i == start ? length : (i - start + length) % length;
            content[static_cast<std::size_t> (gap)] += gap;
            start = i;
        }
    }
    return content;
}

// Fine cell i of `fine` per bar belongs to coarse cell floor(i coarse / fine), the one sounding
// at its start; the table holds that cell as a bit, for every pair of grids.
struct Owners
{
    Owners()
    {
        for (int coarse = 1; coarse <= 32; ++coarse)
            for (int fine = coarse; fine <= 32; ++fine)
                for (int i = 0; i < fine; ++i)
                    bit[coarse][fine][i] = 1u << (i * coarse / fine);
    }
    std::uint32_t bit[33][33][32] {};
};

// Coarse cells (of `coarse` per bar) owning at least one of the fine cells in `fineMask`.
int coarseCellsHit (std::uint32_t fineMask, int coarse, int fine)
{
    static const Owners owners;
    const auto& ownerOf = owners.bit[coarse][fine];
    std::uint32_t hit = 0;
    while (fineMask != 0)
    {
        hit |= ownerOf[__builtin_ctz (fineMask)];
        fineMask &= fineMask - 1;
    }
    return cellCount (hit);
}

struct Shares
{
    int subsetCells = 0;
    int komplexCells = 0;
};

// Trying displacements needs only the deciding share; both are taken at the one chosen.
enum class Wanted { subset, komplex, both };

// Same grid: cell i of one ring meets cell i of the other.
Shares sameGridShares (std::uint32_t aCells, int na, const CellReadings& readings, int b, int r, int nb, Wanted wanted)
{
    Shares shares;
    if (nb <= na)
    {
        if (wanted != Wanted::komplex)
            shares.subsetCells = nb - mismatches (readings.sameGrid (b, r, nb), aCells, nb);
        if (wanted != Wanted::subset)
            shares.komplexCells = na - mismatches (aCells, readings.sameGrid (b, r, na), na);
        return shares;
    }
    // A repeated across the whole of B: a cell of A agrees only where it agrees every time.
    const auto bCells = readings.sameGrid (b, r, nb);
    std::uint32_t differs = 0;
    for (int start = 0; start < nb; start += na)
        differs |= ((bCells >> start) ^ aCells) & lowMask (nb - start < na ? nb - start : na);
    shares.komplexCells = na - cellCount (differs);
    return shares;
}

// Same bar: the coarser ring's onsets are drawn onto the finer ring's grid. A fine cell agrees
// when it matches the drawing; a coarse cell agrees when all the fine cells it owns do.
Shares sameBarShares (int a, std::uint32_t aCells, int na, const CellReadings& readings, int b, int r, int nb, Wanted wanted)
{
    Shares shares;
    if (nb < na)
    {
        const auto differs = (aCells ^ readings.drawn (b, r, na)) & lowMask (na);
        shares.komplexCells = na - cellCount (differs);
        if (wanted != Wanted::komplex)
            shares.subsetCells = nb - coarseCellsHit (differs, nb, na);
        return shares;
    }
    const auto differs = (readings.sameGrid (b, r, nb) ^ readings.drawn (a, 0, nb)) & lowMask (nb);
    shares.komplexCells = na - coarseCellsHit (differs, na, nb);
    return shares;
}
} // namespace

CellReadings::CellReadings (const std::vector<Vector>& vectors)
{
    vectorCount = vectors.size();
    const std::size_t size = vectors.size() * maxBeats * (maxBeats + 1);
    grid.assign (size, 0);
    onsets.assign (size, 0);
    for (std::size_t v = 0; v < vectors.size(); ++v)
    {
        const int n = vectors[v].beats;
        intervals.push_back (intervalCells (vectors[v].cells, n));
        for (int r = 0; r < n; ++r)
        {
            const auto cells = rotated (vectors[v].cells, n, r);
            for (int length = 1; length <= maxBeats; ++length)
            {
                std::uint32_t repeated = 0, drawnOnto = 0;
                for (int i = 0; i < length; ++i)
                    if (cells & (1u << (i % n)))
                        repeated |= 1u << i;
                // Onset j sits at bar time j / n: the first cell of a finer grid at or after it.
                if (length >= n)
                    for (int j = 0; j < n; ++j)
                        if (cells & (1u << j))
                            drawnOnto |= 1u << ((j * length + n - 1) / n);
                const auto index = indexOf (static_cast<int> (v), r, length);
                grid[index] = repeated;
                onsets[index] = drawnOnto;
            }
        }
    }
}

bool relate (const std::vector<Vector>& vectors, const CellReadings& readings, int a, int b, int type, Relation& out)
{
    const auto& va = vectors[static_cast<std::size_t> (a)];
    const auto& vb = vectors[static_cast<std::size_t> (b)];
    const int na = va.beats;
    const int nb = vb.beats;
    const bool bInsideA = nb <= na;

    Shares best;
    if (type == 2)
    {
        if (na != nb)
            return false;
        const auto& ca = readings.intervalContent (a);
        const auto& cb = readings.intervalContent (b);
        for (std::size_t g = 1; g < ca.size(); ++g)
            best.subsetCells += ca[g] < cb[g] ? ca[g] : cb[g];
        best.komplexCells = best.subsetCells;
    }
    else
    {
        const bool sameBar = type == 1 || type == 5;
        const bool displaced = type == 4 || type == 5;
        if (sameBar && na == nb)
            return false;

        const auto sharesAt = [&] (int r, Wanted wanted)
        {
            return sameBar ? sameBarShares (a, va.cells, na, readings, b, r, nb, wanted)
                           : sameGridShares (va.cells, na, readings, b, r, nb, wanted);
        };
        const auto deciding = bInsideA ? Wanted::subset : Wanted::komplex;
        int bestR = -1, bestCells = -1;
        for (int r = displaced ? 1 : 0; r < (displaced ? nb : 1); ++r)
        {
            // Displaced readings start B from another of its onsets.
            if (displaced && (vb.cells & (1u << r)) == 0)
                continue;
            const auto shares = sharesAt (r, deciding);
            const int cells = bInsideA ? shares.subsetCells : shares.komplexCells;
            if (cells > bestCells)
            {
                bestCells = cells;
                bestR = r;
            }
        }
        if (bestR < 0)
            return false;
        best = sharesAt (bestR, Wanted::both);
    }

    const int subsetVariance = percent (best.subsetCells, nb);
    const int komplexVariance = percent (best.komplexCells, na);
    out.subset = bInsideA && holds (subsetVariance);
    out.komplex = holds (komplexVariance);
    out.subsetVariance = out.subset ? subsetVariance : 0;
    out.komplexVariance = out.komplex ? komplexVariance : 0;
    return bInsideA ? out.subset : out.komplex;
}
} // namespace relgen
