#include "patterns/MappedMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

using namespace tarvelin;
using namespace tarvelin::patterns;

namespace
{
// Counts the random numbers drawn and hands out a fixed sequence (then zeros).
struct ScriptedRandom
{
    std::vector<std::uint32_t> values;
    int calls = 0;

    MatrixRandom source()
    {
        return [this] { return calls < (int) values.size() ? values[(size_t) calls++] : (++calls, 0u); };
    }
};

// A list of n vectors of the given beats, told apart by their steps 1..n.
std::vector<VectorKey> listOf (int beats, int n)
{
    std::vector<VectorKey> list;
    for (int steps = 1; steps <= n; ++steps)
        list.push_back ({ beats, steps, 0 });
    return list;
}

// A K-Matrix holding the given tier lists, [side][tier 100, 90, 80].
KMatrix matrixOf (std::vector<VectorKey> a100, std::vector<VectorKey> a90, std::vector<VectorKey> a80,
                  std::vector<VectorKey> b100 = {}, std::vector<VectorKey> b90 = {}, std::vector<VectorKey> b80 = {})
{
    KMatrix m;
    m.tiers[0] = { std::move (a100), std::move (a90), std::move (a80) };
    m.tiers[1] = { std::move (b100), std::move (b90), std::move (b80) };
    return m;
}

// Every tier holds one vector whose beats name it: A100 = 10, A90 = 9, A80 = 8, B100 = 20 ...
KMatrix oneVectorPerTier()
{
    return matrixOf (listOf (10, 1), listOf (9, 1), listOf (8, 1), listOf (20, 1), listOf (19, 1), listOf (18, 1));
}

std::string tierName (const SubsetEntry& e)
{
    const char side = e.beats >= 18 ? 'B' : 'A';
    const int tier = 100 - 10 * ((e.beats >= 18 ? 20 : 10) - e.beats);
    return side + std::to_string (tier);
}
} // namespace

TEST (MappedMatrix, EachStructureDrawsItsTiersInOrder)
{
    struct Case { int itemId; const char* draws; };
    const Case cases[] = {
        { 7, "A100 A90 A100 A80" },
        { 8, "A100 A90 A100 A80 B80 B90 B100 B100" },
        { 9, "A100 A90 A80 B80 A80 B80 B90 B100" },
        { 10, "A100 A90 A80 B80 B90 B100" },
        { 11, "A100 A90 A100 A80 B90 B80 B90 B100 B80 A80 A90 A100" },
        { 12, "A100 A90 A80 B80 A80 B80 B90 B100 B90 A80 A90 A100" },
        { 13, "A100 A90 A80 B80 B90 B100 A80 A90 A100" },
        { 14, "A100 A90 A100 A80 B90 B80 B90 B100 B100 B90 B80 B90 A80 A100 A90 A100" },
        { 15, "A100 A90 A80 B90 A80 B80 B90 B100 B100 B90 B80 A80 B80 A80 A90 A100" },
        { 16, "A100 A90 A80 B80 B90 B100 B100 B90 B80 A80 A90 A100" },
        { 6, "" },
        { 17, "" },
        { 0, "" },
    };

    const auto tiers = oneVectorPerTier();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.itemId);
        ScriptedRandom random;
        std::string drawn;
        for (const auto& e : generateMappedMatrix (matrixStructureForItem (c.itemId), tiers, random.source()))
            drawn += (drawn.empty() ? "" : " ") + tierName (e);
        EXPECT_EQ (drawn, c.draws);
        EXPECT_EQ (random.calls, 0) << "a list of one vector yields it without a random number";
    }
}

// An empty tier never turns into an entry of its own (a stale vector of an earlier matrix, or
// E(0,0) that would send sequencer 1 to its smallest rhythm): its draw takes from the nearest tier
// that holds a vector, or gives nothing.
TEST (MappedMatrix, EmptyTierDrawsFromTheNearestTierHoldingAVectorOrGivesNothing)
{
    // Structure 1 draws A100 A90 A100 A80; tier 100 lists hold vectors of 10 beats, 90 of 9, 80 of 8.
    struct Case { const char* name; int n100, n90, n80; const char* drawnBeats; };
    const Case cases[] = {
        { "every tier serves itself", 1, 5, 5, "10 9 10 8" },
        { "100 empty: 90 first", 0, 2, 3, "9 9 9 8" },
        { "100 empty: a single 90 vector serves", 0, 1, 1, "9 9 9 8" },
        { "90 empty: 100 first", 2, 0, 2, "10 10 10 8" },
        { "80 empty: 90 first", 2, 1, 0, "10 9 10 9" },
        { "only 80 holds a vector", 0, 0, 1, "8 8 8 8" },
        { "all empty: nothing, never E(0,0)", 0, 0, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedRandom random;
        std::string drawn;
        for (const auto& e : generateMappedMatrix (1, matrixOf (listOf (10, c.n100), listOf (9, c.n90), listOf (8, c.n80)),
                                                   random.source()))
            drawn += (drawn.empty() ? "" : " ") + std::to_string (e.beats);
        EXPECT_EQ (drawn, c.drawnBeats);
    }
}

TEST (MappedMatrix, DrawPicksRandomNumberModuloListSizeAndTurnsFormIntoFlags)
{
    // Only A100 holds vectors, so all four draws of structure 1 take from it.
    const auto matrix = matrixOf ({ { 16, 6, 0 }, { 24, 9, 1 }, { 32, 12, 2 }, { 12, 5, 3 }, { 9, 4, 7 } }, {}, {});
    ScriptedRandom random { { 0, 6, 2, 3, 4000000004u, 0, 0, 0 } };
    std::vector<std::string> labels;
    for (int generation = 0; generation < 2; ++generation)
        for (const auto& e : generateMappedMatrix (1, matrix, random.source()))
            labels.push_back (subsetEntryLabel (e));
    labels.resize (5);
    const std::vector<std::string> expected { "E(16,6) [p]", "E(24,9) [i]", "E(32,12) [r]", "E(12,5) [ri]", "E(9,4) [p]" };
    EXPECT_EQ (labels, expected);
    EXPECT_EQ (random.calls, 8);
}

// Sets A = E(8,3) and B = E(13,5) in prime form at threshold 80: only A's tier 100 and B's tier 90
// hold members, the same three. Every draw of every structure comes from those three.
TEST (MappedMatrix, TwoFilledTiersServeEveryDrawOfEveryStructure)
{
    const std::vector<VectorKey> common { { 16, 6, 0 }, { 24, 9, 0 }, { 32, 12, 0 } };
    const auto tiers = matrixOf (common, {}, {}, {}, common, {});

    std::mt19937 engine (7);
    std::vector<bool> seen (3, false);
    for (int structure = 1; structure <= numMatrixStructures; ++structure)
    {
        SCOPED_TRACE (structure);
        const auto drawn = generateMappedMatrix (structure, tiers, [&engine] { return (std::uint32_t) engine(); });
        EXPECT_EQ (drawn.size(), mappedMatrixDraws (structure).size());
        for (const auto& e : drawn)
        {
            const auto found = std::find (common.begin(), common.end(), VectorKey { e.beats, e.steps, 0 });
            ASSERT_NE (found, common.end()) << subsetEntryLabel (e);
            seen[(size_t) (found - common.begin())] = true;
            EXPECT_EQ (subsetEntryLabel (e).substr (subsetEntryLabel (e).size() - 3), "[p]");
        }
    }
    EXPECT_EQ (seen, std::vector<bool> (3, true));
}

TEST (MappedMatrix, GenerationAppendsAfterTheListUntilItIsFull)
{
    const auto tiers = matrixOf (listOf (10, 2), listOf (9, 2), listOf (8, 2));

    SubsetSequence sequence;
    std::vector<SubsetEntry> existing (95, SubsetEntry { 5, 2, false, false });
    sequence.load (existing);

    ScriptedRandom random;
    for (const auto& e : generateMappedMatrix (1, tiers, random.source()))
        sequence.add (e);
    EXPECT_EQ (random.calls, 4) << "the draw past the full list still takes its number";
    EXPECT_EQ (sequence.length(), 98);
    EXPECT_EQ (sequence.slot (2).label, "E(5,2) [p]") << "generation does not clear the list";
    EXPECT_EQ (sequence.slot (97).label, "E(10,1) [p]");
    EXPECT_EQ (sequence.slot (99).label, "E(10,1) [p]");
    EXPECT_EQ (sequence.selectedId(), 0) << "the add into the full list leaves nothing selected";

    // No common members at all: nothing is appended, least of all E(0,0).
    SubsetSequence other;
    other.add ({ 5, 2, false, false });
    for (const auto& e : generateMappedMatrix (8, KMatrix {}, random.source()))
        other.add (e);
    EXPECT_EQ (other.length(), 1);
    EXPECT_EQ (other.selectedId(), 2);
}
