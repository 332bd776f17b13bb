#pragma once

#include "patterns/RelationTable.h"
#include "patterns/VectorMap.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvelin::patterns
{
// The K-Matrix of the subsets page: the Komplex members two sets A and B have in common, sorted
// for each side into tiers of variance 100, 90 and 80, the material the mapped-matrix generator
// draws from. The editor keeps one `KMatrix` in its per-instance state and calls `updateKMatrix`
// after every rebuild of the map in view 5.
//
// The scan visits every E(b, s) with b = 5..32 and s = 3..b - 2 in its four forms, b outermost,
// then s, then the form: 1,624 vectors. v is a member of a set when the relation tables relate the
// set to v and v's largest Komplex variance with it reaches the threshold. Each common member
// enters at most one tier per side, in scan order, when its steps lie in that tier's window
// (integer division):
//   side A, every tier:   b/4 <= s <= b - b/4
//   side B, tiers 100/90: b/4 <= s <= b - b/6
//   side B, tier 80:      b/6 <= s <= b - b/8
// Tier 100 takes variances of 91 and more, tier 90 81..90, tier 80 70..80.

constexpr int kMatrixScanSize = 1624;
constexpr std::array<int, 3> kMatrixTiers { 100, 90, 80 };

struct KMatrixInputs
{
    VectorKey setA, setB;                   // Komplex_Set_A/B beats, steps and form
    int threshold = 70;                     // Subset_VarianceSlider, whole percent
    const RelationTables* tables = nullptr;

    bool operator== (const KMatrixInputs& o) const noexcept
    {
        return setA == o.setA && setB == o.setB && threshold == o.threshold && tables == o.tables;
    }
    bool operator!= (const KMatrixInputs& o) const noexcept { return ! (*this == o); }
};

KMatrixInputs kMatrixInputs (const MapVectors& vectors, int threshold, const RelationTables* tables) noexcept;

struct KMatrix
{
    int membersA = 0, membersB = 0, common = 0;

    // [side][tier 100, 90, 80]: exactly the entries of the last computation, in scan order; a
    // list holds at most kMatrixScanSize entries.
    std::array<std::array<std::vector<VectorKey>, 3>, 2> tiers;

    // The list of a side and tier (100, 90 or 80); an empty list for any other tier.
    const std::vector<VectorKey>& tier (KomplexSet side, int tierPercent) const noexcept;

    // Tier lists holding at least two entries (k), and "K-Matrix at" p = k / 6 x 100, truncated.
    int filledTiers() const noexcept;
    int percent() const noexcept;

    // The inputs of the last computation; none before the first.
    std::optional<KMatrixInputs> builtFor;
};

// Shared_Subsets_2. Recomputes unless the inputs are those of the last computation; returns
// whether it did. A set the tables do not hold (a length of 33 or 34, say) has no members, and a
// null `tables` leaves every count at 0.
bool updateKMatrix (KMatrix& matrix, const KMatrixInputs& inputs);

struct KMatrixTexts
{
    std::string setA;    // SelectSetALabel: "E( 16,4.0 ) - 96 subsets"
    std::string setB;    // SelectSetBLabel
    std::string common;  // CommonSubsetsLabel: "3 common subsets"
    std::string matrix;  // KMatrixLabel: "K-Matrix at 33%"
};

// The texts of the last computation (sets read as E(0,0) form 0 before any).
KMatrixTexts kMatrixTexts (const KMatrix& matrix);

// The list a mapped-matrix draw of one side and tier takes its entry from: its own list when it
// holds an entry, else the nearest other tier that does (100: then 90, 80; 90: then 100, 80;
// 80: then 90, 100). Never an empty list: with all three empty it is nullptr, and the draw
// appends nothing, so no stale entry and no E(0,0) can reach the subset sequence.
const std::vector<VectorKey>* tierToDrawFrom (const KMatrix& matrix, KomplexSet side, int tierPercent) noexcept;
} // namespace tarvelin::patterns
