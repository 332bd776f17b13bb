#pragma once

#include "patterns/RhythmVector.h"

#include <array>
#include <optional>

namespace tarvelin::patterns
{
// The subsets page's vector map: for a base vector, every vector the relation tables relate to
// it that passes the page's filters, one cell per E(beats, steps). The editor gathers the
// controls into `SubsetsPageControls`, keeps a `MapVectors` and a `VectorMap` in its per-instance
// state, calls `rebuildVectorMap` where the map is asked for, and paints from the tables
// (VectorMapCells.h says how each cell looks).

// Ids of the view list `subSetsCombo`.
namespace mapView
{
constexpr int komplexStatic = 1;
constexpr int subsetsStatic = 2;
constexpr int komplexProgressive = 3;
constexpr int subsetsProgressive = 4;
constexpr int autoKomplex = 5;          // feeds sets A and B and the K-Matrix
constexpr int addToSubsetSequencer = 6;
constexpr int firstMatrixStructure = 7; // 7..16: the mapped-matrix structures 1..10
constexpr int lastMatrixStructure = 16;
} // namespace mapView

// Views 1, 3 and 5 list Komplex relations; every other view lists subsets.
bool listsKomplexRelations (int view) noexcept;

// The three relation groups the type filters select, in the order of their toggles.
enum RelationGroup { eventIntervals, eventDistribution, hybridDistribution, numRelationGroups };

// Types 0 and 4 distribute events, 1 and 5 are hybrids, 2 and 3 compare intervals.
RelationGroup relationGroupOf (int type) noexcept;

// What the page's controls hold. None of them is bound to a parameter.
struct SubsetsPageControls
{
    int view = mapView::komplexProgressive;                  // subSetsCombo id; 0 when nothing is selected
    int threshold = 80;                                      // Subset_VarianceSlider, whole percent
    std::array<bool, 4> forms { true, true, true, true };    // Subset_P/I/R/RIButton, by form Z
    std::array<bool, numRelationGroups> groups { true, true, true }; // Subset_Interval/Distribution/Hybrid_Button
    bool lockA = false;                                      // KMap_1_Button
    bool lockB = false;                                      // KMap_2_Button

    bool operator== (const SubsetsPageControls& o) const noexcept
    {
        return view == o.view && threshold == o.threshold && forms == o.forms && groups == o.groups
            && lockA == o.lockA && lockB == o.lockB;
    }
    bool operator!= (const SubsetsPageControls& o) const noexcept { return ! (*this == o); }
};

// The slider's value as the threshold the map and the K-Matrix compare with: the nearest whole
// percent (halves away from zero), held to the slider's range 70..100.
int varianceThreshold (double sliderValue) noexcept;

// The vectors of the page.
struct MapVectors
{
    RhythmVector base;                              // Current_Vector_Base_*: whose relations the map shows
    int basePrimaryInvert = 0, basePrimaryReverse = 0; // Current_Vector_Base_I/R_Primary
    RhythmVector playing;                           // Current_Vector_Playing_*: last taken from or put into sequencer 1
    int pickedBeats = 0, pickedSteps = 0;           // Current_Vector_Beats/Steps: the cell picked with the mouse
    RhythmVector setA, setB;                        // Komplex_Set_A_*, Komplex_Set_B_*
    bool setALocked = false, setBLocked = false;    // KMap_A_Selected, KMap_B_Selected
};

// Everything a rebuild reads. Equal inputs give an equal map, so a rebuild with the inputs of the
// last one is skipped.
struct VectorMapInputs
{
    SubsetsPageControls controls;
    RhythmVector base;
    const RelationTables* tables = nullptr;

    bool operator== (const VectorMapInputs& o) const noexcept
    {
        return controls == o.controls && base == o.base && tables == o.tables;
    }
    bool operator!= (const VectorMapInputs& o) const noexcept { return ! (*this == o); }
};

struct VectorMapCounters
{
    int listed = 0;                               // Active_Subsets_Counter
    std::array<int, 4> forms {};                  // current_P/I/R/RI_Total
    std::array<int, numRelationGroups> groups {}; // current_Interval/Distribution/Hybrid_Total

    bool operator== (const VectorMapCounters& o) const noexcept
    {
        return listed == o.listed && forms == o.forms && groups == o.groups;
    }
    bool operator!= (const VectorMapCounters& o) const noexcept { return ! (*this == o); }
};

// The map of one Komplex set: the cells listed while the set was unlocked, kept while it is locked.
struct SetMap
{
    MapGrid<bool> member {};   // KMap_n_Active
    MapGrid<int> variance {};  // KMap_n_Active_Alpha, percent
};

enum KomplexSet { setA, setB };

struct VectorMap
{
    MapGrid<bool> listed {};                  // Subsets_Active: the cell holds a listed vector
    MapGrid<int> variance {};                 // Subsets_Active_Alpha: its relation's variance, percent
    MapGrid<int> form {};                     // Current_Vector_Base_Z_Array: its form; 0 where none is listed
    MapGrid<std::array<bool, 4>> listedForms {}; // Subsets_Active_Z, [beats][steps][form]
    std::array<SetMap, 2> sets {};            // view 5: the maps of sets A and B
    VectorMapCounters counters;
    int textMode = 0;                         // the mode the rebuild writes the texts with: 1 after a non-empty Komplex list

    // Readers for paint and the loads: a cell outside the 33 x 33 grid reads as not listed.
    bool isListed (int beats, int steps) const noexcept;
    int varianceAt (int beats, int steps) const noexcept;  // 0 where nothing is listed
    int formAt (int beats, int steps) const noexcept;      // 0 where nothing is listed
    bool inSet (KomplexSet set, int beats, int steps) const noexcept;
    int setVarianceAt (KomplexSet set, int beats, int steps) const noexcept; // 0 where the set has no member

    // The inputs of the last rebuild; none before the first.
    std::optional<VectorMapInputs> builtFor;
};

// Rebuilds the map for the base vector in `vectors` (AutoGenerateSubsetLinks): walks the base
// vector's Komplex or subset list and lists each vector whose variance under a relation type
// reaches the threshold with that type's group and the vector's form filter on. A vector related
// under several types is listed once, with the variance of the highest accepted type, and counts
// once in every group it was accepted in. Where two forms of one E(beats, steps) are listed, the
// cell keeps the later one. A base vector the tables do not hold, such as one 33 or 34 beats long,
// lists nothing; so does a null `tables`.
//
// In view 5 each unlocked set follows the base vector and gets the listing as its map, and a
// listing clears the lock flag of each unlocked set; a locked set keeps its vector and its map.
//
// Returns false when the inputs are those of the last rebuild: the map already shows them and
// only the set hand-over above is applied again. Afterwards the editor clears
// Load_Base_Vectors_Active, writes the texts with `textMode` and, in view 5, updates the K-Matrix.
bool rebuildVectorMap (VectorMap& map, MapVectors& vectors, const SubsetsPageControls& controls,
                       const RelationTables* tables);
} // namespace tarvelin::patterns
