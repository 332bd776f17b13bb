// The K-Matrix of sets A and B over the built-in table: counts, tiers, texts, and the list a
// mapped-matrix draw takes from.

#include "BuiltInTables.h"
#include "Printers.h"
#include "patterns/KMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>

using tarvelin::VectorKey;
namespace tp = tarvelin::patterns;

namespace
{
tp::KMatrix computed (VectorKey a, VectorKey b, int threshold)
{
    tp::KMatrix matrix;
    tp::updateKMatrix (matrix, { a, b, threshold, &builtInTables() });
    return matrix;
}

std::array<std::size_t, 6> tierSizes (const tp::KMatrix& m)
{
    std::array<std::size_t, 6> sizes {};
    for (std::size_t side = 0; side < 2; ++side)
        for (std::size_t t = 0; t < 3; ++t)
            sizes[side * 3 + t] = m.tiers[side][t].size();
    return sizes;
}
} // namespace

TEST (KMatrix, ExamplesRecomputedForOurTable)
{
    struct Case
    {
        VectorKey a, b;
        int threshold;
        std::array<std::size_t, 6> tiers; // A 100, 90, 80, then B 100, 90, 80
        const char* setA; const char* setB; const char* common; const char* matrix;
    };
    const Case cases[] {
        { { 8, 3, 0 }, { 13, 5, 0 }, 80, { 28, 3, 0, 8, 23, 0 },
          "E( 8,3.0 ) - 75 subsets", "E( 13,5.0 ) - 120 subsets", "31 common subsets", "K-Matrix at 66%" },
        // Every member is common, but 110 lie outside A's window and 74 outside B's.
        { { 16, 4, 0 }, { 16, 4, 0 }, 80, { 87, 43, 0, 107, 59, 0 },
          "E( 16,4.0 ) - 240 subsets", "E( 16,4.0 ) - 240 subsets", "240 common subsets", "K-Matrix at 66%" },
        { { 16, 4, 0 }, { 6, 4, 0 }, 80, { 0, 0, 0, 0, 0, 0 },
          "E( 16,4.0 ) - 240 subsets", "E( 6,4.0 ) - 152 subsets", "0 common subsets", "K-Matrix at 0%" },
        { { 12, 3, 2 }, { 12, 3, 2 }, 70, { 42, 6, 54, 42, 8, 94 },
          "E( 12,3.2 ) - 179 subsets", "E( 12,3.2 ) - 179 subsets", "179 common subsets", "K-Matrix at 100%" },
        { { 16, 4, 0 }, { 12, 5, 1 }, 80, { 2, 5, 0, 2, 5, 0 },
          "E( 16,4.0 ) - 240 subsets", "E( 12,5.1 ) - 62 subsets", "7 common subsets", "K-Matrix at 66%" },
    };
    for (const auto& c : cases)
    {
        const auto m = computed (c.a, c.b, c.threshold);
        EXPECT_EQ (tierSizes (m), c.tiers) << c.setA << " x " << c.setB;
        const auto texts = tp::kMatrixTexts (m);
        EXPECT_EQ (texts.setA, c.setA);
        EXPECT_EQ (texts.setB, c.setB);
        EXPECT_EQ (texts.common, c.common);
        EXPECT_EQ (texts.matrix, c.matrix);
    }

    // The seven common members of E(16,4) prime and E(12,5) inverse, tier by tier in scan order.
    const auto m = computed ({ 16, 4, 0 }, { 12, 5, 1 }, 80);
    using Keys = std::vector<VectorKey>;
    EXPECT_EQ (m.tier (tp::setA, 100), (Keys { { 10, 4, 2 }, { 10, 6, 1 } }));
    EXPECT_EQ (m.tier (tp::setA, 90), (Keys { { 9, 5, 0 }, { 9, 5, 2 }, { 10, 4, 1 }, { 10, 6, 2 }, { 13, 8, 1 } }));
    EXPECT_EQ (m.tier (tp::setB, 100), (Keys { { 10, 4, 1 }, { 10, 6, 2 } }));
    EXPECT_EQ (m.tier (tp::setB, 90), (Keys { { 9, 5, 0 }, { 9, 5, 2 }, { 10, 4, 2 }, { 10, 6, 1 }, { 13, 8, 1 } }));
    EXPECT_TRUE (m.tier (tp::setB, 70).empty());
}

TEST (KMatrix, TierListsHoldFarMoreThan99Entries)
{
    // E(21,17) retrograde with itself at 70 % fills one list with 375 vectors of the scan.
    const auto m = computed ({ 21, 17, 2 }, { 21, 17, 2 }, 70);
    const auto sizes = tierSizes (m);
    EXPECT_EQ (*std::max_element (sizes.begin(), sizes.end()), 375u);
    for (const auto& side : m.tiers)
        for (const auto& list : side)
        {
            EXPECT_LE (list.size(), static_cast<std::size_t> (tp::kMatrixScanSize));
            EXPECT_TRUE (std::adjacent_find (list.begin(), list.end()) == list.end());
        }
}

TEST (KMatrix, SetOutsideTheTableHasNoMembers)
{
    for (const VectorKey outside : { VectorKey { 33, 5, 0 }, VectorKey { 34, 20, 3 }, VectorKey { 8, 4, 0 }, VectorKey { 0, 0, 0 } })
    {
        const auto m = computed (outside, { 16, 4, 0 }, 80);
        EXPECT_EQ (m.membersA, 0);
        EXPECT_EQ (m.membersB, 240);
        EXPECT_EQ (m.common, 0);
        EXPECT_EQ (tierSizes (m), (std::array<std::size_t, 6> {}));
        EXPECT_EQ (tp::kMatrixTexts (m).matrix, "K-Matrix at 0%");
    }
    EXPECT_EQ (tp::kMatrixTexts (computed ({ 33, 5, 0 }, { 16, 4, 0 }, 80)).setA, "E( 33,5.0 ) - 0 subsets");

    // Before the table is parsed nothing has members.
    tp::KMatrix m;
    EXPECT_TRUE (tp::updateKMatrix (m, { { 16, 4, 0 }, { 16, 4, 0 }, 80, nullptr }));
    EXPECT_EQ (tp::kMatrixTexts (m).setA, "E( 16,4.0 ) - 0 subsets");
    EXPECT_EQ (tp::kMatrixTexts (m).common, "0 common subsets");
}

TEST (KMatrix, OneEntryTierDoesNotCountTowardsThePercentage)
{
    tp::KMatrix m;
    const VectorKey v { 9, 4, 0 };
    m.tiers[0][0] = { v, v };
    m.tiers[0][1] = { v };
    m.tiers[1][2] = { v, v, v };
    EXPECT_EQ (m.filledTiers(), 2);
    EXPECT_EQ (m.percent(), 33);
    const int expected[] { 0, 16, 33, 50, 66, 83, 100 };
    for (int k = 0; k <= 6; ++k)
    {
        tp::KMatrix filled;
        for (int t = 0; t < k; ++t)
            filled.tiers[static_cast<std::size_t> (t / 3)][static_cast<std::size_t> (t % 3)] = { v, v };
        EXPECT_EQ (filled.percent(), expected[k]) << k;
    }
}

TEST (KMatrix, DrawFromAnEmptyTierTakesTheNextNonEmptyListOrNothing)
{
    // An empty tier must never hand out its first element: that is a stale entry of an earlier
    // matrix or E(0,0), which would send sequencer 1 to its smallest rhythm.
    const VectorKey x { 10, 4, 1 }, y { 13, 8, 1 }, z { 9, 5, 0 };
    tp::KMatrix m;
    m.tiers[1] = { std::vector<VectorKey> {}, std::vector<VectorKey> { y }, std::vector<VectorKey> { z, z } };
    m.tiers[0] = { std::vector<VectorKey> { x }, std::vector<VectorKey> {}, std::vector<VectorKey> {} };
    struct Case { tp::KomplexSet side; int tier; const std::vector<VectorKey>* list; };
    const Case cases[] {
        { tp::setB, 100, &m.tiers[1][1] }, // a single entry is enough to draw from
        { tp::setB, 90, &m.tiers[1][1] },
        { tp::setB, 80, &m.tiers[1][2] },
        { tp::setA, 100, &m.tiers[0][0] },
        { tp::setA, 90, &m.tiers[0][0] },
        { tp::setA, 80, &m.tiers[0][0] },
        { tp::setA, 70, nullptr },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tp::tierToDrawFrom (m, c.side, c.tier), c.list) << c.side << " " << c.tier;

    // A matrix with common members, then one without: nothing of the first is left to draw.
    auto real = computed ({ 12, 3, 2 }, { 12, 3, 2 }, 70);
    tp::updateKMatrix (real, { { 16, 4, 0 }, { 6, 4, 0 }, 80, &builtInTables() });
    for (const auto side : { tp::setA, tp::setB })
        for (const int tier : tp::kMatrixTiers)
            EXPECT_EQ (tp::tierToDrawFrom (real, side, tier), nullptr) << side << " " << tier;

    // E(16,4) prime and E(12,5) inverse have no tier-80 members: those draws take tier 90.
    const auto partial = computed ({ 16, 4, 0 }, { 12, 5, 1 }, 80);
    EXPECT_EQ (tp::tierToDrawFrom (partial, tp::setA, 80), &partial.tier (tp::setA, 90));
    EXPECT_EQ (tp::tierToDrawFrom (partial, tp::setB, 80), &partial.tier (tp::setB, 90));
}

TEST (KMatrix, UnchangedInputsSkipTheComputation)
{
    tp::KMatrix m;
    const tp::KMatrixInputs in { { 8, 3, 0 }, { 13, 5, 0 }, 80, &builtInTables() };
    EXPECT_TRUE (tp::updateKMatrix (m, in));
    EXPECT_FALSE (tp::updateKMatrix (m, in));
    auto moved = in;
    moved.threshold = 81;
    EXPECT_TRUE (tp::updateKMatrix (m, moved));
    EXPECT_EQ (tierSizes (m), tierSizes (computed ({ 8, 3, 0 }, { 13, 5, 0 }, 81)));
    moved.setB.form = 1;
    EXPECT_TRUE (tp::updateKMatrix (m, moved));
    EXPECT_EQ (m.membersB, computed ({ 8, 3, 0 }, { 13, 5, 1 }, 81).membersB);
}
