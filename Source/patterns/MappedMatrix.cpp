/*
 * Turns the K-Matrix tier lists into subset-sequence entries. A fixed table gives each structure
 * its row of draws, and each draw names a side and a tier. generateMappedMatrix walks the chosen
 * row in order. For each draw it asks tierToDrawFrom for a list, picks one vector from it with the
 * caller's random function, and converts that vector with entryFromVector. The table is built on
 * first use and only read after that. A draw that yields nothing is dropped, so the result can be
 * shorter than its row.
 */
#include "patterns/MappedMatrix.h"

#include <array>

namespace tarvelin::patterns
{
namespace
{
// The six draw kinds every structure row is built from: side A or B, each at tier 100, 90 or 80.
constexpr MatrixDraw A100 { setA, 100 }, A90 { setA, 90 }, A80 { setA, 80 };
constexpr MatrixDraw B100 { setB, 100 }, B90 { setB, 90 }, B80 { setB, 80 };

// Row n - 1 holds structure n. The bracketed count in each row's label matches its number of
// draws; for example, "ABA [9]" lists nine.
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

// Draws one vector from the list, or none when the list is empty. A single-vector list, or an
// empty random function, gives the first vector without calling random. This keeps a seeded
// generator to one call per draw from a list of two or more. Example: random returns 7 from a list
// of 3, so the index is 7 % 3 = 1.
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

const std::vector<MatrixDraw>& mappedMatrixDraws (int structure)
{
    // A static empty row, so that structure numbers outside 1..10, such as 0, 11 or negatives, can
    // still return a reference, one with no draws.
    static const std::vector<MatrixDraw> none;
    if (structure < 1 || structure > numMatrixStructures)
        return none;
    return structures()[(size_t) (structure - 1)];
}

SubsetEntry entryFromVector (const VectorKey& vector) noexcept
{
    // Beats and steps pass through unchanged; only the form is turned into the two flags.
    SubsetEntry entry;
    entry.beats = vector.beats;
    entry.steps = vector.steps;
    entry.inverted = vector.form == 1 || vector.form == 3;
    entry.reversed = vector.form == 2 || vector.form == 3;
    return entry;
}

std::vector<SubsetEntry> generateMappedMatrix (int structure, const KMatrix& matrix, const MatrixRandom& random)
{
    std::vector<SubsetEntry> drawn;
    // Each draw yields at most one entry, in row order. A draw is skipped when there is no list to
    // take from or take gives nothing.
    for (const auto& draw : mappedMatrixDraws (structure))
        if (const auto* list = tierToDrawFrom (matrix, draw.side, draw.tier))
            if (auto entry = take (*list, random))
                drawn.push_back (*entry);
    return drawn;
}
} // namespace tarvelin::patterns
