// Facts of our built-in relation table: its exact counts, its longest lists, pairs under several
// relation types, and relations worked out by hand from the rule that generates it.

#include "RelationTextCheck.h"
#include "BuiltInTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

using tarvelin::VectorKey;
namespace field = relationcheck::field;

namespace
{
struct Counts
{
    long subsetOnly = 0, komplexOnly = 0, both = 0;
    bool operator== (const Counts& o) const { return subsetOnly == o.subsetOnly && komplexOnly == o.komplexOnly && both == o.both; }
};

std::ostream& operator<< (std::ostream& out, const Counts& c)
{
    return out << "{ " << c.subsetOnly << ", " << c.komplexOnly << ", " << c.both << " }";
}

using Vector = std::tuple<long long, long long, long long>;

Vector aOf (const relationcheck::Fields& f) { return { f[field::aBeats], f[field::aSteps], f[field::aForm] }; }
Vector bOf (const relationcheck::Fields& f) { return { f[field::bBeats], f[field::bSteps], f[field::bForm] }; }
} // namespace

TEST (RelationTableCounts, WholeTextHoldsTheseRecordsBlocksAndVectors)
{
    const auto text = tarvelin::builtInRelationText();
    const auto records = relationcheck::records (text);
    EXPECT_EQ (text.size(), 34639807u);
    EXPECT_EQ (relationcheck::items (text).size(), 870545u);   // the records and six closing items
    EXPECT_EQ (records.size(), 870539u);
    EXPECT_EQ (builtInTables().recordCount(), 870539u);          // the closing items add nothing

    std::set<Vector> blocks, bs;
    std::map<long long, Counts> byType;
    std::map<std::pair<Vector, Vector>, int> recordsPerPair;
    for (const auto& f : records)
    {
        blocks.insert (aOf (f));
        bs.insert (bOf (f));
        auto& c = byType[f[field::type]];
        (f[field::subsetFlag] && f[field::komplexFlag] ? c.both : f[field::subsetFlag] ? c.subsetOnly : c.komplexOnly) += 1;
        ++recordsPerPair[{ aOf (f), bOf (f) }];
    }
    EXPECT_EQ (blocks.size(), 1516u);
    EXPECT_EQ (bs.size(), 1516u);

    const std::map<long long, Counts> expected {
        { 0, { 39618, 54978, 84454 } },
        { 1, { 1999, 39673, 37674 } },
        { 2, { 0, 0, 22152 } },
        { 4, { 94351, 133709, 166856 } },
        { 5, { 8197, 98646, 88232 } },
    };
    EXPECT_EQ (byType, expected);

    std::map<int, long> pairsByRecords;
    for (const auto& [pair, n] : recordsPerPair)
        ++pairsByRecords[n];
    EXPECT_EQ (pairsByRecords, (std::map<int, long> { { 1, 339421 }, { 2, 149273 }, { 3, 41788 }, { 4, 26802 } }));
}

TEST (RelationTableCounts, LongestListsReachTheirLastPosition)
{
    long long mostSubsets = 0, mostRecords = 0;
    for (const auto& f : relationcheck::records (tarvelin::builtInRelationText()))
    {
        mostSubsets = std::max (mostSubsets, f[field::subsetPosition]);
        mostRecords = std::max (mostRecords, f[field::recordPosition]);
    }
    EXPECT_EQ (mostSubsets, 1364);
    EXPECT_EQ (mostRecords, 1423);

    // E(32,3) prime has the most subsets, E(28,3) prime the most records; every position of
    // their lists is filled, the last with the B of the block's last record.
    const auto& tables = builtInTables();
    const VectorKey subsetsMost { 32, 3, 0 }, recordsMost { 28, 3, 0 };
    EXPECT_EQ (tables.SubsetMembers (subsetsMost), 1364);
    EXPECT_EQ (tables.KomplexMembers (recordsMost), 1423);
    for (int k = 1; k <= 1364; ++k)
        ASSERT_TRUE (tables.SubsetIndexList (subsetsMost, k).has_value()) << k;
    for (int k = 1; k <= 1423; ++k)
        ASSERT_TRUE (tables.KomplexIndexList (recordsMost, k).has_value()) << k;
    EXPECT_EQ (tables.SubsetIndexList (subsetsMost, 1364), (VectorKey { 31, 29, 3 }));
    EXPECT_EQ (tables.KomplexIndexList (recordsMost, 1423), (VectorKey { 32, 30, 3 }));
    EXPECT_EQ (tables.SubsetIndexList (subsetsMost, 1365), std::nullopt);
    EXPECT_EQ (tables.KomplexIndexList (recordsMost, 1424), std::nullopt);
}

TEST (RelationTableCounts, PairUnderSeveralTypesHasOneRecordPerType)
{
    const auto& tables = builtInTables();

    // E(7,5) prime and E(16,7) prime: four records, one per reading, each at its own place.
    const VectorKey a { 7, 5, 0 }, b { 16, 7, 0 };
    struct Place { int type, recordPosition; };
    for (const auto& p : { Place { 0, 20 }, Place { 1, 90 }, Place { 4, 185 }, Place { 5, 372 } })
    {
        EXPECT_EQ (tables.KomplexIndexList (a, p.recordPosition), b) << "type " << p.type;
        EXPECT_EQ (tables.KomplexVarianceIndex (a, b, p.type), 71) << "type " << p.type;
        EXPECT_EQ (tables.SubsetVarianceIndex (a, b, p.type), 0) << "type " << p.type;
    }
    EXPECT_EQ (tables.KomplexVarianceIndex (a, b, 2), 0);
    EXPECT_EQ (tables.KomplexVarianceIndex_2 (a, b), 71);

    // E(6,4) prime is its own subset under types 0, 2 and 4: three places in its subset list.
    const VectorKey e64 { 6, 4, 0 };
    for (const int position : { 1, 5, 11 })
        EXPECT_EQ (tables.SubsetIndexList (e64, position), e64) << position;
    for (const int type : { 0, 2, 4 })
        EXPECT_EQ (tables.SubsetVarianceIndex (e64, e64, type), 100) << type;
}

TEST (RelationTableRule, HandWorkedRelations)
{
    // Cells: E(5,3) = 10101, its inverse 01010; E(10,8) = 1011110111; E(6,4) = 101101;
    // E(7,4) = 1010101; E(7,5) = 1011011.
    struct Case { const char* why; VectorKey a, b; int type, subset, komplex; };
    const Case cases[] {
        { "a vector in phase with itself", { 5, 3, 0 }, { 5, 3, 0 }, 0, 100, 100 },
        { "10101 read backwards is itself", { 5, 3, 0 }, { 5, 3, 2 }, 0, 100, 100 },
        { "10101 repeated across 1011110111 misses its fourth cell both times", { 5, 3, 0 }, { 10, 8, 0 }, 0, 0, 80 },
        { "01010 started from its onset, 10100, misses one cell of 10101", { 5, 3, 0 }, { 5, 3, 1 }, 4, 80, 80 },
        { "no other onset of 10101 starts a ring agreeing in 4 of 5 cells", { 5, 3, 0 }, { 5, 3, 0 }, 4, 0, 0 },
        { "10101 drawn onto six cells, 100101, against 101101: A's second cell fails", { 5, 3, 0 }, { 6, 4, 0 }, 1, 0, 80 },
        { "the same bar reading needs different beats", { 5, 3, 0 }, { 5, 3, 2 }, 1, 0, 0 },
        { "interval cells {2: 6, 1: 1} and {2: 4, 1: 3} share 5 of 7", { 7, 4, 0 }, { 7, 5, 0 }, 2, 71, 71 },
        { "interval cells {2: 4, 1: 1} and {2: 2, 3: 3} share 2 of 5", { 5, 3, 0 }, { 5, 3, 1 }, 2, 0, 0 },
        { "1011011 and its retrograde 1101101 have the same intervals", { 7, 5, 0 }, { 7, 5, 2 }, 2, 100, 100 },
    };
    const auto& tables = builtInTables();
    for (const auto& c : cases)
    {
        EXPECT_EQ (tables.SubsetVarianceIndex (c.a, c.b, c.type), c.subset) << c.why;
        EXPECT_EQ (tables.KomplexVarianceIndex (c.a, c.b, c.type), c.komplex) << c.why;
    }
}

TEST (RelationTableRule, FlagsFollowTheLengthsOfAAndB)
{
    // B no longer than A: a record exists only as a subset. B longer: only as a Komplex member.
    // A pair has at most four records; equal beats use types 0, 2 and 4, different beats 0, 1, 4, 5.
    for (const auto& f : relationcheck::records (tarvelin::builtInRelationText()))
    {
        const bool bInsideA = f[field::bBeats] <= f[field::aBeats];
        ASSERT_EQ (f[field::subsetFlag], bInsideA ? 1 : 0) << f[0] << "," << f[1] << "," << f[2] << " / " << f[3] << "," << f[4] << "," << f[5];
        ASSERT_TRUE (bInsideA || f[field::komplexFlag] == 1);
        const bool sameBeats = f[field::aBeats] == f[field::bBeats];
        const auto type = f[field::type];
        ASSERT_TRUE (sameBeats ? (type == 0 || type == 2 || type == 4) : (type == 0 || type == 1 || type == 4 || type == 5));
    }
}

TEST (RelationTableRule, CountsInCommonAgreeWithTheTable)
{
    // Fields 13 and 14 count the vectors that are subsets (Komplex members) of both A and B under
    // the record's type; here the member sets come from the text's own records.
    const auto records = relationcheck::records (tarvelin::builtInRelationText());
    const auto vectors = relationcheck::tableVectors();
    std::map<Vector, std::size_t> indexOf;
    for (std::size_t i = 0; i < vectors.size(); ++i)
        indexOf[{ vectors[i][0], vectors[i][1], vectors[i][2] }] = i;

    const std::size_t words = (vectors.size() + 63) / 64;
    using Members = std::vector<std::uint64_t>;
    std::map<long long, std::vector<Members>> subsets, komplex;
    for (const auto& f : records)
    {
        const auto type = f[field::type];
        for (auto* sets : { &subsets, &komplex })
            if (sets->find (type) == sets->end())
                (*sets)[type].assign (vectors.size(), Members (words, 0));
        const auto a = indexOf.at (aOf (f)), b = indexOf.at (bOf (f));
        if (f[field::subsetFlag] == 1)
            subsets[type][a][b / 64] |= std::uint64_t { 1 } << (b % 64);
        if (f[field::komplexFlag] == 1)
            komplex[type][a][b / 64] |= std::uint64_t { 1 } << (b % 64);
    }
    const auto common = [words] (const Members& x, const Members& y)
    {
        long long n = 0;
        for (std::size_t w = 0; w < words; ++w)
            n += __builtin_popcountll (x[w] & y[w]);
        return n;
    };
    for (const auto& f : records)
    {
        const auto type = f[field::type];
        const auto a = indexOf.at (aOf (f)), b = indexOf.at (bOf (f));
        ASSERT_EQ (f[field::subsetsInCommon], f[field::subsetFlag] ? common (subsets[type][a], subsets[type][b]) : 0);
        ASSERT_EQ (f[field::komplexInCommon], f[field::komplexFlag] ? common (komplex[type][a], komplex[type][b]) : 0);
    }
}
