/*
 * Builds the K-Matrix of two Komplex sets and reports it. updateKMatrix runs one fixed scan twice:
 * the first keeps each vector's variance against set A by scan index, and the second tests set B
 * and files vectors common to both into per-side tier lists. Those lists feed the texts, the
 * percentage and the draw fallback.
 */
#include "patterns/KMatrix.h"

namespace tarvelin::patterns
{
namespace
{
// Sentinel memberVariance returns for a vector that is not a member, or whose variance falls below
// the threshold.
constexpr int notMember = -1;

// Index of a tier in `kMatrixTiers`, or -1.
int tierIndex (int tierPercent) noexcept
{
    for (std::size_t i = 0; i < kMatrixTiers.size(); ++i)
        if (kMatrixTiers[i] == tierPercent)
            return static_cast<int> (i);
    return -1;
}

// Tier index 0, 1 or 2 for side A, or -1 when s falls outside b/4 .. b - b/4; for b = 16 that
// keeps s = 4..12.
int tierOnSideA (int variance, int b, int s) noexcept
{
    if (s < b / 4 || s > b - b / 4)
        return -1;
    return variance >= 91 ? 0 : variance >= 81 ? 1 : variance >= 70 ? 2 : -1;
}

int tierOnSideB (int variance, int b, int s) noexcept
{
    if (variance >= 91)
        return s >= b / 4 && s <= b - b / 6 ? 0 : -1;
    if (variance >= 81)
        return s >= b / 4 && s <= b - b / 6 ? 1 : -1;
    if (variance >= 70)
        return s >= b / 6 && s <= b - b / 8 ? 2 : -1;
    return -1;
}

// Visits the vectors with a running index 0..1623; both scans depend on the same order so an index
// names one vector.
template <typename Visit>
void scan (Visit&& visit)
{
    int index = 0;
    for (int b = 5; b <= 32; ++b)
        for (int s = 3; s <= b - 2; ++s)
            for (int z = 0; z < 4; ++z)
                visit (index++, VectorKey { b, s, z });
}

int memberVariance (const RelationTables& tables, const VectorKey& set, const VectorKey& v, int threshold)
{
    if (tables.KomplexVectors (set, v) != 1)
        return notMember;
    const int variance = tables.KomplexVarianceIndex_2 (set, v);
    return variance >= threshold ? variance : notMember;
}

std::string setText (const VectorKey& set, int members)
{
    return "E( " + std::to_string (set.beats) + "," + std::to_string (set.steps) + "." + std::to_string (set.form)
         + " ) - " + std::to_string (members) + " subsets";
}
} // namespace

KMatrixInputs kMatrixInputs (const MapVectors& vectors, int threshold, const RelationTables* tables) noexcept
{
    return { vectors.setA.key(), vectors.setB.key(), threshold, tables };
}

const std::vector<VectorKey>& KMatrix::tier (KomplexSet side, int tierPercent) const noexcept
{
    static const std::vector<VectorKey> none;
    const int t = tierIndex (tierPercent);
    return t < 0 ? none : tiers[side == setA ? 0u : 1u][static_cast<std::size_t> (t)];
}

int KMatrix::filledTiers() const noexcept
{
    int k = 0;
    for (const auto& side : tiers)
        for (const auto& list : side)
            if (list.size() >= 2)
                ++k;
    return k;
}

int KMatrix::percent() const noexcept
{
    // Two filled lists, for example, give 2 / 6 x 100 = 33.3, shown as 33.
    return static_cast<int> (static_cast<float> (filledTiers()) / 6.0f * 100.0f);
}

bool updateKMatrix (KMatrix& matrix, const KMatrixInputs& inputs)
{
    // Same inputs as the last build: the lists already hold the result, so nothing is redone.
    if (matrix.builtFor.has_value() && *matrix.builtFor == inputs)
        return false;
    matrix.builtFor = inputs;
    matrix.membersA = matrix.membersB = matrix.common = 0;
    for (auto& side : matrix.tiers)
        for (auto& list : side)
        {
            list.clear();
            list.reserve (kMatrixScanSize); // once: later computations reuse the room
        }
    // With no tables the cleared lists and zero counts stand, but builtFor is already set, so the
    // same null input is not reworked.
    if (inputs.tables == nullptr)
        return true;

    const auto& tables = *inputs.tables;
    // Set A's variance per scan index, read back in the second scan to find common members without
    // asking the tables again.
    std::array<int, kMatrixScanSize> varianceA {};
    scan ([&] (int i, const VectorKey& v)
    {
        varianceA[static_cast<std::size_t> (i)] = memberVariance (tables, inputs.setA, v, inputs.threshold);
        if (varianceA[static_cast<std::size_t> (i)] != notMember)
            ++matrix.membersA;
    });
    scan ([&] (int i, const VectorKey& v)
    {
        const int vB = memberVariance (tables, inputs.setB, v, inputs.threshold);
        if (vB == notMember)
            return;
        ++matrix.membersB;
        const int vA = varianceA[static_cast<std::size_t> (i)];
        if (vA == notMember)
            return;
        ++matrix.common;
        // A common member may enter a side A tier and a side B tier independently, each by its own
        // variance and window.
        if (const int t = tierOnSideA (vA, v.beats, v.steps); t >= 0)
            matrix.tiers[0][static_cast<std::size_t> (t)].push_back (v);
        if (const int t = tierOnSideB (vB, v.beats, v.steps); t >= 0)
            matrix.tiers[1][static_cast<std::size_t> (t)].push_back (v);
    });
    return true;
}

KMatrixTexts kMatrixTexts (const KMatrix& matrix)
{
    const auto inputs = matrix.builtFor.value_or (KMatrixInputs {});
    return { setText (inputs.setA, matrix.membersA), setText (inputs.setB, matrix.membersB),
             std::to_string (matrix.common) + " common subsets", "K-Matrix at " + std::to_string (matrix.percent()) + "%" };
}

const std::vector<VectorKey>* tierToDrawFrom (const KMatrix& matrix, KomplexSet side, int tierPercent) noexcept
{
    // Fallback order for each tier by its index in kMatrixTiers: row 0 for 100, row 1 for 90, row
    // 2 for 80.
    static constexpr int order[3][3] { { 100, 90, 80 }, { 90, 100, 80 }, { 80, 90, 100 } };
    const int t = tierIndex (tierPercent);
    if (t < 0)
        return nullptr;
    for (const int tier : order[t])
        if (const auto& list = matrix.tier (side, tier); ! list.empty())
            return &list;
    return nullptr;
}
} // namespace tarvelin::patterns
