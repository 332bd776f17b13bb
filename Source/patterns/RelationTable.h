#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin
{
// A rhythm vector as the relation table names it: E(beats, steps) in form Z = I + 2R
// (0 prime, 1 inverse, 2 retrograde, 3 retrograde inversion).
struct VectorKey
{
    int beats = 0;
    int steps = 0;
    int form = 0;

    // "beats,steps,form", the key text of the member lists.
    std::string text() const;

    bool operator== (const VectorKey& other) const
    {
        return beats == other.beats && steps == other.steps && form == other.form;
    }
    bool operator!= (const VectorKey& other) const { return ! (*this == other); }
};

// The relation tables that the subsets page reads, parsed once from the relation table text and
// never changed after. Vectors are addressed [beats 0..32][steps 0..32][form 0..3]; anything
// outside that space, and any pair or position the text does not fill, reads 0 or no key.
//
// Storage is compact: per vector, its member lists and its records sorted by relation type and
// B; a pair lookup is a binary search within one vector's records of one type. Nothing in it
// refers to the text, which may go away after the parse.
struct RelationTables
{
    static constexpr int maxBeats = 32;
    static constexpr int maxSteps = 32;
    static constexpr int numForms = 4;
    static constexpr int numTypes = 6;
    static constexpr int numVectors = (maxBeats + 1) * (maxSteps + 1) * numForms;

    // List capacities: subset positions run 1..1597, record positions 1..1757.
    static constexpr int subsetListCapacity = 1597;
    static constexpr int komplexListCapacity = 1757;

    // Number of subset records of A (field 6 of A's last record) and of all records of A
    // (field 7 of its last record).
    int SubsetMembers (const VectorKey& a) const;
    int KomplexMembers (const VectorKey& a) const;

    // The key of B at a 1-based position of A's subset list (the subset record carrying that
    // subset position) or of A's Komplex list (the record at that place in A's block).
    std::optional<VectorKey> SubsetIndexList (const VectorKey& a, int position) const;
    std::optional<VectorKey> KomplexIndexList (const VectorKey& a, int position) const;

    // Subset and Komplex variance in percent of the record (A, B, type), type 0..5.
    int SubsetVarianceIndex (const VectorKey& a, const VectorKey& b, int type) const;
    int KomplexVarianceIndex (const VectorKey& a, const VectorKey& b, int type) const;

    // The largest Komplex variance of A and B over all their records.
    int KomplexVarianceIndex_2 (const VectorKey& a, const VectorKey& b) const;

    // 1 where any record relates A to B, whatever its flags.
    int KomplexVectors (const VectorKey& a, const VectorKey& b) const;

    // Relation records that the parse took from the text.
    std::size_t recordCount() const { return records; }

    // Bytes held by the tables.
    std::size_t bytesHeld() const;

private:
    friend class RelationTableBuilder;

    static constexpr std::uint16_t noVector = 0xffff;

    std::ptrdiff_t findEntry (int a, int b, int type) const;

    std::size_t records = 0;
    std::vector<std::int32_t> subsetMembers, komplexMembers;      // per vector index
    std::vector<std::uint32_t> subsetListBegin, komplexListBegin; // per vector index
    std::vector<std::uint16_t> subsetListLength, komplexListLength;
    std::vector<std::uint16_t> subsetList, komplexList;           // B's vector index, or noVector
    std::vector<std::uint32_t> groupBegin, groupEnd;              // entries of one (A, type)
    std::vector<std::uint16_t> entryB;                            // ascending within one (A, type)
    std::vector<std::uint8_t> entrySubsetVariance, entryKomplexVariance;
    std::vector<std::uint8_t> entryKomplexHighest;                // highest Komplex variance seen
};

// One pass over the text. Items end at "#"; an item of exactly 15 comma-separated decimal
// integers is a relation record, anything else (the closing text items, the empty piece after
// the last "#", a malformed item) is skipped. A record naming a vector outside the index space,
// a relation type outside 0..5, a list position outside its list's capacity or a variance above
// 100 % is skipped as well, so no position can reach past a list. Where records repeat a
// position or a (A, B, type), the later one wins, as it would written into dense tables in text
// order.
RelationTables parseRelationTable (std::string_view text);
} // namespace tarvelin
