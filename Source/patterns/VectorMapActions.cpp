/*
 * Applies the subsets page's actions as edits to `MapVectors`, and returns a `LoadOutcome` or
 * `ViewChoice` that tells the editor what controls to set and whether to rebuild. Each load first
 * decides the base, moving it only where `baseFollows` allows, and then runs `setsFollowBase`, so
 * in view 5 the unlocked sets copy the new base and never the old one. Sequencer 1's flags are
 * reduced to 0 or 1 before they are stored. Nothing here reads or writes the map itself.
 */
#include "patterns/VectorMapActions.h"

namespace tarvelin::patterns
{
namespace
{
// Pick validation allows up to 34 beats, more than the map's 32 rows, matching sequencer 1's
// length range.
constexpr int longestSequencer = 34;

void setBase (MapVectors& vectors, const RhythmVector& v) noexcept
{
    vectors.base = v;
    // Keeps the primary flag copies in step with the base; `takeFirstRunVectors` bypasses this and
    // leaves them alone.
    vectors.basePrimaryInvert = v.invert;
    vectors.basePrimaryReverse = v.reverse;
}

// The sets' own hand-over reads the lock toggles, not the flags.
void setsFollowBase (MapVectors& vectors, const SubsetsPageControls& controls) noexcept
{
    if (controls.view != mapView::autoKomplex)
        return;
    if (! controls.lockA)
        vectors.setA = vectors.base;
    if (! controls.lockB)
        vectors.setB = vectors.base;
}

// Asks for both the flag set and the length and pulse selection.
Sequencer1Request followedBySequencer1 (const RhythmVector& v) noexcept { return { true, true, v }; }

bool isStaticView (int view) noexcept { return view == mapView::komplexStatic || view == mapView::subsetsStatic; }
} // namespace

bool baseFollows (const MapVectors& vectors, int view) noexcept
{
    // Example: in view 5 with only `setALocked` raised the base follows; with both flags raised it
    // stays put.
    return view == mapView::komplexProgressive || view == mapView::subsetsProgressive
        || (view == mapView::autoKomplex && ! (vectors.setALocked && vectors.setBLocked));
}

LoadOutcome loadPickedCell (MapVectors& vectors, const VectorMap& map, const SubsetsPageControls& controls) noexcept
{
    const int beats = vectors.pickedBeats, steps = vectors.pickedSteps;
    // Rejects the initial (0, 0) pick and any steps >= beats, such as (8, 8).
    if (beats < 2 || beats > longestSequencer || steps < 1 || steps >= beats)
        return {};

    // The form comes from the map as it was last built, so the pick uses the listing currently on
    // screen.
    const auto picked = RhythmVector::withForm (beats, steps, map.formAt (beats, steps));
    vectors.playing = picked;
    if (baseFollows (vectors, controls.view))
        setBase (vectors, picked);
    setsFollowBase (vectors, controls);

    LoadOutcome outcome;
    outcome.markLoading = true;
    outcome.sequencer1 = followedBySequencer1 (picked);
    outcome.rebuild = true;
    return outcome;
}

LoadOutcome loadFromSequencer1 (MapVectors& vectors, const RhythmVector& sequencer1, const SubsetsPageControls& controls) noexcept
{
    // Any non-zero flag becomes 1; for example, invert 2 is stored as 1.
    const RhythmVector v { sequencer1.beats, sequencer1.steps, sequencer1.invert != 0 ? 1 : 0, sequencer1.reverse != 0 ? 1 : 0 };
    if (baseFollows (vectors, controls.view))
        setBase (vectors, v);
    setsFollowBase (vectors, controls);
    vectors.playing = v;

    LoadOutcome outcome;
    outcome.rebuild = true;
    return outcome;
}

bool takeSequencer1OnEntry (MapVectors& vectors, const RhythmVector& sequencer1, const SubsetsPageControls& controls) noexcept
{
    const RhythmVector v { sequencer1.beats, sequencer1.steps, sequencer1.invert != 0 ? 1 : 0, sequencer1.reverse != 0 ? 1 : 0 };
    // Compared after reduction to 0 or 1, so a sequencer 1 that differs only by a flag value of 2
    // instead of 1 counts as unchanged.
    if (vectors.playing == v)
        return false;
    // Sets the base in every view, without the `baseFollows` check the loads use.
    setBase (vectors, v);
    setsFollowBase (vectors, controls);
    vectors.playing = v;
    return true;
}

LoadOutcome returnToBase (MapVectors& vectors, const VectorMap& map, const SubsetsPageControls& controls) noexcept
{
    LoadOutcome outcome;
    // Outside views 1 and 2 the outcome is all defaults, so not even a rebuild is asked for.
    if (! isStaticView (controls.view))
        return outcome;

    if (vectors.playing != vectors.base)
    {
        outcome.markLoading = true;
        // A still-listed playing vector keeps playing: only the flags are sent, and
        // `selectLengthAndPulses` stays false.
        if (map.isListed (vectors.playing.beats, vectors.playing.steps))
        {
            outcome.sequencer1.setInvertAndReverse = true;
            outcome.sequencer1.vector = vectors.playing;
        }
        else
        {
            vectors.playing = vectors.base;
            outcome.sequencer1 = followedBySequencer1 (vectors.playing);
        }
    }
    outcome.rebuild = true;
    return outcome;
}

void takeFirstRunVectors (MapVectors& vectors, const RhythmVector& sequencer1) noexcept
{
    const RhythmVector v { sequencer1.beats, sequencer1.steps, sequencer1.invert != 0 ? 1 : 0, sequencer1.reverse != 0 ? 1 : 0 };
    // Plain assignments instead of `setBase`, so `basePrimaryInvert` and `basePrimaryReverse` keep
    // their old values.
    vectors.base = v;
    vectors.playing = v;
    vectors.pickedBeats = v.beats;
    vectors.pickedSteps = v.steps;
}

ViewChoice chooseView (int view, bool lockA, bool lockB) noexcept
{
    ViewChoice choice;
    int selected = view;
    // View 5 moves the threshold without reselecting the view.
    if (view == mapView::autoKomplex)
        choice.thresholdTo70 = true;
    if (view == mapView::addToSubsetSequencer)
    {
        choice.selectView = mapView::autoKomplex;
        choice.thresholdTo70 = true;
        selected = mapView::autoKomplex;
    }
    // Tests `selected`, so view 6 rebuilds as view 5. Id 0 (nothing selected) also rebuilds; views
    // 7..16 never do.
    if (selected <= mapView::autoKomplex)
        choice.rebuild = true;
    if (view >= mapView::firstMatrixStructure && view <= mapView::lastMatrixStructure)
    {
        if (lockA && lockB)
        {
            // Example: view 7 gives structure 1 and view 16 gives structure 10.
            choice.matrixStructure = view - mapView::firstMatrixStructure + 1;
        }
        else
        {
            choice.selectView = mapView::autoKomplex;
            choice.thresholdTo70 = true;
        }
    }
    return choice;
}
} // namespace tarvelin::patterns
