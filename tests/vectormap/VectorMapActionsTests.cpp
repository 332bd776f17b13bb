// What clicks, sequencer 1 and the static views' return do to the subsets page's vectors, and
// what choosing a view asks for.

#include "BuiltInTables.h"
#include "Printers.h"
#include "patterns/VectorMapActions.h"
#include "patterns/VectorMapTexts.h"

#include <gtest/gtest.h>

namespace tp = tarvelin::patterns;

namespace
{
// Only the view, threshold and the two lock toggles are set; every other control keeps the default
// that SubsetsPageControls gives it.
tp::SubsetsPageControls controlsFor (int view, int threshold = 80, bool lockA = false, bool lockB = false)
{
    tp::SubsetsPageControls c;
    c.view = view;
    c.threshold = threshold;
    c.lockA = lockA;
    c.lockB = lockB;
    return c;
}

// The page after a rebuild for `base` in `view`.
struct Page
{
    tp::MapVectors vectors;
    tp::VectorMap map;
    tp::SubsetsPageControls controls;

    // Base and playing vector start equal, as right after base was loaded, and the constructor
    // ends with a rebuild, so map and counters are ready to read.
    Page (tp::RhythmVector base, int view, int threshold = 80)
        : controls (controlsFor (view, threshold))
    {
        vectors.base = base;
        vectors.playing = base;
        // The primary invert and reverse copies are taken from base so that texts naming the
        // copies' form agree with base's own form.
        vectors.basePrimaryInvert = base.invert;
        vectors.basePrimaryReverse = base.reverse;
        rebuild();
    }

    // Fills map from vectors and controls against the built-in table; a test that changes vectors
    // must call this again before reading map or texts.
    void rebuild() { tp::rebuildVectorMap (map, vectors, controls, &builtInTables()); }

    // Mode 1 is the default; the first-run test shows that mode 0 makes the static set line name
    // the primary copies' form instead.
    tp::VectorTexts texts (int mode = 1) const
    {
        return tp::vectorTexts (tp::vectorTextInputs (controls.view, mode, vectors, map.counters));
    }
};
} // namespace

TEST (VectorMapLoads, ClickOnAnUnlistedCellInAProgressiveViewMakesItsPrimeFormTheBase)
{
    // E(11,4) is not among the cells listed for base E(12,5) inverse, so the click goes through
    // the unlisted-cell path.
    Page page ({ 12, 5, 1, 0 }, tp::mapView::komplexProgressive);
    ASSERT_FALSE (page.map.isListed (11, 4));
    page.vectors.pickedBeats = 11;
    page.vectors.pickedSteps = 4;

    // An unlisted cell loads in prime form, invert 0 and reverse 0, as both base and playing
    // vector, and the outcome asks for every step: loading mark, rebuild, and sequencer 1's flags
    // and length.
    const auto outcome = tp::loadPickedCell (page.vectors, page.map, page.controls);
    const tp::RhythmVector e114 { 11, 4, 0, 0 };
    EXPECT_EQ (page.vectors.base, e114);
    EXPECT_EQ (page.vectors.playing, e114);
    EXPECT_EQ (page.vectors.basePrimaryInvert, 0);
    EXPECT_TRUE (outcome.markLoading);
    EXPECT_TRUE (outcome.rebuild);
    EXPECT_TRUE (outcome.sequencer1.setInvertAndReverse);
    EXPECT_TRUE (outcome.sequencer1.selectLengthAndPulses);
    EXPECT_EQ (outcome.sequencer1.vector, e114);

    // The rebuild centres the listing on the new base, so the count and the set line now describe
    // E(11,4) rather than E(12,5).
    page.rebuild();
    EXPECT_EQ (page.map.counters.listed, 134);   // E(11,4)'s own Komplex members at 80 %
    EXPECT_EQ (page.texts().setLine, "SET :KE(11,4) [prime] - 134 related subsets");
}

TEST (VectorMapLoads, ClickInAStaticViewMovesOnlyThePlayingVectorInTheFormTheCellShows)
{
    // E(12,5) inverse relates to E(24,10) inverse and to E(24,10) retrograde inversion (types 0
    // and 4 at 83 %). The retrograde inversion stands later in the list, so the cell shows it and
    // a click loads it.
    Page page ({ 12, 5, 1, 0 }, tp::mapView::komplexStatic);
    // listedForms is indexed by beats, steps and form; forms 1 and 3 here are inverse and
    // retrograde inversion, both listed, and formAt reports the later one.
    EXPECT_TRUE (page.map.listedForms[24][10][1]);
    EXPECT_TRUE (page.map.listedForms[24][10][3]);
    EXPECT_EQ (page.map.formAt (24, 10), 3);
    EXPECT_EQ (page.map.varianceAt (24, 10), 83);

    page.vectors.pickedBeats = 24;
    page.vectors.pickedSteps = 10;
    const auto outcome = tp::loadPickedCell (page.vectors, page.map, page.controls);
    // Form 3 becomes invert 1 and reverse 1 on the playing vector, while base stays E(12,5)
    // inverse because a static view moves only what plays.
    const tp::RhythmVector picked { 24, 10, 1, 1 };
    EXPECT_EQ (page.vectors.playing, picked);
    EXPECT_EQ (page.vectors.base, (tp::RhythmVector { 12, 5, 1, 0 }));
    EXPECT_EQ (outcome.sequencer1.vector, picked);

    page.rebuild();
    const auto texts = page.texts();
    EXPECT_EQ (texts.setLine, "SET : KE(12,5) [inverse] - selected subset : E(24,10) ri");
    EXPECT_EQ (texts.currentLine, "E(24,10)ri");
}

TEST (VectorMapLoads, ClickWithNoPlayableCellPickedChangesNothing)
{
    struct Cell { int beats, steps; };
    // Each of these cells is refused: zero or negative beats, zero steps, steps not below beats,
    // or 35 beats.
    for (const auto cell : { Cell { 0, 0 }, Cell { 1, 0 }, Cell { 35, 3 }, Cell { 12, 12 }, Cell { 12, 0 }, Cell { -4, -9 } })
    {
        Page page ({ 12, 5, 1, 0 }, tp::mapView::komplexProgressive);
        page.vectors.pickedBeats = cell.beats;
        page.vectors.pickedSteps = cell.steps;
        // Copied before the call so that any change to the playing or base vector shows up as a
        // mismatch.
        const auto before = page.vectors;
        const auto outcome = tp::loadPickedCell (page.vectors, page.map, page.controls);
        EXPECT_FALSE (outcome.rebuild || outcome.markLoading || outcome.sequencer1.setInvertAndReverse
                      || outcome.sequencer1.selectLengthAndPulses) << cell.beats << "," << cell.steps;
        EXPECT_EQ (page.vectors.playing, before.playing);
        EXPECT_EQ (page.vectors.base, before.base);
    }

    // 33 and 34 beats are sequencer 1's to play, though the map has no row for them.
    Page page ({ 12, 5, 1, 0 }, tp::mapView::komplexProgressive);
    // In a progressive view this pick also becomes base, in prime form, as the unlisted-cell case
    // does.
    page.vectors.pickedBeats = 34;
    page.vectors.pickedSteps = 20;
    EXPECT_TRUE (tp::loadPickedCell (page.vectors, page.map, page.controls).sequencer1.selectLengthAndPulses);
    EXPECT_EQ (page.vectors.base, (tp::RhythmVector { 34, 20, 0, 0 }));
}

TEST (VectorMapLoads, BaseFollowsWhereTheViewSaysAndSetsFollowWhileUnlocked)
{
    // Flags raised stand for the lock toggles' handlers; the sets' own hand-over reads the toggles.
    struct Case { int view; bool lockA, lockB; bool baseFollows, setAFollows, setBFollows; };
    // Reading the rows: views 1 and 2 move only what plays; views 3 and 4 move base whatever the
    // toggles; view 5 moves base unless both sets are locked and moves each set whose toggle is
    // off; views 6, 7, 16 and 0 move nothing but the playing vector.
    const Case cases[] {
        { 1, false, false, false, false, false },
        { 2, false, false, false, false, false },
        { 3, false, false, true, false, false },
        { 4, true, true, true, false, false },
        { 5, false, false, true, true, true },
        { 5, true, false, true, false, true },
        { 5, false, true, true, true, false },
        { 5, true, true, false, false, false },
        { 6, false, false, false, false, false },
        { 7, true, true, false, false, false },
        { 16, false, false, false, false, false },
        { 0, false, false, false, false, false },
    };
    const tp::RhythmVector start { 8, 3, 0, 0 }, sequencer1 { 13, 5, 1, 1 };
    for (const auto& c : cases)
    {
        for (const bool fromClick : { false, true })
        {
            tp::MapVectors vectors;
            // All four vectors start on E(8,3), so any vector that ends elsewhere was moved by the
            // load.
            vectors.base = vectors.playing = vectors.setA = vectors.setB = start;
            vectors.setALocked = c.lockA;
            vectors.setBLocked = c.lockB;
            tp::VectorMap map; // nothing listed: a click loads the prime form
            const auto controls = controlsFor (c.view, 80, c.lockA, c.lockB);
            tp::LoadOutcome outcome;
            if (fromClick)
            {
                vectors.pickedBeats = 13;
                vectors.pickedSteps = 5;
                outcome = tp::loadPickedCell (vectors, map, controls);
            }
            else
            {
                // Sequencer 1 hands over its vector with its own invert and reverse, which the
                // playing vector takes unchanged; a click instead loads the prime form E(13,5).
                outcome = tp::loadFromSequencer1 (vectors, sequencer1, controls);
            }
            const auto loaded = fromClick ? tp::RhythmVector { 13, 5, 0, 0 } : sequencer1;
            const auto why = "view " + std::to_string (c.view) + (fromClick ? " click" : " sequencer 1");
            EXPECT_EQ (vectors.playing, loaded) << why;
            EXPECT_EQ (vectors.base, c.baseFollows ? loaded : start) << why;
            EXPECT_EQ (vectors.setA, c.setAFollows ? loaded : start) << why;
            EXPECT_EQ (vectors.setB, c.setBFollows ? loaded : start) << why;
            // Every view and path asks for a rebuild, even where only the playing vector moved.
            EXPECT_TRUE (outcome.rebuild) << why;
            // Only a click changes sequencer 1's controls and holds off the step viewer's loads.
            EXPECT_EQ (outcome.sequencer1.selectLengthAndPulses, fromClick) << why;
            EXPECT_EQ (outcome.markLoading, fromClick) << why;
        }
    }
}

TEST (VectorMapLoads, ReturnToBaseInStaticViews)
{
    // Base E(12,5) inverse; in view 1 at 80 % the map lists E(24,10) but not E(9,4).
    struct Case { const char* what; int view; tp::RhythmVector playing; bool markLoading, flagsOnly, backToBase, rebuild; };
    // flagsOnly means a listed cell keeps playing and sequencer 1 gets only its invert and
    // reverse; backToBase means the playing vector returns to base and sequencer 1 also gets its
    // length and pulses.
    const tp::RhythmVector base { 12, 5, 1, 0 };
    const Case cases[] {
        { "same as the base", 1, base, false, false, false, true },
        { "listed cell keeps playing", 1, { 24, 10, 1, 0 }, true, true, false, true },
        { "listed cell in view 2", 2, { 12, 5, 0, 1 }, true, true, false, true },
        { "unlisted cell", 1, { 9, 4, 0, 0 }, true, false, true, true },
        { "33 beats is never listed", 1, { 33, 10, 0, 0 }, true, false, true, true },
        { "progressive view", 3, { 9, 4, 0, 0 }, false, false, false, false },
        { "set view", 5, { 9, 4, 0, 0 }, false, false, false, false },
        { "matrix view", 12, { 9, 4, 0, 0 }, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        Page page (base, c.view);
        // The page was rebuilt around base before this, so the map still lists base's relations
        // when returnToBase checks whether the playing cell is listed.
        page.vectors.playing = c.playing;
        const auto outcome = tp::returnToBase (page.vectors, page.map, page.controls);
        EXPECT_EQ (outcome.markLoading, c.markLoading) << c.what;
        // Only the progressive, set and matrix views skip the rebuild; each static-view case asks
        // for one, even when playing already equals base.
        EXPECT_EQ (outcome.rebuild, c.rebuild) << c.what;
        EXPECT_EQ (outcome.sequencer1.setInvertAndReverse, c.flagsOnly || c.backToBase) << c.what;
        EXPECT_EQ (outcome.sequencer1.selectLengthAndPulses, c.backToBase) << c.what;
        EXPECT_EQ (page.vectors.playing, c.backToBase ? base : c.playing) << c.what;
        if (c.flagsOnly || c.backToBase)
        {
            // Whenever sequencer 1 is told anything, the vector handed over is the playing vector
            // as it stands after the call.
            EXPECT_EQ (outcome.sequencer1.vector, page.vectors.playing) << c.what;
        }
        EXPECT_EQ (page.vectors.base, base) << c.what;
    }
}

TEST (VectorMapLoads, FirstRunTakesSequencer1AndLeavesTheCopiesOfTheFlags)
{
    tp::MapVectors vectors;
    // Set beforehand to show that the call leaves the primary copies alone: invert stays 1 though
    // the new base has invert 0, and reverse stays 0 though base has reverse 1.
    vectors.basePrimaryInvert = 1;
    tp::takeFirstRunVectors (vectors, { 16, 5, 0, 1 });
    EXPECT_EQ (vectors.base, (tp::RhythmVector { 16, 5, 0, 1 }));
    EXPECT_EQ (vectors.playing, vectors.base);
    // The picked cell follows the new base's beats and steps, so a later click without pointer
    // movement picks E(16,5).
    EXPECT_EQ (vectors.pickedBeats, 16);
    EXPECT_EQ (vectors.pickedSteps, 5);
    EXPECT_EQ (vectors.basePrimaryInvert, 1);
    EXPECT_EQ (vectors.basePrimaryReverse, 0);

    // The static views' set line names the copies' form when the texts are written with mode 0.
    auto inputs = tp::vectorTextInputs (tp::mapView::komplexStatic, 0, vectors, {});
    // The copies say inverse, so the set line reads [inverse], while the selected subset shows
    // base's own reverse flag as r.
    EXPECT_EQ (tp::vectorTexts (inputs).setLine, "SET : KE(16,5) [inverse] - selected subset : E(16,5) r");
}

// Entering the page: a sequencer 1 moved while the page was away becomes base, playing vector and
// every unlocked set, in every view; one still on the playing vector leaves a static view's pick.
TEST (VectorMapLoads, PageEntryTakesASequencer1ThatMovedWhileAway)
{
    // Playing starts away from base, standing for a cell picked in a static view before the page
    // was left.
    const tp::RhythmVector base { 16, 4, 0, 0 }, picked { 12, 5, 1, 0 }, moved { 8, 3, 0, 1 };
    struct Case { const char* what; int view; bool lockA; tp::RhythmVector sequencer1; bool changes; };
    for (auto c : { Case { "static view, the pick still plays", tp::mapView::komplexStatic, false, picked, false },
                    Case { "static view, moved", tp::mapView::subsetsStatic, false, moved, true },
                    Case { "progressive view, moved", tp::mapView::komplexProgressive, false, moved, true },
                    Case { "set view, set A locked", tp::mapView::autoKomplex, true, moved, true } })
    {
        SCOPED_TRACE (c.what);
        tp::MapVectors vectors;
        vectors.base = vectors.setA = vectors.setB = base;
        vectors.playing = picked;
        // The call returns whether base moved; the playing vector takes sequencer 1 in every case,
        // even when base stays.
        EXPECT_EQ (tp::takeSequencer1OnEntry (vectors, c.sequencer1, controlsFor (c.view, 80, c.lockA)), c.changes);
        EXPECT_EQ (vectors.playing, c.sequencer1);
        EXPECT_EQ (vectors.base, c.changes ? c.sequencer1 : base);
        // basePrimaryReverse takes the new base's reverse flag only when base moved; otherwise it
        // keeps its default 0.
        EXPECT_EQ (vectors.basePrimaryReverse, c.changes ? c.sequencer1.reverse : 0);
        EXPECT_EQ (vectors.setA, base);
        // Only in the auto Komplex view does set B follow, with set A locked there; set A stays on
        // the old base in every row.
        EXPECT_EQ (vectors.setB, c.view == tp::mapView::autoKomplex ? c.sequencer1 : base);
    }
}

TEST (SubsetsViewList, ChoosingAViewAsksForWhatItNeeds)
{
    struct Case { int view; bool lockA, lockB; int selectView; bool threshold70, rebuild; int structure; };
    const Case cases[] {
        { 1, false, false, 0, false, true, 0 },
        { 4, true, true, 0, false, true, 0 },
        { 5, false, false, 0, true, true, 0 },
        { 6, true, true, 5, true, true, 0 },   // "ADD TO SUBSET SEQUENCER" never stays selected
        { 7, false, false, 5, true, false, 0 },
        { 7, true, false, 5, true, false, 0 }, // only set A locked: no matrix
        { 7, true, true, 0, false, false, 1 },
        { 13, true, true, 0, false, false, 7 },
        { 16, true, true, 0, false, false, 10 },
        { 16, false, true, 5, true, false, 0 },
        { 0, false, false, 0, false, true, 0 }, // no selection
        { 17, true, true, 0, false, false, 0 },
    };
    // A selectView of 5 sends the list back to view 5; views 7 and up ask for a matrix only when
    // both sets are locked, numbered view minus 6 (7 to 1, 13 to 7, 16 to 10); 17 asks for
    // nothing, and only views 1 to 6 and no selection ask for a rebuild.
    for (const auto& c : cases)
    {
        const auto choice = tp::chooseView (c.view, c.lockA, c.lockB);
        EXPECT_EQ (choice.selectView, c.selectView) << c.view;
        EXPECT_EQ (choice.thresholdTo70, c.threshold70) << c.view;
        EXPECT_EQ (choice.rebuild, c.rebuild) << c.view;
        EXPECT_EQ (choice.matrixStructure, c.structure) << c.view;
    }
}
