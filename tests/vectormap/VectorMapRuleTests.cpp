// The vector map and the K-Matrix, read through the parsed built-in table, against the same
// relations worked out directly from the generator's rule.

#include "BuiltInTables.h"
#include "Printers.h"
#include "RuleRelations.h"
#include "patterns/KMatrix.h"
#include "patterns/VectorMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using tarvelin::VectorKey;
namespace tp = tarvelin::patterns;

namespace
{
// What the map must show, worked out from the rule: B stands in the base vector's list from its
// record of the lowest type on (records are grouped by type, then by B), the map takes each B
// there once, and a later form of the same E(beats, steps) takes over the cell.
struct Expected
{
    // Expected totals: one to counters.listed per B the map takes, one to its form's counter, and
    // one to each group that accepted at least one of its records.
    tp::VectorMapCounters counters;
    // Indexed [beats][steps]. Only cells of taken Bs become true; every other cell stays false,
    // zero variance and form 0.
    tp::MapGrid<bool> listed {};
    tp::MapGrid<int> variance {}, form {};
};

// One candidate B of the base vector a: its table index and the records of the pair (a, b) that
// the view keeps.
struct Related
{
    int b = 0;
    std::vector<RuleRelations::Record> records;
};

// Walks every table vector b in ascending index order. Komplex views keep all records of (a, b);
// subset views keep only those whose relation.subset is set. A b with nothing kept is dropped, so
// an empty result means the base has no related vector in that view.
std::vector<Related> relatedInListOrder (const RuleRelations& rule, int a, bool komplex)
{
    std::vector<Related> list;
    for (int b = 0; b < static_cast<int> (rule.vectors().size()); ++b)
    {
        Related r { b, {} };
        for (const auto& record : rule.records (a, b))
            if (komplex || record.relation.subset)
                r.records.push_back (record);
        if (! r.records.empty())
            list.push_back (r);
    }
    // Sorts by the type of each B's first kept record. The sort is stable, so Bs with equal types
    // stay in ascending index order.
    std::stable_sort (list.begin(), list.end(), [] (const Related& x, const Related& y)
                      { return x.records.front().type < y.records.front().type; });
    return list;
}

// For each B, picks among the records that reach the threshold and whose group is switched on the
// one with the largest type, and keeps that record's variance. Example: records of type 0 at 100
// and type 1 at 80 with threshold 80 give type 1 and variance 80; at threshold 81 only type 0
// passes and the variance is 100.
Expected expectedMap (const RuleRelations& rule, const std::vector<Related>& list, bool komplex, const tp::SubsetsPageControls& c)
{
    Expected e;
    for (const auto& related : list)
    {
        const auto key = rule.keyOf (related.b);
        bool accepted[3] {};
        int bestType = -1, bestVariance = 0;
        for (const auto& record : related.records)
        {
            const int variance = komplex ? record.relation.komplexVariance : record.relation.subsetVariance;
            // Types 0 and 4 fall in group 1, types 1 and 5 in group 2, and every other type in
            // group 0, matching the indices of c.groups.
            const int group = record.type == 0 || record.type == 4 ? 1 : record.type == 1 || record.type == 5 ? 2 : 0;
            // The threshold comparison is inclusive, so a variance equal to the threshold passes.
            if (variance >= c.threshold && c.groups[static_cast<std::size_t> (group)] && record.type > bestType)
            {
                accepted[group] = true;
                bestType = record.type;
                bestVariance = variance;
            }
        }
        // A B is skipped without touching any counter when no record passed or its form is
        // filtered out.
        if (bestType < 0 || ! c.forms[static_cast<std::size_t> (key.form)])
            continue;
        ++e.counters.listed;
        ++e.counters.forms[static_cast<std::size_t> (key.form)];
        for (int g = 0; g < 3; ++g)
            e.counters.groups[static_cast<std::size_t> (g)] += accepted[g] ? 1 : 0;
        // Bs sharing beats and steps but differing in form land in one cell; the later B in list
        // order overwrites its variance and form.
        const auto b = static_cast<std::size_t> (key.beats), s = static_cast<std::size_t> (key.steps);
        e.listed[b][s] = true;
        e.variance[b][s] = bestVariance;
        e.form[b][s] = key.form;
    }
    return e;
}

// Failure text naming the case, ending for example in "T 80 forms 1000 groups 111" for the
// prime-only filter.
std::string describe (const VectorKey& base, const tp::SubsetsPageControls& c)
{
    std::string text = "base " + base.text() + " view " + std::to_string (c.view) + " T " + std::to_string (c.threshold) + " forms ";
    for (const bool f : c.forms)
        text += f ? '1' : '0';
    text += " groups ";
    for (const bool g : c.groups)
        text += g ? '1' : '0';
    return text;
}
} // namespace

// Six bases, two views, four thresholds and six filters: 288 configurations, each compared counter
// by counter and cell by cell.
TEST (VectorMapRule, ListingAgreesWithTheRuleForEveryFilter)
{
    const auto& rule = RuleRelations::get();
    struct Filter { std::array<bool, 4> forms; std::array<bool, 3> groups; };
    const Filter filters[] {
        { { true, true, true, true }, { true, true, true } },
        { { true, true, true, true }, { false, true, false } },  // event distribution only
        { { true, true, true, true }, { false, false, true } },  // hybrid only
        { { true, true, true, true }, { true, false, false } },  // event intervals only
        { { true, false, false, false }, { true, true, true } }, // prime only
        { { false, true, false, true }, { false, true, true } },
    };
    // E(28,3) has the longest Komplex list, E(32,3) the longest subset list.
    const VectorKey bases[] { { 12, 5, 1 }, { 16, 4, 0 }, { 8, 3, 0 }, { 28, 3, 0 }, { 32, 3, 0 }, { 15, 3, 2 } };
    for (const auto& base : bases)
    {
        for (const int view : { tp::mapView::komplexProgressive, tp::mapView::subsetsProgressive })
        {
            const bool komplex = view == tp::mapView::komplexProgressive;
            // Built once per base and view, since neither the list nor its order depends on the
            // threshold or the filters.
            const auto list = relatedInListOrder (rule, rule.indexOf (base), komplex);
            for (const int threshold : { 70, 80, 91, 100 })
                for (const auto& filter : filters)
                {
                    tp::SubsetsPageControls c;
                    c.view = view;
                    c.threshold = threshold;
                    c.forms = filter.forms;
                    c.groups = filter.groups;
                    // A new map for each configuration, so the rebuild cannot skip work because
                    // its inputs look unchanged.
                    tp::VectorMap map;
                    tp::MapVectors vectors;
                    vectors.base = tp::RhythmVector::withForm (base.beats, base.steps, base.form);
                    tp::rebuildVectorMap (map, vectors, c, &builtInTables());

                    const auto expected = expectedMap (rule, list, komplex, c);
                    const auto why = describe (base, c);
                    // ASSERT_EQ returns from the test at the first mismatch, so one broken
                    // configuration does not flood the output with cell failures.
                    ASSERT_EQ (map.counters, expected.counters) << why;
                    for (int b = 0; b < tp::mapGridSize; ++b)
                        for (int s = 0; s < tp::mapGridSize; ++s)
                        {
                            const auto bi = static_cast<std::size_t> (b), si = static_cast<std::size_t> (s);
                            ASSERT_EQ (map.isListed (b, s), expected.listed[bi][si]) << why << " cell " << b << "," << s;
                            ASSERT_EQ (map.varianceAt (b, s), expected.variance[bi][si]) << why << " cell " << b << "," << s;
                            ASSERT_EQ (map.formAt (b, s), expected.form[bi][si]) << why << " cell " << b << "," << s;
                        }
                    // Text mode is 1 in the Komplex view whenever the base has any related vector,
                    // even if the threshold and filters leave no cell listed.
                    EXPECT_EQ (map.textMode, komplex && ! list.empty() ? 1 : 0) << why;
                }
        }
    }
}

namespace
{
// A set's Komplex members by the rule: the largest Komplex variance of any record of the pair.
std::vector<int> memberVariances (const RuleRelations& rule, const VectorKey& set, int threshold)
{
    std::vector<int> variances;
    const int a = rule.indexOf (set);
    // Covers b 5..32, s 3..b-2 and z 0..3, 1624 slots in all, in the same nesting as the tier loop
    // below, so index i there names the same vector.
    for (int b = 5; b <= 32; ++b)
        for (int s = 3; s <= b - 2; ++s)
            for (int z = 0; z < 4; ++z)
            {
                int highest = -1;
                const int v = rule.indexOf ({ b, s, z });
                if (a >= 0 && v >= 0)
                    for (const auto& record : rule.records (a, v))
                        highest = std::max (highest, record.relation.komplexVariance);
                // A slot holds -1 when the variance is below the threshold, when no record exists,
                // or when either vector is missing from the table.
                variances.push_back (highest >= threshold ? highest : -1);
            }
    return variances;
}
} // namespace

TEST (KMatrixRule, TiersAgreeWithTheRule)
{
    const auto& rule = RuleRelations::get();
    struct Pair { VectorKey a, b; };
    const Pair pairs[] { { { 8, 3, 0 }, { 13, 5, 0 } }, { { 16, 4, 0 }, { 16, 4, 0 } }, { { 12, 3, 2 }, { 12, 3, 2 } },
                         { { 7, 5, 1 }, { 16, 7, 0 } }, { { 21, 17, 2 }, { 9, 4, 3 } } };
    for (const auto& pair : pairs)
        for (const int threshold : { 70, 80, 90 })
        {
            const auto va = memberVariances (rule, pair.a, threshold);
            const auto vb = memberVariances (rule, pair.b, threshold);
            std::array<std::array<std::vector<VectorKey>, 3>, 2> tiers;
            int membersA = 0, membersB = 0, common = 0, i = 0;
            for (int b = 5; b <= 32; ++b)
                for (int s = 3; s <= b - 2; ++s)
                    for (int z = 0; z < 4; ++z, ++i)
                    {
                        const int x = va[static_cast<std::size_t> (i)], y = vb[static_cast<std::size_t> (i)];
                        // The member counts include vectors that belong to one set only; tiers
                        // draw from the common members alone.
                        membersA += x >= 0;
                        membersB += y >= 0;
                        if (x < 0 || y < 0)
                            continue;
                        ++common;
                        // Tier 0 for variances of 91 and above, tier 1 for 81 to 90, and tier 2
                        // for the rest down to the threshold; 85 gives tier 1.
                        const int tierA = x >= 91 ? 0 : x >= 81 ? 1 : 2;
                        // Side A keeps every tier to s from b/4 to b - b/4 under integer division;
                        // for b = 16 that is 4..12.
                        if (s >= b / 4 && s <= b - b / 4)
                            tiers[0][static_cast<std::size_t> (tierA)].push_back ({ b, s, z });
                        const int tierB = y >= 91 ? 0 : y >= 81 ? 1 : 2;
                        // Side B widens only tier 2: for b = 24, tiers 0 and 1 take s 6..20, tier
                        // 2 takes s 4..21.
                        const bool inWindow = tierB < 2 ? s >= b / 4 && s <= b - b / 6 : s >= b / 6 && s <= b - b / 8;
                        if (inWindow)
                            tiers[1][static_cast<std::size_t> (tierB)].push_back ({ b, s, z });
                    }

            tp::KMatrix matrix;
            tp::updateKMatrix (matrix, { pair.a, pair.b, threshold, &builtInTables() });
            const auto why = pair.a.text() + " x " + pair.b.text() + " at " + std::to_string (threshold);
            EXPECT_EQ (matrix.membersA, membersA) << why;
            EXPECT_EQ (matrix.membersB, membersB) << why;
            EXPECT_EQ (matrix.common, common) << why;
            for (std::size_t side = 0; side < 2; ++side)
                for (std::size_t t = 0; t < 3; ++t)
                    EXPECT_EQ (matrix.tiers[side][t], tiers[side][t]) << why << " side " << side << " tier " << tp::kMatrixTiers[t];
        }
}
