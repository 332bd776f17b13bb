#include "patterns/MappedMatrix.h"

#include <array>

namespace tarvelin::patterns
{
namespace
{
constexpr MatrixDraw A100 { MatrixSide::a, 100 }, A90 { MatrixSide::a, 90 }, A80 { MatrixSide::a, 80 };
constexpr MatrixDraw B100 { MatrixSide::b, 100 }, B90 { MatrixSide::b, 90 }, B80 { MatrixSide::b, 80 };

const std::array<std::vector<MatrixDraw>, numMatrixStructures>& structures()
{
    static const std::array<std::vector<MatrixDraw>, numMatrixStructures> table {
        std::vector<MatrixDraw> { A100, A90, A100, A80 },                                              // "A  [4]"
        std::vector<MatrixDraw> { A100, A90, A100, A80, B80, B90, B100, B100 },                        // "AB [8]"
        std::vector<MatrixDraw> { A100, A90, A80, B80, A80, B80, B90, B100 },                          // "AB [8]"
        std::vector<MatrixDraw> { A100, A90, A80, B80, B90, B100 },                                    // "AB [6]"
        std::vector<MatrixDraw> { A100, A90, A100, A80, B90, B80, B90, B100, B80, A80, A90, A100 },    // "ABA [12]"
        std::vector<MatrixDraw> { A100, A90, A80, B80, A80, B80, B90, B100, B90, A80, A90, A100 },     // "ABA [12]"
        std::vector<MatrixDraw> { A100, A90, A80, B80, B90, B100, A80, A90, A100 },                    // "ABA [9]"
        std::vector<MatrixDraw> { A100, A90, A100, A80, B90, B80, B90, B100,
                                  B100, B90, B80, B90, A80, A100, A90, A100 },                         // "ABBA [16]"
        std::vector<MatrixDraw> { A100, A90, A80, B90, A80, B80, B90, B100,
                                  B100, B90, B80, A80, B80, A80, A90, A100 },                          // "ABBA [16]"
        std::vector<MatrixDraw> { A100, A90, A80, B80, B90, B100, B100, B90, B80, A80, A90, A100 },    // "ABBA [12]"
    };
    return table;
}

std::optional<SubsetEntry> take (const std::vector<VectorKey>& list, const MatrixRandom& random)
{
    if (list.empty())
        return std::nullopt;
    size_t index = 0;
    if (list.size() >= 2 && random)
        index = (size_t) (random() % list.size());
    return entryFromVector (list[index]);
}
} // namespace

const std::vector<VectorKey>& KMatrixTierLists::tier (int variance) const noexcept
{
    static const std::vector<VectorKey> none;
    switch (variance)
    {
        case 100: return tier100;
        case 90:  return tier90;
        case 80:  return tier80;
        default:  return none;
    }
}

const std::vector<MatrixDraw>& mappedMatrixDraws (int structure)
{
    static const std::vector<MatrixDraw> none;
    if (structure < 1 || structure > numMatrixStructures)
        return none;
    return structures()[(size_t) (structure - 1)];
}

SubsetEntry entryFromVector (const VectorKey& vector) noexcept
{
    SubsetEntry entry;
    entry.beats = vector.beats;
    entry.steps = vector.steps;
    entry.inverted = vector.form == 1 || vector.form == 3;
    entry.reversed = vector.form == 2 || vector.form == 3;
    return entry;
}

std::optional<SubsetEntry> drawFromTiers (const KMatrixTierLists& lists, int tier, const MatrixRandom& random)
{
    int fallbacks[2] = { 0, 0 };
    switch (tier)
    {
        case 100: fallbacks[0] = 90;  fallbacks[1] = 80; break;
        case 90:  fallbacks[0] = 100; fallbacks[1] = 80; break;
        case 80:  fallbacks[0] = 90;  fallbacks[1] = 100; break;
        default:  return std::nullopt;
    }

    if (! lists.tier (tier).empty())
        return take (lists.tier (tier), random);
    for (int other : fallbacks)
        if (lists.tier (other).size() >= 2)
            return take (lists.tier (other), random);
    return std::nullopt;
}

std::vector<SubsetEntry> generateMappedMatrix (int structure, const KMatrixTiers& tiers, const MatrixRandom& random)
{
    std::vector<SubsetEntry> drawn;
    for (const auto& draw : mappedMatrixDraws (structure))
        if (auto entry = drawFromTiers (draw.side == MatrixSide::a ? tiers.a : tiers.b, draw.tier, random))
            drawn.push_back (*entry);
    return drawn;
}
} // namespace tarvelin::patterns
