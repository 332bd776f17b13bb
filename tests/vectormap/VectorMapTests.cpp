// The vector map over the built-in table: filters, vectors outside the table, the rebuild that
// skips unchanged inputs and the sets of view 5.

#include "BuiltInTables.h"
#include "Printers.h"
#include "patterns/VectorMap.h"
#include "patterns/VectorMapTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tarvelin::VectorKey;
namespace tp = tarvelin::patterns;

namespace
{
tp::SubsetsPageControls controlsFor (int view, int threshold)
{
    tp::SubsetsPageControls c;
    c.view = view;
    c.threshold = threshold;
    return c;
}

// The map as a rebuild from nothing makes it.
tp::VectorMap freshMap (const tp::MapVectors& vectors, const tp::SubsetsPageControls& c, const tarvelin::RelationTables* tables)
{
    tp::VectorMap map;
    auto copy = vectors;
    tp::rebuildVectorMap (map, copy, c, tables);
    return map;
}

bool sameListing (const tp::VectorMap& x, const tp::VectorMap& y)
{
    return x.listed == y.listed && x.form == y.form && x.listedForms == y.listedForms && x.counters == y.counters
        && x.textMode == y.textMode;
}

bool sameSetMap (const tp::SetMap& x, const tp::SetMap& y) { return x.member == y.member && x.variance == y.variance; }
} // namespace

TEST (VectorMap, VectorRelatedUnderTwoTypesIsListedOnceWithTheHigherAcceptedType)
{
    // In our table E(15,3) retrograde has E(31,25) retrograde inversion as a Komplex member under
    // type 0 at 100 % and type 1 at 80 %, and under no other type. Only the RI filter is on, so
    // the cell holds that vector alone.
    const auto& tables = builtInTables();
    const VectorKey a { 15, 3, 2 }, b { 31, 25, 3 };
    ASSERT_EQ (tables.KomplexVarianceIndex (a, b, 0), 100);
    ASSERT_EQ (tables.KomplexVarianceIndex (a, b, 1), 80);
    for (const int type : { 2, 3, 4, 5 })
        ASSERT_EQ (tables.KomplexVarianceIndex (a, b, type), 0);

    struct Case { int threshold; std::array<bool, 3> groups; bool listed; int variance; };
    const Case cases[] {
        { 80, { true, true, true }, true, 80 },     // both pass: the higher type's variance
        { 80, { false, true, false }, true, 100 },  // event distribution alone
        { 80, { false, false, true }, true, 80 },   // hybrid alone
        { 81, { true, true, true }, true, 100 },    // 80 below the threshold: type 0 only
        { 100, { true, true, true }, true, 100 },   // equal to the threshold passes
        { 100, { false, false, true }, false, 0 },
        { 70, { true, false, false }, false, 0 },   // no interval relation
    };
    for (const auto& c : cases)
    {
        auto controls = controlsFor (tp::mapView::komplexProgressive, c.threshold);
        controls.forms = { false, false, false, true };
        controls.groups = c.groups;
        tp::MapVectors vectors;
        vectors.base = tp::RhythmVector::withForm (15, 3, 2);
        const auto map = freshMap (vectors, controls, &tables);
        EXPECT_EQ (map.isListed (31, 25), c.listed) << "T " << c.threshold;
        EXPECT_EQ (map.varianceAt (31, 25), c.variance) << "T " << c.threshold;
    }
}

TEST (VectorMap, BaseOutsideTheTableListsNothing)
{
    // Sequencer 1 allows 33 and 34 beats; E(8,4) and E(12,11) are no vectors of the table.
    const tp::RhythmVector bases[] { { 33, 5, 0, 0 }, { 34, 12, 1, 1 }, { 8, 4, 0, 0 }, { 12, 11, 0, 1 }, { 0, 0, 0, 0 }, { -3, 40, 1, 0 } };
    for (const auto& base : bases)
        for (const int view : { 1, 2, 3, 4, 5 })
        {
            tp::MapVectors vectors;
            vectors.base = base;
            const auto map = freshMap (vectors, controlsFor (view, 70), &builtInTables());
            EXPECT_EQ (map.counters, tp::VectorMapCounters {}) << base.beats << "," << base.steps << " view " << view;
            EXPECT_EQ (map.listed, tp::MapGrid<bool> {});
            EXPECT_EQ (map.textMode, 0);
            const auto texts = tp::vectorTexts (tp::vectorTextInputs (view, map.textMode, vectors, map.counters));
            EXPECT_EQ (texts.counterLines[0], "Prime [0]");
            EXPECT_EQ (texts.counterLines[6], "Event Distribution - Hybrid - [0]");
        }

    tp::MapVectors vectors;
    vectors.base = { 33, 5, 0, 0 };
    const auto map = freshMap (vectors, controlsFor (3, 80), &builtInTables());
    EXPECT_EQ (tp::vectorTexts (tp::vectorTextInputs (3, map.textMode, vectors, map.counters)).setLine,
               "SET :KE(33,5) [prime] - 0 related subsets");
}

TEST (VectorMap, ControlsOutsideTheirRangesReadNoCellOutsideTheGrid)
{
    // Views the list cannot show read as subset views; thresholds outside the slider list more
    // or less, and every cell the readers are asked about, inside the grid or not, answers.
    for (const int view : { 0, -1, 17, 1000 })
        for (const int threshold : { -5, 0, 101, std::numeric_limits<int>::max() })
        {
            tp::MapVectors vectors;
            vectors.base = { 28, 3, 0, 0 };
            const auto map = freshMap (vectors, controlsFor (view, threshold), &builtInTables());
            EXPECT_LE (map.counters.listed, builtInTables().SubsetMembers ({ 28, 3, 0 }));
            for (const int b : { -1, 0, 32, 33, 34, std::numeric_limits<int>::min() })
                for (const int s : { -1, 0, 31, 33, std::numeric_limits<int>::max() })
                {
                    EXPECT_EQ (map.varianceAt (b, s) > 0, map.isListed (b, s));
                    EXPECT_EQ (map.setVarianceAt (tp::setB, b, s) > 0, map.inSet (tp::setB, b, s));
                }
        }
}

TEST (VectorMap, SkippedRebuildNeverLeavesAStaleMap)
{
    tp::VectorMap map;
    tp::MapVectors vectors;
    vectors.base = { 12, 5, 1, 0 };
    auto c = controlsFor (3, 80);

    struct Step { const char* what; void (*change) (tp::MapVectors&, tp::SubsetsPageControls&, const tarvelin::RelationTables*&); bool rebuilds; };
    const tarvelin::RelationTables* in = nullptr;
    const Step steps[] {
        { "before the table is parsed", [] (tp::MapVectors&, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) {}, true },
        { "again", [] (tp::MapVectors&, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) {}, false },
        { "table parsed", [] (tp::MapVectors&, tp::SubsetsPageControls&, const tarvelin::RelationTables*& t) { t = &builtInTables(); }, true },
        { "again", [] (tp::MapVectors&, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) {}, false },
        { "threshold", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.threshold = 90; }, true },
        { "form filter", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.forms[1] = false; }, true },
        { "type filter", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.groups[2] = false; }, true },
        { "view", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.view = 4; }, true },
        { "base form", [] (tp::MapVectors& v, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) { v.base.reverse = 1; }, true },
        { "base steps", [] (tp::MapVectors& v, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) { v.base.steps = 7; }, true },
        { "playing only", [] (tp::MapVectors& v, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) { v.playing = { 9, 4, 0, 0 }; }, false },
        { "set view", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.view = 5; }, true },
        { "lock B", [] (tp::MapVectors&, tp::SubsetsPageControls& k, const tarvelin::RelationTables*&) { k.lockB = true; }, true },
        { "base beats with B locked", [] (tp::MapVectors& v, tp::SubsetsPageControls&, const tarvelin::RelationTables*&) { v.base.beats = 13; }, true },
    };
    for (const auto& step : steps)
    {
        step.change (vectors, c, in);
        const auto before = map;
        EXPECT_EQ (tp::rebuildVectorMap (map, vectors, c, in), step.rebuilds) << step.what;
        const auto fresh = freshMap (vectors, c, in);
        EXPECT_TRUE (sameListing (map, fresh)) << step.what;
        if (c.view == tp::mapView::autoKomplex && ! c.lockA)
        {
            EXPECT_TRUE (sameSetMap (map.sets[0], fresh.sets[0])) << step.what;
        }
        if (c.view == tp::mapView::autoKomplex && c.lockB)
        {
            EXPECT_TRUE (sameSetMap (map.sets[1], before.sets[1])) << step.what;
        }
    }
}

TEST (VectorMap, LockedSetKeepsItsVectorAndMapWhileTheOtherFollowsTheBase)
{
    const auto* tables = &builtInTables();
    tp::VectorMap map;
    tp::MapVectors vectors;
    vectors.base = { 16, 4, 0, 0 };
    auto c = controlsFor (tp::mapView::autoKomplex, 70);
    tp::rebuildVectorMap (map, vectors, c, tables);
    EXPECT_EQ (vectors.setA, vectors.base);
    EXPECT_EQ (vectors.setB, vectors.base);
    EXPECT_TRUE (sameSetMap (map.sets[0], map.sets[1]));
    EXPECT_EQ (map.sets[0].member, map.listed);

    // Lock A (the toggle's handler raises the flag), then move the base.
    c.lockA = true;
    vectors.setALocked = true;
    const auto setAMap = map.sets[0];
    vectors.base = { 12, 5, 1, 0 };
    tp::rebuildVectorMap (map, vectors, c, tables);
    EXPECT_EQ (vectors.setA, (tp::RhythmVector { 16, 4, 0, 0 }));
    EXPECT_TRUE (sameSetMap (map.sets[0], setAMap));
    EXPECT_TRUE (vectors.setALocked);
    EXPECT_EQ (vectors.setB, (tp::RhythmVector { 12, 5, 1, 0 }));
    EXPECT_EQ (map.sets[1].member, map.listed);
    EXPECT_FALSE (map.sets[0].member == map.sets[1].member);

    // A listing clears the flag of an unlocked set, raised or not by an earlier window's toggle.
    vectors.setBLocked = true;
    vectors.base = { 12, 7, 0, 0 };
    tp::rebuildVectorMap (map, vectors, c, tables);
    EXPECT_FALSE (vectors.setBLocked);
    EXPECT_TRUE (vectors.setALocked);

    // Outside view 5 neither set nor its map moves.
    const auto before = map.sets;
    const auto setB = vectors.setB;
    vectors.base = { 9, 4, 0, 0 };
    tp::rebuildVectorMap (map, vectors, controlsFor (tp::mapView::komplexProgressive, 70), tables);
    EXPECT_EQ (vectors.setB, setB);
    EXPECT_TRUE (sameSetMap (map.sets[1], before[1]));
}

TEST (VectorMap, SetViewHandsTheBaseToUnlockedSetsWithoutAClick)
{
    // Choosing view 5 rebuilds without loading a vector. The unlocked sets must then name the
    // vector whose listing their maps show, not whatever they held before (E(0,0) at first), or
    // the K-Matrix compares vectors the map does not show.
    tp::VectorMap map;
    tp::MapVectors vectors;
    vectors.base = { 12, 5, 1, 0 };
    tp::rebuildVectorMap (map, vectors, controlsFor (tp::mapView::komplexProgressive, 80), &builtInTables());
    EXPECT_EQ (vectors.setA, tp::RhythmVector {});

    tp::rebuildVectorMap (map, vectors, controlsFor (tp::mapView::autoKomplex, 70), &builtInTables());
    EXPECT_EQ (vectors.setA, vectors.base);
    EXPECT_EQ (vectors.setB, vectors.base);
}

TEST (VectorMap, SliderValueBecomesAWholeThresholdInRange)
{
    struct Case { double value; int threshold; };
    for (const auto& c : { Case { 80.0, 80 }, Case { 79.5, 80 }, Case { 79.49, 79 }, Case { 70.0, 70 }, Case { 12.0, 70 },
                           Case { 100.0, 100 }, Case { 250.0, 100 }, Case { std::nan (""), 70 },
                           Case { std::numeric_limits<double>::infinity(), 100 } })
        EXPECT_EQ (tp::varianceThreshold (c.value), c.threshold) << c.value;
}
