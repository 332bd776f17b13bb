/*
 * Builds the subsets page's vector map from the relation tables and hands the result to sets A and
 * B. `rebuildVectorMap` compares the current controls, base vector and tables pointer with
 * `builtFor`, and runs `walkList` only when they differ; `walkList` clears the grids and counters
 * and refills them from the base vector's Komplex or subset list. The set hand-over runs on every
 * call, whether or not the map was rebuilt. The `VectorMap` readers go through `readCell`, so any
 * cell outside the grid reads as the given default.
 */
#include "patterns/VectorMap.h"

#include <cmath>

namespace tarvelin::patterns
{
namespace
{
constexpr int lowestThreshold = 70;
constexpr int highestThreshold = 100;

template <typename T>
T readCell (const MapGrid<T>& grid, int beats, int steps, T none) noexcept
{
    // The bounds check means callers may pass any beats and steps; outside the grid the caller's
    // `none` comes back instead of an out-of-range index.
    return insideMapGrid (beats, steps) ? grid[static_cast<std::size_t> (beats)][static_cast<std::size_t> (steps)] : none;
}

template <typename T>
T& cellOf (MapGrid<T>& grid, int beats, int steps) noexcept
{
    // Unlike `readCell` there is no bounds check, so callers must test `insideMapGrid` first, as
    // `walkList` does before every write.
    return grid[static_cast<std::size_t> (beats)][static_cast<std::size_t> (steps)];
}

// One of the two families of relations the views list.
struct Family
{
    // A reference, so a `Family` must not outlive the tables; `walkList` keeps it only for one
    // walk.
    const RelationTables& tables;
    bool komplex;

    int count (const VectorKey& a) const { return komplex ? tables.KomplexMembers (a) : tables.SubsetMembers (a); }

    std::optional<VectorKey> at (const VectorKey& a, int position) const
    {
        return komplex ? tables.KomplexIndexList (a, position) : tables.SubsetIndexList (a, position);
    }

    int variance (const VectorKey& a, const VectorKey& b, int type) const
    {
        return komplex ? tables.KomplexVarianceIndex (a, b, type) : tables.SubsetVarianceIndex (a, b, type);
    }
};

// Sets A and B follow the base vector in view 5 while their toggles are off.
void handOverToSets (MapVectors& vectors, const SubsetsPageControls& controls, bool somethingListed)
{
    // Outside view 5 the sets are untouched. An unlocked set's vector follows the base even when
    // nothing is listed, but its lock flag is cleared only after a non-empty listing.
    if (controls.view != mapView::autoKomplex)
        return;
    if (! controls.lockA)
    {
        vectors.setA = vectors.base;
        if (somethingListed)
            vectors.setALocked = false;
    }
    if (! controls.lockB)
    {
        vectors.setB = vectors.base;
        if (somethingListed)
            vectors.setBLocked = false;
    }
}

void walkList (VectorMap& map, const SubsetsPageControls& controls, const RhythmVector& base, const RelationTables* tables)
{
    const bool setView = controls.view == mapView::autoKomplex;
    // Only unlocked sets in view 5 are cleared and refilled, so a locked set keeps the map from
    // its last unlocked rebuild.
    const bool fillSet[2] { setView && ! controls.lockA, setView && ! controls.lockB };

    map.listed = {};
    map.form = {};
    map.listedForms = {};
    for (int s = 0; s < 2; ++s)
        if (fillSet[s])
            map.sets[static_cast<std::size_t> (s)] = {};
    map.counters = {};
    map.textMode = 0;
    // With null tables the map stays cleared: no cells listed, every counter 0 and `textMode` 0.
    if (tables == nullptr)
        return;

    const Family family { *tables, listsKomplexRelations (controls.view) };
    const auto a = base.key();
    const int n = family.count (a);
    // List positions run from 1 to n; a position with no key is skipped.
    for (int k = 1; k <= n; ++k)
    {
        const auto key = family.at (a, k);
        if (! key.has_value())
            continue;
        const int b = key->beats, s = key->steps, z = key->form;
        // Keys outside the 33 x 33 grid or with a form outside 0..3 are dropped before any write.
        if (! insideMapGrid (b, s) || z < 0 || z > 3)
            continue;
        auto& listedForm = cellOf (map.listedForms, b, s)[static_cast<std::size_t> (z)];
        if (listedForm)
            continue; // B has several relations with A and stands in the list once per relation

        std::array<bool, numRelationGroups> accepted {};
        int best = -1;
        // Every passing type marks its group, and `best` ends as the highest passing type index.
        // For example, if types 0 and 2 pass with all groups on, the distribution and interval
        // groups are marked and best = 2.
        for (int type = 0; type < RelationTables::numTypes; ++type)
        {
            const auto group = relationGroupOf (type);
            if (family.variance (a, *key, type) >= controls.threshold && controls.groups[group])
            {
                accepted[group] = true;
                best = type;
            }
        }
        // The form filter is checked only after the type loop. A rejected key leaves `listedForm`
        // false, so a repeat entry of it is judged again and rejected again.
        if (best < 0 || ! controls.forms[static_cast<std::size_t> (z)])
            continue;

        const int variance = family.variance (a, *key, best);
        ++map.counters.forms[static_cast<std::size_t> (z)];
        cellOf (map.form, b, s) = z;
        for (int set = 0; set < 2; ++set)
        {
            if (! fillSet[set])
                continue;
            auto& setMap = map.sets[static_cast<std::size_t> (set)];
            cellOf (setMap.member, b, s) = true;
            cellOf (setMap.variance, b, s) = variance;
        }
        listedForm = true;
        ++map.counters.listed;
        cellOf (map.listed, b, s) = true;
        cellOf (map.variance, b, s) = variance;
        for (int group = 0; group < numRelationGroups; ++group)
            if (accepted[static_cast<std::size_t> (group)])
                ++map.counters.groups[static_cast<std::size_t> (group)];
    }
    // Depends on n, not on how many keys passed: a Komplex list with entries gives 1 even when the
    // filters listed nothing.
    map.textMode = family.komplex && n >= 1 ? 1 : 0;
}
} // namespace

bool listsKomplexRelations (int view) noexcept
{
    return view == mapView::komplexStatic || view == mapView::komplexProgressive || view == mapView::autoKomplex;
}

RelationGroup relationGroupOf (int type) noexcept
{
    switch (type)
    {
        case 0: case 4: return eventDistribution;
        case 1: case 5: return hybridDistribution;
        default: return eventIntervals;
    }
}

int varianceThreshold (double sliderValue) noexcept
{
    // Written as a negated `>=` so that NaN also yields 70. Example: 84.5 gives floor(85.0) = 85,
    // and 84.49 gives 84.
    if (! (sliderValue >= lowestThreshold))
        return lowestThreshold;
    if (sliderValue >= highestThreshold)
        return highestThreshold;
    return static_cast<int> (std::floor (sliderValue + 0.5));
}

bool VectorMap::isListed (int beats, int steps) const noexcept { return readCell (listed, beats, steps, false); }

int VectorMap::varianceAt (int beats, int steps) const noexcept
{
    // `walkList` never clears the variance grid, so cells no longer listed keep values from
    // earlier rebuilds; this guard hides them.
    return isListed (beats, steps) ? readCell (variance, beats, steps, 0) : 0;
}

int VectorMap::formAt (int beats, int steps) const noexcept { return readCell (form, beats, steps, 0); }

bool VectorMap::inSet (KomplexSet set, int beats, int steps) const noexcept
{
    // `setA` selects slot 0 and any other value selects slot 1.
    return readCell (sets[set == setA ? 0u : 1u].member, beats, steps, false);
}

int VectorMap::setVarianceAt (KomplexSet set, int beats, int steps) const noexcept
{
    return inSet (set, beats, steps) ? readCell (sets[set == setA ? 0u : 1u].variance, beats, steps, 0) : 0;
}

bool rebuildVectorMap (VectorMap& map, MapVectors& vectors, const SubsetsPageControls& controls, const RelationTables* tables)
{
    const VectorMapInputs inputs { controls, vectors.base, tables };
    // `builtFor` is empty until the first rebuild, so the first call always walks. The tables are
    // compared by pointer, so changed contents at the same address do not trigger a walk.
    const bool changed = ! map.builtFor.has_value() || *map.builtFor != inputs;
    if (changed)
    {
        walkList (map, controls, vectors.base, tables);
        map.builtFor = inputs;
    }
    // Runs even when the walk was skipped, using the listed count of the map as it now stands.
    handOverToSets (vectors, controls, map.counters.listed > 0);
    return changed;
}
} // namespace tarvelin::patterns
