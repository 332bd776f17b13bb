#pragma once

#include "patterns/KMatrix.h"
#include "patterns/SubsetSequence.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvelin::patterns
{
// The mapped-matrix generator of the subsets page: turns the K-Matrix tier lists of the locked
// sets A and B into subset-sequence entries, one per draw of the chosen structure. The editor
// hands in the K-Matrix as its last computation left it and appends what comes back with
// SubsetSequence::add, one entry after the other.

struct MatrixDraw
{
    KomplexSet side = setA;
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

// All draws of a structure, in order. Each draw takes from the list `tierToDrawFrom` names (its
// own tier, else the nearest tier holding a vector); a draw with no list to take from gives
// nothing, so no stale entry and no E(0,0) reaches the sequence. The K-Matrix is not changed, so
// the same structure drawn again may come out differently.
std::vector<SubsetEntry> generateMappedMatrix (int structure, const KMatrix& matrix, const MatrixRandom& random);
} // namespace tarvelin::patterns
