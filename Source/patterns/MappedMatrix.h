#pragma once

#include "patterns/RelationTable.h"
#include "patterns/SubsetSequence.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace tarvelin::patterns
{
// The mapped-matrix generator of the subsets page: turns the K-Matrix tier lists of the locked
// sets A and B into subset-sequence entries, one per draw of the chosen structure. The editor
// hands in the tier lists as the last K-Matrix computation left them and appends what comes back
// with SubsetSequence::add, one entry after the other.

// The common members of one side, per variance tier, in the K-Matrix's scan order.
struct KMatrixTierLists
{
    std::vector<VectorKey> tier100, tier90, tier80;

    // The list of tier 100, 90 or 80; any other number reads an empty list.
    const std::vector<VectorKey>& tier (int variance) const noexcept;
};

struct KMatrixTiers
{
    KMatrixTierLists a, b;
};

enum class MatrixSide { a, b };

struct MatrixDraw
{
    MatrixSide side = MatrixSide::a;
    int tier = 100;   // 100, 90 or 80
};

// The view list's items 7..16 are structures 1..10.
constexpr int firstMatrixItemId = 7;
constexpr int numMatrixStructures = 10;
constexpr int matrixStructureForItem (int itemId) noexcept { return itemId - firstMatrixItemId + 1; }

// The draws of structure 1..10, left to right; none for any other number.
const std::vector<MatrixDraw>& mappedMatrixDraws (int structure);

// The caller's random numbers: one call per draw from a list of two or more vectors, whose value
// modulo the list's size picks the vector. A seeded generator gives the same sequence every time.
using MatrixRandom = std::function<std::uint32_t()>;

// A K-Matrix vector as a sequence entry: form 1 inverts, 2 reverses, 3 does both, anything else
// neither.
SubsetEntry entryFromVector (const VectorKey& vector) noexcept;

// One draw from a side's tiers. The asked tier's list serves when it holds a vector; an empty one
// hands over to a neighbouring tier holding at least two, the nearer tier first (100 asks 90 then
// 80, 90 asks 100 then 80, 80 asks 90 then 100). When none serves the draw gives nothing: an empty
// tier never turns into an entry of its own.
std::optional<SubsetEntry> drawFromTiers (const KMatrixTierLists& lists, int tier, const MatrixRandom& random);

// All draws of a structure, in order, leaving out those that gave nothing. The tier lists are
// not changed, so the same structure drawn again from the same K-Matrix may come out differently.
std::vector<SubsetEntry> generateMappedMatrix (int structure, const KMatrixTiers& tiers, const MatrixRandom& random);

// A tier list kept in the counted layout (element 0 of the beats list holds the count, the
// entries stand at 1..count of the three parallel lists) as a list of vectors. A count beyond
// what the lists hold is cut to them; a negative count reads as 0.
template <typename IntList>
std::vector<VectorKey> countedTierList (const IntList& beats, const IntList& steps, const IntList& forms)
{
    std::vector<VectorKey> list;
    const auto size = std::min ({ std::size (beats), std::size (steps), std::size (forms) });
    if (size == 0)
        return list;
    const auto count = std::clamp<std::int64_t> ((std::int64_t) beats[0], 0, (std::int64_t) size - 1);
    list.reserve ((size_t) count);
    for (std::int64_t i = 1; i <= count; ++i)
        list.push_back ({ (int) beats[(size_t) i], (int) steps[(size_t) i], (int) forms[(size_t) i] });
    return list;
}
} // namespace tarvelin::patterns
