/*
 * Builds the compact RelationTables from a stream of checked records. Each record lands in the
 * open vector's block at the end of the flat arrays. Once a vector's records turn up again after
 * its block was closed, records go instead into per-vector map state, which finish flattens back
 * into the same layout. closeBlock sorts and merges a block's entries into (type, B) order and
 * sets its six group ranges, which the tables' pair lookup searches. add may be called any number
 * of times, then finish, which moves the tables out of the builder.
 */
#include "patterns/RelationTableBuilder.h"

#include <algorithm>
#include <numeric>

namespace tarvelin
{
namespace
{
// 4356 vectors (33 × 33 × 4) and 26136 (A, type) groups, six per vector.
constexpr auto vectorCount = static_cast<std::size_t> (RelationTables::numVectors);
constexpr auto groupCount = vectorCount * RelationTables::numTypes;

// Group index of (A, type): A = 10, type 2 gives 62.
std::size_t groupOf (std::size_t a, std::size_t type) { return a * RelationTables::numTypes + type; }

// Writes B at a 1-based position of a list that sits at the end of the flat array.
void writeAtEnd (std::vector<std::uint16_t>& list, std::uint32_t begin, std::uint16_t& length,
                 std::uint16_t position, std::uint16_t b, std::uint16_t empty)
{
    // Only for the open block, whose list is the last one in the flat array, so growing the array
    // grows only this list; begin is where it starts and length its current 1-based size.
    if (position == length + 1u)
    {
        list.push_back (b);   // the usual case: the next record of the block
        length = position;
        return;
    }
    // A position past the end pads the gap with the empty marker: with length 2 and position 5,
    // places 3 and 4 get empty and B goes at 5.
    if (position > length)
    {
        list.resize (begin + position, empty);
        length = position;
    }
    // A position at or below length overwrites, so a repeated position keeps the later B.
    list[begin + position - 1u] = b;
}

// The same rule for a list that owns its vector: positions beyond its size pad with the empty
// marker, earlier positions are overwritten.
void writeAt (std::vector<std::uint16_t>& list, std::uint16_t position, std::uint16_t b, std::uint16_t empty)
{
    if (position > list.size())
        list.resize (position, empty);
    list[position - 1u] = b;
}
} // namespace

// Per-vector and per-group arrays cover the whole index space up front, all zero, so an unfiled
// vector reads empty lists and empty groups; the flat arrays are only reserved, since they may
// still grow past expectedRecords.
RelationTableBuilder::RelationTableBuilder (std::size_t expectedRecords)
    : filed (vectorCount, false)
{
    t.subsetMembers.assign (vectorCount, 0);
    t.komplexMembers.assign (vectorCount, 0);
    t.subsetListBegin.assign (vectorCount, 0);
    t.komplexListBegin.assign (vectorCount, 0);
    t.subsetListLength.assign (vectorCount, 0);
    t.komplexListLength.assign (vectorCount, 0);
    t.groupBegin.assign (groupCount, 0);
    t.groupEnd.assign (groupCount, 0);
    t.subsetList.reserve (expectedRecords);
    t.komplexList.reserve (expectedRecords);
    t.entryB.reserve (expectedRecords);
    t.entrySubsetVariance.reserve (expectedRecords);
    t.entryKomplexVariance.reserve (expectedRecords);
    t.entryKomplexHighest.reserve (expectedRecords);
}

void RelationTableBuilder::add (const RelationRecord& r)
{
    // Every call counts, including repeats that overwrite earlier records.
    ++t.records;
    // In block mode a change of vector closes the current block; a vector already filed means its
    // records do not stand together, so everything moves to per-vector state and this record is
    // filed there. Once states exist this branch never runs again.
    if (states.empty() && r.a != open)
    {
        closeBlock();
        if (filed[r.a])
            switchToVectorStates();
        else
            openBlock (r.a);
    }

    if (! states.empty())
    {
        // Per-vector mode: counts take this record's positions, lists are written by position, and
        // a repeated (type, B) keeps the later variances while highest keeps the larger Komplex
        // variance.
        auto& state = states[r.a];
        state.subsetMembers = r.subsetPosition;
        state.komplexMembers = r.recordPosition;
        if (r.subset)
            writeAt (state.subsetList, r.subsetPosition, r.b, RelationTables::noVector);
        writeAt (state.komplexList, r.recordPosition, r.b, RelationTables::noVector);
        const auto [entry, added] = state.entries.try_emplace ({ r.type, r.b });
        auto& v = entry->second;
        v.highest = added ? r.komplexVariance : std::max (v.highest, r.komplexVariance);
        v.subset = r.subsetVariance;
        v.komplex = r.komplexVariance;
        return;
    }

    // Counts are set from every record, subset or not, so the block's last record decides them.
    t.subsetMembers[r.a] = r.subsetPosition;
    t.komplexMembers[r.a] = r.recordPosition;
    if (r.subset)
        writeAtEnd (t.subsetList, t.subsetListBegin[r.a], t.subsetListLength[r.a], r.subsetPosition, r.b, RelationTables::noVector);
    writeAtEnd (t.komplexList, t.komplexListBegin[r.a], t.komplexListLength[r.a], r.recordPosition, r.b, RelationTables::noVector);

    // openInOrder stays true only while each entry is strictly after the previous one in (type,
    // B); one equal or smaller pair makes closeBlock sort and merge the block.
    if (! openTypes.empty())
    {
        const auto lastType = openTypes.back();
        const auto lastB = t.entryB.back();
        openInOrder = openInOrder && (r.type > lastType || (r.type == lastType && r.b > lastB));
    }
    openTypes.push_back (r.type);
    t.entryB.push_back (r.b);
    t.entrySubsetVariance.push_back (r.subsetVariance);
    t.entryKomplexVariance.push_back (r.komplexVariance);
    // Highest starts at this record's own Komplex variance; merging in closeBlock raises it.
    t.entryKomplexHighest.push_back (r.komplexVariance);
}

// A new block's lists and entries start at the current ends of the flat arrays; only the type-0
// group begin is set here, as closeBlock reads it as the block start and fills the other group
// bounds.
void RelationTableBuilder::openBlock (std::uint16_t a)
{
    open = a;
    openTypes.clear();
    openInOrder = true;
    t.subsetListBegin[a] = static_cast<std::uint32_t> (t.subsetList.size());
    t.komplexListBegin[a] = static_cast<std::uint32_t> (t.komplexList.size());
    t.groupBegin[groupOf (a, 0)] = static_cast<std::uint32_t> (t.entryB.size());
}

void RelationTableBuilder::closeBlock()
{
    // Nothing is open before the first record or after a close.
    if (open < 0)
        return;
    const auto a = static_cast<std::size_t> (open);
    const auto begin = t.groupBegin[groupOf (a, 0)];
    const auto count = openTypes.size();

    // Put the block's entries in (type, B) order, one per pair; a later record of a repeated
    // (type, B) holds the variances, the highest Komplex variance is kept.
    if (! openInOrder)
    {
        std::vector<std::uint32_t> order (count);
        std::iota (order.begin(), order.end(), 0u);
        // stable_sort keeps records with the same (type, B) in text order, so the merge lets the
        // last overwrite: (1,5), (0,7), (1,5) becomes (0,7) and one (1,5) with the third record's
        // variances and the larger highest of the two.
        std::stable_sort (order.begin(), order.end(), [&] (auto x, auto y)
        {
            return std::make_pair (openTypes[x], t.entryB[begin + x]) < std::make_pair (openTypes[y], t.entryB[begin + y]);
        });
        struct Entry { std::uint8_t type; std::uint16_t b; std::uint8_t subset, komplex, highest; };
        std::vector<Entry> merged;
        for (const auto i : order)
        {
            const Entry e { openTypes[i], t.entryB[begin + i], t.entrySubsetVariance[begin + i],
                            t.entryKomplexVariance[begin + i], t.entryKomplexHighest[begin + i] };
            if (! merged.empty() && merged.back().type == e.type && merged.back().b == e.b)
                merged.back() = { e.type, e.b, e.subset, e.komplex, std::max (merged.back().highest, e.highest) };
            else
                merged.push_back (e);
        }
        // Merging can only shrink the block, and the arrays are cut back to its new end, which
        // touches no other vector because the block is the last thing in them.
        const auto end = begin + merged.size();
        for (std::size_t k = 0; k < merged.size(); ++k)
        {
            openTypes[k] = merged[k].type;
            t.entryB[begin + k] = merged[k].b;
            t.entrySubsetVariance[begin + k] = merged[k].subset;
            t.entryKomplexVariance[begin + k] = merged[k].komplex;
            t.entryKomplexHighest[begin + k] = merged[k].highest;
        }
        openTypes.resize (merged.size());
        for (auto* v : { &t.entrySubsetVariance, &t.entryKomplexVariance, &t.entryKomplexHighest })
            v->resize (end);
        t.entryB.resize (end);
    }

    // openTypes is now in type order, so one walk gives each type a consecutive range, empty where
    // a type has no entries: types 0, 1, 1 at begin 40 give type 0 40..41, type 1 41..43, types 2
    // to 5 43..43.
    auto position = begin;
    std::size_t k = 0;
    for (std::size_t type = 0; type < RelationTables::numTypes; ++type)
    {
        t.groupBegin[groupOf (a, type)] = position;
        for (; k < openTypes.size() && openTypes[k] == type; ++k)
            ++position;
        t.groupEnd[groupOf (a, type)] = position;
    }
    // Marks A so that a later record of A switches the builder to per-vector state.
    filed[a] = true;
    open = -1;
}

void RelationTableBuilder::switchToVectorStates()
{
    // Vectors never filed keep a default state: zero counts, empty lists, no entries. The open
    // block has already been closed by add, so every filed vector's slice is complete.
    states.resize (vectorCount);
    for (std::size_t a = 0; a < vectorCount; ++a)
    {
        if (! filed[a])
            continue;
        auto& state = states[a];
        state.subsetMembers = t.subsetMembers[a];
        state.komplexMembers = t.komplexMembers[a];
        const auto subsetBegin = t.subsetList.begin() + t.subsetListBegin[a];
        const auto komplexBegin = t.komplexList.begin() + t.komplexListBegin[a];
        state.subsetList.assign (subsetBegin, subsetBegin + t.subsetListLength[a]);
        state.komplexList.assign (komplexBegin, komplexBegin + t.komplexListLength[a]);
        for (std::size_t type = 0; type < RelationTables::numTypes; ++type)
            for (auto e = t.groupBegin[groupOf (a, type)]; e < t.groupEnd[groupOf (a, type)]; ++e)
                state.entries[{ static_cast<std::uint8_t> (type), t.entryB[e] }] =
                    { t.entrySubsetVariance[e], t.entryKomplexVariance[e], t.entryKomplexHighest[e] };
    }
}

void RelationTableBuilder::flattenVectorStates()
{
    // Rebuilds every flat array from scratch in vector index order; all per-vector counts, list
    // bounds and group bounds are overwritten.
    t.subsetList.clear();
    t.komplexList.clear();
    t.entryB.clear();
    t.entrySubsetVariance.clear();
    t.entryKomplexVariance.clear();
    t.entryKomplexHighest.clear();
    for (std::size_t a = 0; a < vectorCount; ++a)
    {
        const auto& state = states[a];
        t.subsetMembers[a] = state.subsetMembers;
        t.komplexMembers[a] = state.komplexMembers;
        t.subsetListBegin[a] = static_cast<std::uint32_t> (t.subsetList.size());
        t.komplexListBegin[a] = static_cast<std::uint32_t> (t.komplexList.size());
        t.subsetListLength[a] = static_cast<std::uint16_t> (state.subsetList.size());
        t.komplexListLength[a] = static_cast<std::uint16_t> (state.komplexList.size());
        t.subsetList.insert (t.subsetList.end(), state.subsetList.begin(), state.subsetList.end());
        t.komplexList.insert (t.komplexList.end(), state.komplexList.begin(), state.komplexList.end());

        // The map iterates in (type, B) order, so each type's entries come out contiguous with B
        // ascending, as the pair lookup's binary search needs.
        auto entry = state.entries.begin();
        for (std::size_t type = 0; type < RelationTables::numTypes; ++type)
        {
            t.groupBegin[groupOf (a, type)] = static_cast<std::uint32_t> (t.entryB.size());
            for (; entry != state.entries.end() && entry->first.first == type; ++entry)
            {
                t.entryB.push_back (entry->first.second);
                t.entrySubsetVariance.push_back (entry->second.subset);
                t.entryKomplexVariance.push_back (entry->second.komplex);
                t.entryKomplexHighest.push_back (entry->second.highest);
            }
            t.groupEnd[groupOf (a, type)] = static_cast<std::uint32_t> (t.entryB.size());
        }
    }
    // Frees the working state once everything is back in the flat arrays.
    states.clear();
}

RelationTables RelationTableBuilder::finish()
{
    // In block mode the last block is still open and must be closed; in per-vector mode the flat
    // arrays are rebuilt from the states.
    if (states.empty())
        closeBlock();
    else
        flattenVectorStates();
    return std::move (t);
}
} // namespace tarvelin
