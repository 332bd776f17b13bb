#pragma once

#include "patterns/VectorMap.h"

namespace tarvelin::patterns
{
// What the subsets page's actions do to its vectors (Load_Base_Vector 1..3, the first run) and
// what choosing a view asks of the page. Each function changes only the `MapVectors` it is given
// and tells the editor which controls to set and whether to rebuild.

// Sequencer 1 following a vector.
struct Sequencer1Request
{
    // EuclideanInverted_1Button := vector.invert, EuclideanReversed_1Button := vector.reverse,
    // without notification; their parameters must still end with those values.
    bool setInvertAndReverse = false;
    // EuclideanBeats_1Combo selects id vector.beats and EuclideanSteps_1Combo id vector.steps, with
    // an asynchronous notification, so their handlers load the vector back later.
    bool selectLengthAndPulses = false;
    RhythmVector vector;
};

struct LoadOutcome
{
    Sequencer1Request sequencer1;
    bool markLoading = false; // Load_Base_Vectors_Active := true
    bool rebuild = false;     // rebuildVectorMap, then the texts with mode 1
};

// Base-follow condition: views 3 and 4 always, view 5 unless both set flags are raised.
bool baseFollows (const MapVectors& vectors, int view) noexcept;

// Load_Base_Vector(1), a click on the map: the picked cell, in the form the map lists there
// (prime where nothing is listed), becomes the playing vector and, where the base follows, the
// base vector; in view 5 each unlocked set takes the base vector; sequencer 1 follows. A picked
// cell that is no rhythm sequencer 1 can play (beats 2..34, steps 1..beats - 1), such as none
// picked yet, changes nothing.
LoadOutcome loadPickedCell (MapVectors& vectors, const VectorMap& map, const SubsetsPageControls& controls) noexcept;

// Load_Base_Vector(2): sequencer 1's length id, pulse id and flags become the playing vector and,
// where the base follows, the base vector; in view 5 each unlocked set takes the base vector.
LoadOutcome loadFromSequencer1 (MapVectors& vectors, const RhythmVector& sequencer1, const SubsetsPageControls& controls) noexcept;

// Load_Base_Vector(3), views 1 and 2 only (elsewhere nothing): a playing vector that differs from
// the base vector keeps playing while the map still lists its cell (only the flags are put back
// to sequencer 1); otherwise it returns to the base vector and sequencer 1 follows. Rebuilds in
// either case, also when nothing differed.
LoadOutcome returnToBase (MapVectors& vectors, const VectorMap& map, const SubsetsPageControls& controls) noexcept;

// Entering the page: it describes what sequencer 1 holds. A sequencer 1 that moved while the
// page was not shown (the host, the Euclidean page) becomes the base and playing vector in every
// view, and in view 5 each unlocked set takes it; one that still holds the playing vector changes
// nothing, so a vector picked in a static view stays playing against its base. True when the
// vectors changed.
bool takeSequencer1OnEntry (MapVectors& vectors, const RhythmVector& sequencer1, const SubsetsPageControls& controls) noexcept;

// First run of the instance: base and playing vector and the picked cell are sequencer 1's; the
// copies of the base flags stay as they were.
void takeFirstRunVectors (MapVectors& vectors, const RhythmVector& sequencer1) noexcept;

// What choosing a view id in subSetsCombo asks for.
struct ViewChoice
{
    int selectView = 0;         // select this id in subSetsCombo (asynchronous); 0 leaves it
    bool thresholdTo70 = false; // Subset_VarianceSlider := 70 (asynchronous)
    bool rebuild = false;       // GenerateSubsetLink_Active := true
    int matrixStructure = 0;    // 1..10: generate that mapped-matrix structure (AutoGenerateMappedMatrix)
};

// Views 1..5 rebuild, view 5 also moves the threshold to 70; "ADD TO SUBSET SEQUENCER" goes to
// view 5 instead; a mapped-matrix structure is generated only with both sets locked, and
// otherwise the list goes back to view 5.
ViewChoice chooseView (int view, bool lockA, bool lockB) noexcept;
} // namespace tarvelin::patterns
