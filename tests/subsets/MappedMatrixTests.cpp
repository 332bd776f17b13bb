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

// Every tier holds one vector whose beats name it: A100 = 10, A90 = 9, A80 = 8, B100 = 20 ...
KMatrixTiers oneVectorPerTier()
{
    KMatrixTiers t;
    t.a = { listOf (10, 1), listOf (9, 1), listOf (8, 1) };
    t.b = { listOf (20, 1), listOf (19, 1), listOf (18, 1) };
    return t;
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

TEST (MappedMatrix, EmptyTierHandsOverOnlyToATierOfTwoOrMore)
{
    // Tier 100 lists hold vectors of 10 beats, tier 90 of 9, tier 80 of 8; 0 = the draw gives nothing.
    struct Case { const char* name; int asked, n100, n90, n80, takenBeats; };
    const Case cases[] = {
        { "own list of one", 100, 1, 5, 5, 10 },
        { "100 empty: 90 first", 100, 0, 2, 3, 9 },
        { "100 empty, 90 of one: 80", 100, 0, 1, 2, 8 },
        { "100 empty, neighbours of one: nothing", 100, 0, 1, 1, 0 },
        { "90 empty: 100 first", 90, 2, 0, 2, 10 },
        { "90 empty, 100 of one: 80", 90, 1, 0, 3, 8 },
        { "80 own list", 80, 4, 4, 1, 8 },
        { "80 empty: 90 first", 80, 2, 2, 0, 9 },
        { "80 empty, 90 of one: 100", 80, 2, 1, 0, 10 },
        { "all empty: nothing, never E(0,0)", 80, 0, 0, 0, 0 },
        { "no such tier", 70, 3, 3, 3, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const KMatrixTierLists lists { listOf (10, c.n100), listOf (9, c.n90), listOf (8, c.n80) };
        ScriptedRandom random { { 1 } };
        const auto drawn = drawFromTiers (lists, c.asked, random.source());
        if (c.takenBeats == 0)
        {
            EXPECT_FALSE (drawn.has_value());
            EXPECT_EQ (random.calls, 0);
            continue;
        }
        ASSERT_TRUE (drawn.has_value());
        EXPECT_EQ (drawn->beats, c.takenBeats);
        const int size = (int) lists.tier (c.takenBeats * 10).size();
        EXPECT_EQ (random.calls, size >= 2 ? 1 : 0);
        EXPECT_EQ (drawn->steps, size >= 2 ? 2 : 1) << "random number 1 picks the second vector";
    }
}

TEST (MappedMatrix, DrawPicksRandomNumberModuloListSizeAndTurnsFormIntoFlags)
{
    const KMatrixTierLists lists { { { 16, 6, 0 }, { 24, 9, 1 }, { 32, 12, 2 }, { 12, 5, 3 }, { 9, 4, 7 } }, {}, {} };
    ScriptedRandom random { { 0, 6, 2, 3, 4000000004u } };
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i)
        labels.push_back (subsetEntryLabel (*drawFromTiers (lists, 100, random.source())));
    const std::vector<std::string> expected { "E(16,6) [p]", "E(24,9) [i]", "E(32,12) [r]", "E(12,5) [ri]", "E(9,4) [p]" };
    EXPECT_EQ (labels, expected);
    EXPECT_EQ (random.calls, 5);
}

// Sets A = E(8,3) and B = E(13,5) in prime form at threshold 80: only A's tier 100 and B's tier 90
// hold members, the same three. Every draw of every structure comes from those three.
TEST (MappedMatrix, TwoFilledTiersServeEveryDrawOfEveryStructure)
{
    const std::vector<VectorKey> common { { 16, 6, 0 }, { 24, 9, 0 }, { 32, 12, 0 } };
    KMatrixTiers tiers;
    tiers.a.tier100 = common;
    tiers.b.tier90 = common;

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
    KMatrixTiers tiers;
    tiers.a = { listOf (10, 2), listOf (9, 2), listOf (8, 2) };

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
    for (const auto& e : generateMappedMatrix (8, KMatrixTiers {}, random.source()))
        other.add (e);
    EXPECT_EQ (other.length(), 1);
    EXPECT_EQ (other.selectedId(), 2);
}

TEST (MappedMatrix, CountedTierListStaysInsideItsArrays)
{
    const std::array<int, 4> beats { 5, 16, 24, 32 }, steps { 0, 6, 9, 12 }, forms { 0, 0, 1, 2 };
    const auto list = countedTierList (beats, steps, forms);
    ASSERT_EQ (list.size(), 3u) << "a count beyond the arrays is cut to them";
    EXPECT_EQ (list[2], (VectorKey { 32, 12, 2 }));

    const std::array<int, 4> negative { -2, 16, 24, 32 };
    EXPECT_TRUE (countedTierList (negative, steps, forms).empty());

    const std::array<int, 4> two { 2, 16, 24, 32 };
    EXPECT_EQ (countedTierList (two, steps, forms).size(), 2u);
}
