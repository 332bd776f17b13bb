/*
 * Parses text records into RelationTables and answers lookups on them. Items are separated by '#',
 * and each holds 15 comma-separated unsigned fields. Each (beats, steps, form) vector is packed
 * into one dense index, and every per-vector array and list is addressed by that index. Relation
 * entries are grouped by first vector and type; findEntry binary-searches a group for the partner
 * vector, and the variance getters read the parallel entry arrays at the position found. An
 * unreadable or out-of-range item is skipped rather than ending the parse. A key outside the index
 * space, or empty tables, gives 0 or none from every lookup.
 */
#include "patterns/RelationTable.h"

#include "patterns/RelationTableBuilder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace tarvelin
{
namespace
{
constexpr int fieldsPerRecord = 15;
constexpr std::int32_t highestVariance = 100;

// The index is row-major over beats, steps and form: (beats x (maxSteps + 1) + steps) x numForms +
// form. It is -1 for any component outside its range, and every caller treats -1 as no vector.
int vectorIndex (std::int32_t beats, std::int32_t steps, std::int32_t form)
{
    if (beats < 0 || beats > RelationTables::maxBeats || steps < 0 || steps > RelationTables::maxSteps
        || form < 0 || form >= RelationTables::numForms)
        return -1;
    return (beats * (RelationTables::maxSteps + 1) + steps) * RelationTables::numForms + form;
}

int vectorIndex (const VectorKey& key) { return vectorIndex (key.beats, key.steps, key.form); }

// This inverts vectorIndex. The records store vector indices as 16-bit values, so the index space
// has to fit in 16 bits.
VectorKey keyOf (std::uint16_t index)
{
    const int form = index % RelationTables::numForms;
    const int rest = index / RelationTables::numForms;
    return { rest / (RelationTables::maxSteps + 1), rest % (RelationTables::maxSteps + 1), form };
}

// Reads the item starting at `p` as 15 fields; false when it is not a relation record, with `p`
// left somewhere inside the item. On success `p` stands on the item's end.
bool readFields (const char*& p, const char* end, std::int32_t (&fields)[fieldsPerRecord])
{
    for (int f = 0; f < fieldsPerRecord; ++f)
    {
        // Each field must start with a digit, so a sign, a space or an empty field rejects the
        // item.
        if (p == end || *p < '0' || *p > '9')
            return false;
        std::uint32_t value = 0;
        const auto [next, error] = std::from_chars (p, end, value);
        // The cap keeps each stored field non-negative, which is why takeRecord checks only the
        // upper bound of the type and the variances.
        if (error != std::errc() || value > static_cast<std::uint32_t> (std::numeric_limits<std::int32_t>::max()))
            return false;
        fields[f] = static_cast<std::int32_t> (value);
        p = next;
        if (f + 1 < fieldsPerRecord)
        {
            if (p == end || *p != ',')
                return false;
            ++p;
        }
    }
    // After the 15th field, the item must end at a '#' or the end of the text; any other trailing
    // character rejects it.
    return p == end || *p == '#';
}

// A record the tables can hold: vectors inside the index space, a known relation type, list
// positions inside the lists and variances that are percentages.
bool takeRecord (const std::int32_t (&f)[fieldsPerRecord], RelationRecord& record)
{
    // Fields 0-2 and 3-5 are the two vectors, 6 and 7 are 1-based list positions, 8 is the subset
    // flag (set only by the value 1), 10 and 11 are variances, and 12 is the relation type.
    const int a = vectorIndex (f[0], f[1], f[2]);
    const int b = vectorIndex (f[3], f[4], f[5]);
    if (a < 0 || b < 0 || f[12] >= RelationTables::numTypes)
        return false;
    if (f[6] < 1 || f[6] > RelationTables::subsetListCapacity || f[7] < 1 || f[7] > RelationTables::komplexListCapacity)
        return false;
    if (f[10] > highestVariance || f[11] > highestVariance)
        return false;
    record.a = static_cast<std::uint16_t> (a);
    record.b = static_cast<std::uint16_t> (b);
    record.subsetPosition = static_cast<std::uint16_t> (f[6]);
    record.recordPosition = static_cast<std::uint16_t> (f[7]);
    record.type = static_cast<std::uint8_t> (f[12]);
    record.subset = f[8] == 1;
    record.subsetVariance = static_cast<std::uint8_t> (f[10]);
    record.komplexVariance = static_cast<std::uint8_t> (f[11]);
    return true;
}

template <typename T>
std::size_t bytesOf (const std::vector<T>& v) { return v.capacity() * sizeof (T); }

// Each vector's list is a slice of one flat array: it starts at begin[a] and holds length[a]
// slots. Position is 1-based, and a slot holding 0xffff reads as no vector.
std::optional<VectorKey> listEntry (const std::vector<std::uint32_t>& begin, const std::vector<std::uint16_t>& length,
                                    const std::vector<std::uint16_t>& list, int a, int position)
{
    if (a < 0 || begin.empty() || position < 1 || position > length[static_cast<std::size_t> (a)])
        return std::nullopt;
    const auto b = list[begin[static_cast<std::size_t> (a)] + static_cast<std::uint32_t> (position) - 1u];
    if (b == 0xffff)
        return std::nullopt;
    return keyOf (b);
}
} // namespace

std::string VectorKey::text() const
{
    return std::to_string (beats) + "," + std::to_string (steps) + "," + std::to_string (form);
}

RelationTables parseRelationTable (std::string_view text)
{
    // A record takes at least 30 characters, so this is room for every record of the text.
    RelationTableBuilder builder (text.size() / 30 + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    std::int32_t fields[fieldsPerRecord];
    while (p < end)
    {
        RelationRecord record;
        // When an item fails partway, p is left inside it, so the step below skips ahead to its
        // '#'.
        if (readFields (p, end, fields) && takeRecord (fields, record))
            builder.add (record);
        // On after this item's "#", from wherever the reading stopped.
        if (p < end && *p != '#')
        {
            const auto* hash = static_cast<const char*> (std::memchr (p, '#', static_cast<std::size_t> (end - p)));
            p = hash == nullptr ? end : hash;
        }
        // This steps over the '#'. When no '#' remains, p was set to the end and the loop stops.
        ++p;
    }
    return builder.finish();
}

// Group a x numTypes + type holds its partner indices in entryB[groupBegin .. groupEnd).
// lower_bound needs them in ascending order within the group. The returned offset indexes every
// parallel entry array.
std::ptrdiff_t RelationTables::findEntry (int a, int b, int type) const
{
    if (a < 0 || b < 0 || type < 0 || type >= numTypes || groupBegin.empty())
        return -1;
    const auto group = static_cast<std::size_t> (a) * numTypes + static_cast<std::size_t> (type);
    const auto first = entryB.begin() + groupBegin[group];
    const auto last = entryB.begin() + groupEnd[group];
    const auto found = std::lower_bound (first, last, static_cast<std::uint16_t> (b));
    return found != last && *found == b ? found - entryB.begin() : -1;
}

int RelationTables::SubsetMembers (const VectorKey& a) const
{
    const int i = vectorIndex (a);
    // An unknown vector and a vector with no members both give 0.
    return i < 0 || subsetMembers.empty() ? 0 : subsetMembers[static_cast<std::size_t> (i)];
}

int RelationTables::KomplexMembers (const VectorKey& a) const
{
    const int i = vectorIndex (a);
    return i < 0 || komplexMembers.empty() ? 0 : komplexMembers[static_cast<std::size_t> (i)];
}

std::optional<VectorKey> RelationTables::SubsetIndexList (const VectorKey& a, int position) const
{
    return listEntry (subsetListBegin, subsetListLength, subsetList, vectorIndex (a), position);
}

std::optional<VectorKey> RelationTables::KomplexIndexList (const VectorKey& a, int position) const
{
    return listEntry (komplexListBegin, komplexListLength, komplexList, vectorIndex (a), position);
}

int RelationTables::SubsetVarianceIndex (const VectorKey& a, const VectorKey& b, int type) const
{
    const auto e = findEntry (vectorIndex (a), vectorIndex (b), type);
    return e < 0 ? 0 : entrySubsetVariance[static_cast<std::size_t> (e)];
}

int RelationTables::KomplexVarianceIndex (const VectorKey& a, const VectorKey& b, int type) const
{
    const auto e = findEntry (vectorIndex (a), vectorIndex (b), type);
    return e < 0 ? 0 : entryKomplexVariance[static_cast<std::size_t> (e)];
}

int RelationTables::KomplexVarianceIndex_2 (const VectorKey& a, const VectorKey& b) const
{
    // Takes the highest stored value over every relation type the pair has; the result is 0 when
    // the pair has no entry of any type.
    int highest = 0;
    for (int type = 0; type < numTypes; ++type)
        if (const auto e = findEntry (vectorIndex (a), vectorIndex (b), type); e >= 0)
            highest = std::max (highest, static_cast<int> (entryKomplexHighest[static_cast<std::size_t> (e)]));
    return highest;
}

int RelationTables::KomplexVectors (const VectorKey& a, const VectorKey& b) const
{
    // Returns 1 as soon as the pair has an entry of any type.
    for (int type = 0; type < numTypes; ++type)
        if (findEntry (vectorIndex (a), vectorIndex (b), type) >= 0)
            return 1;
    return 0;
}

std::size_t RelationTables::bytesHeld() const
{
    // Capacity, not size, is counted, so reserved but unused room is included; sizeof covers the
    // vector headers themselves.
    return sizeof (*this) + bytesOf (subsetMembers) + bytesOf (komplexMembers) + bytesOf (subsetListBegin)
         + bytesOf (komplexListBegin) + bytesOf (subsetListLength) + bytesOf (komplexListLength)
         + bytesOf (subsetList) + bytesOf (komplexList) + bytesOf (groupBegin) + bytesOf (groupEnd)
         + bytesOf (entryB) + bytesOf (entrySubsetVariance) + bytesOf (entryKomplexVariance)
         + bytesOf (entryKomplexHighest);
}
} // namespace tarvelin
