// The parser of the relation table text: what it fills from the built-in text, what it skips,
// and how it settles repeated positions and pairs.

#include "RelationTextCheck.h"
#include "BuiltInTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

using tarvelin::RelationTables;
using tarvelin::VectorKey;
namespace field = relationcheck::field;

TEST (RelationTableParse, EveryBlockReadsBackInRecordOrder)
{
    const auto& tables = builtInTables();
    const auto records = relationcheck::records (tarvelin::builtInRelationText());
    ASSERT_EQ (tables.recordCount(), records.size());

    std::size_t begin = 0;
    while (begin < records.size())
    {
        const auto a = keyOf (records[begin], field::aBeats);
        auto end = begin;
        while (end < records.size() && keyOf (records[end], field::aBeats) == a)
            ++end;
        SCOPED_TRACE ("block of " + a.text());

        // The lists, position by position, against the records in text order.
        std::vector<VectorKey> komplexKeys, subsetKeys;
        std::map<int, int> highest;   // B's position in the vector set -> largest Komplex variance
        for (auto r = begin; r < end; ++r)
        {
            const auto& f = records[r];
            const auto b = keyOf (f, field::bBeats);
            komplexKeys.push_back (b);
            if (f[field::subsetFlag] == 1)
                subsetKeys.push_back (b);
            const int type = static_cast<int> (f[field::type]);
            ASSERT_EQ (tables.SubsetVarianceIndex (a, b, type), f[field::subsetVariance]) << b.text() << " type " << type;
            ASSERT_EQ (tables.KomplexVarianceIndex (a, b, type), f[field::komplexVariance]) << b.text() << " type " << type;
            auto& h = highest[(b.beats * 33 + b.steps) * 4 + b.form];
            h = std::max (h, static_cast<int> (f[field::komplexVariance]));
        }
        ASSERT_EQ (tables.KomplexMembers (a), static_cast<int> (komplexKeys.size()));
        ASSERT_EQ (tables.SubsetMembers (a), static_cast<int> (subsetKeys.size()));
        for (std::size_t k = 0; k < komplexKeys.size(); ++k)
            ASSERT_EQ (tables.KomplexIndexList (a, static_cast<int> (k) + 1), komplexKeys[k]) << "position " << k + 1;
        for (std::size_t k = 0; k < subsetKeys.size(); ++k)
            ASSERT_EQ (tables.SubsetIndexList (a, static_cast<int> (k) + 1), subsetKeys[k]) << "position " << k + 1;
        EXPECT_EQ (tables.KomplexIndexList (a, static_cast<int> (komplexKeys.size()) + 1), std::nullopt);
        EXPECT_EQ (tables.SubsetIndexList (a, static_cast<int> (subsetKeys.size()) + 1), std::nullopt);

        // Pair tables over every vector: related exactly where the block names B.
        for (const auto& v : relationcheck::tableVectors())
        {
            const VectorKey b { v[0], v[1], v[2] };
            const auto found = highest.find ((b.beats * 33 + b.steps) * 4 + b.form);
            const bool related = found != highest.end();
            ASSERT_EQ (tables.KomplexVectors (a, b), related ? 1 : 0) << b.text();
            ASSERT_EQ (tables.KomplexVarianceIndex_2 (a, b), related ? found->second : 0) << b.text();
        }
        begin = end;
    }
}

TEST (RelationTableParse, ItemsThatAreNotRelationRecordsAreSkipped)
{
    // Two good records of E(5,3) prime. Every bad item below names the same A at record position
    // 3 (or past a list), so taking it in would show in the counts or the lists.
    const std::string good = "5,3,0,5,3,0,1,1,1,1,100,100,0,2,43#5,3,0,10,8,0,1,2,0,1,0,80,0,0,25#";
    const char* bad[] {
        "",                                                  // empty item
        "5,3,0,6,4,0,1,3,0,1,0,80,1,0",                      // 14 fields
        "5,3,0,6,4,0,1,3,0,1,0,80,1,0,0,0",                  // 16 fields
        "5,3,0,6,4,0,1,3,0,1,0,80,1,0,",                     // empty last field
        "5,3,0,6,4,0,1,,3,0,1,0,80,1,0",                     // empty field
        "5,3,0,6,4,0,1,+3,0,1,0,80,1,0,0",                   // sign
        "5,3,0,6,4,0,1,-3,0,1,0,80,1,0,0",                   // negative
        "5,3,0,6,4,0,1, 3,0,1,0,80,1,0,0",                   // space
        "5,3,0,6,4,0,1,3,0,1,0,80,1,0,0 ",                   // trailing space
        "5,3,0,6,4,0,1,3.0,0,1,0,80,1,0,0",                  // not an integer
        "5,3,0,6,4,0,1,0x3,0,1,0,80,1,0,0",                  // hexadecimal
        "5,3,0,6,4,0,1,3,0,1,0,4294967376,1,0,0",            // does not fit an int
        "5,3,0,6,4,0,1,3,0,1,0,2147483648,1,0,0",            // just past the largest int
        "5,3,0,33,4,0,1,3,0,1,0,80,1,0,0",                   // B outside the index space
        "5,3,4,6,4,0,1,3,0,1,0,80,1,0,0",                    // form 4
        "5,3,0,6,4,0,1,3,0,1,0,80,6,0,0",                    // relation type 6
        "5,3,0,6,4,0,1,3,0,1,0,101,1,0,0",                   // variance above 100 %
        "5,3,0,6,4,0,0,3,0,1,0,80,1,0,0",                    // subset position 0
        "5,3,0,6,4,0,1,0,0,1,0,80,1,0,0",                    // record position 0
        "5,3,0,6,4,0,1,1758,0,1,0,80,1,0,0",                 // record position past its list
        "5,3,0,6,4,0,1598,3,1,1,80,80,1,0,0",                // subset position past its list
        "1 is a factor of 16", "2 is a factor of 16", "4 is a factor of 16", "8 is a factor of 16",
        "16 is a factor of 16", "3 Loops per Section",
    };
    const VectorKey a { 5, 3, 0 }, b { 6, 4, 0 };
    for (const char* item : bad)
    {
        SCOPED_TRACE (std::string ("item \"") + item + "\"");
        const auto tables = tarvelin::parseRelationTable (good + item + "#" + good);
        EXPECT_EQ (tables.recordCount(), 4u);
        EXPECT_EQ (tables.KomplexMembers (a), 2);
        EXPECT_EQ (tables.SubsetMembers (a), 1);
        EXPECT_EQ (tables.KomplexIndexList (a, 3), std::nullopt);
        EXPECT_EQ (tables.SubsetIndexList (a, 2), std::nullopt);
        for (int type = 0; type < RelationTables::numTypes; ++type)
            EXPECT_EQ (tables.KomplexVarianceIndex (a, b, type), 0);
        EXPECT_EQ (tables.KomplexVectors (a, b), 0);
        EXPECT_EQ (tables.KomplexIndexList (a, 2), (VectorKey { 10, 8, 0 }));
    }

    // Nothing but the closing items and the empty piece after the last "#": no relation at all.
    const auto closing = tarvelin::parseRelationTable (
        "1 is a factor of 16#2 is a factor of 16#4 is a factor of 16#8 is a factor of 16#16 is a factor of 16#3 Loops per Section#");
    EXPECT_EQ (closing.recordCount(), 0u);
    EXPECT_EQ (closing.KomplexMembers ({ 5, 3, 0 }), 0);
}

TEST (RelationTableParse, RepeatedPositionsAndPairsFollowTextOrder)
{
    // Records as dense tables filled in text order would settle them: a later record overwrites
    // a position or a (A, B, type) entry, the largest Komplex variance of a pair is the largest
    // ever written, and a group out of B order is still found. The last item has no "#".
    const std::string text =
        "12,5,1,12,7,2,1,1,1,1,90,90,2,0,0#"
        "12,5,1,24,10,1,1,2,0,1,0,100,0,0,0#"
        "12,5,1,12,5,1,2,3,1,1,100,100,0,0,0#"    // type 0 group now out of B order
        "12,5,1,24,10,1,2,4,0,1,0,75,0,0,0#"      // (A, B, 0) again, lower
        "12,5,1,12,7,2,2,2,1,1,80,80,2,0,0#"      // record position 2 again, subset position 2
        "6,4,0,5,3,0,1,1,1,0,80,0,5,0,0";
    const auto tables = tarvelin::parseRelationTable (text);
    const VectorKey a { 12, 5, 1 }, b { 24, 10, 1 }, c { 12, 7, 2 }, self { 12, 5, 1 };

    EXPECT_EQ (tables.recordCount(), 6u);
    EXPECT_EQ (tables.KomplexMembers (a), 2);                       // the last record's position
    EXPECT_EQ (tables.SubsetMembers (a), 2);
    EXPECT_EQ (tables.KomplexIndexList (a, 1), c);
    EXPECT_EQ (tables.KomplexIndexList (a, 2), c);                  // overwritten by the fifth record
    EXPECT_EQ (tables.KomplexIndexList (a, 3), self);
    EXPECT_EQ (tables.KomplexIndexList (a, 4), b);                  // beyond the count, still filled
    EXPECT_EQ (tables.SubsetIndexList (a, 1), c);
    EXPECT_EQ (tables.SubsetIndexList (a, 2), c);                   // the subset record wins position 2
    EXPECT_EQ (tables.KomplexVarianceIndex (a, b, 0), 75);
    EXPECT_EQ (tables.KomplexVarianceIndex_2 (a, b), 100);
    EXPECT_EQ (tables.KomplexVarianceIndex (a, self, 0), 100);
    EXPECT_EQ (tables.SubsetVarianceIndex (a, c, 2), 80);
    EXPECT_EQ (tables.KomplexVarianceIndex_2 (a, c), 90);
    EXPECT_EQ (tables.KomplexVectors (a, c), 1);
    EXPECT_EQ (tables.SubsetVarianceIndex ({ 6, 4, 0 }, { 5, 3, 0 }, 5), 80);
    EXPECT_EQ (tables.KomplexVectors ({ 6, 4, 0 }, { 5, 3, 0 }), 1);
}

TEST (RelationTableParse, ScatteredBlocksReadAsIfTheyStoodTogether)
{
    // The first three blocks of the built-in text dealt out record by record, then two late
    // records of the first vector: one overwrites list position 1 with a new pair, one repeats
    // (E(5,3), E(12,5) retrograde inversion, type 0), its only record, with a lower variance. The same records grouped by vector, each
    // vector's records kept in text order, must read the same everywhere.
    const auto items = relationcheck::items (tarvelin::builtInRelationText().substr (0, 60000));
    std::vector<std::vector<std::string>> blocks;
    std::string lastA;
    bool fourthBlockSeen = false;
    for (const auto item : items)
    {
        const auto a = std::string (item.substr (0, item.find (',', item.find (',', item.find (',') + 1) + 1)));
        if (a != lastA)
        {
            if (blocks.size() == 3)
            {
                fourthBlockSeen = true;
                break;
            }
            blocks.emplace_back();
            lastA = a;
        }
        blocks.back().emplace_back (item);
    }
    ASSERT_TRUE (fourthBlockSeen);
    blocks[0].push_back ("5,3,0,5,3,1,1,1,1,1,80,80,0,0,0");
    blocks[0].push_back ("5,3,0,12,5,3,1,6,0,1,0,71,0,0,0");

    std::string scattered, grouped;
    for (std::size_t k = 0; k < blocks[0].size() || k < blocks[1].size() || k < blocks[2].size(); ++k)
        for (const auto& block : blocks)
            if (k < block.size())
                scattered += block[k] + "#";
    for (const auto& block : blocks)
        for (const auto& item : block)
            grouped += item + "#";

    const auto s = tarvelin::parseRelationTable (scattered);
    const auto g = tarvelin::parseRelationTable (grouped);
    ASSERT_EQ (s.recordCount(), g.recordCount());

    const VectorKey first { 5, 3, 0 };
    EXPECT_EQ (s.KomplexIndexList (first, 1), (VectorKey { 5, 3, 1 }));
    EXPECT_EQ (s.SubsetIndexList (first, 1), (VectorKey { 5, 3, 1 }));
    EXPECT_EQ (s.KomplexMembers (first), 6);
    EXPECT_EQ (s.KomplexVarianceIndex (first, { 12, 5, 3 }, 0), 71);
    EXPECT_EQ (s.KomplexVarianceIndex_2 (first, { 12, 5, 3 }), 100);

    for (const auto& v : relationcheck::tableVectors())
    {
        const VectorKey a { v[0], v[1], v[2] };
        ASSERT_EQ (s.SubsetMembers (a), g.SubsetMembers (a)) << a.text();
        ASSERT_EQ (s.KomplexMembers (a), g.KomplexMembers (a)) << a.text();
        for (int k = 1; k <= RelationTables::komplexListCapacity; ++k)
        {
            ASSERT_EQ (s.SubsetIndexList (a, k), g.SubsetIndexList (a, k)) << a.text() << " " << k;
            ASSERT_EQ (s.KomplexIndexList (a, k), g.KomplexIndexList (a, k)) << a.text() << " " << k;
        }
        for (int i = 0; i < 3; ++i)
        {
            const VectorKey from { 5, 3, i };
            for (int type = 0; type < RelationTables::numTypes; ++type)
            {
                ASSERT_EQ (s.SubsetVarianceIndex (from, a, type), g.SubsetVarianceIndex (from, a, type)) << a.text();
                ASSERT_EQ (s.KomplexVarianceIndex (from, a, type), g.KomplexVarianceIndex (from, a, type)) << a.text();
            }
            ASSERT_EQ (s.KomplexVarianceIndex_2 (from, a), g.KomplexVarianceIndex_2 (from, a)) << a.text();
            ASSERT_EQ (s.KomplexVectors (from, a), g.KomplexVectors (from, a)) << a.text();
        }
    }
}

TEST (RelationTableParse, VectorsOutsideTheTableReadEmpty)
{
    const auto& tables = builtInTables();
    const VectorKey inTable { 12, 5, 1 };
    const VectorKey outside[] { { 8, 4, 0 }, { 34, 5, 0 }, { 33, 5, 0 }, { 12, 5, 4 }, { -1, 5, 0 }, { 12, -5, 0 }, { 0, 0, 0 } };
    for (const auto& v : outside)
    {
        SCOPED_TRACE (v.text());
        EXPECT_EQ (tables.SubsetMembers (v), 0);
        EXPECT_EQ (tables.KomplexMembers (v), 0);
        for (const int position : { -1, 0, 1, 1597, 1757, 1758 })
        {
            EXPECT_EQ (tables.SubsetIndexList (v, position), std::nullopt);
            EXPECT_EQ (tables.KomplexIndexList (v, position), std::nullopt);
        }
        for (int type = -1; type <= RelationTables::numTypes; ++type)
        {
            EXPECT_EQ (tables.SubsetVarianceIndex (inTable, v, type), 0);
            EXPECT_EQ (tables.KomplexVarianceIndex (v, inTable, type), 0);
        }
        EXPECT_EQ (tables.KomplexVectors (inTable, v), 0);
        EXPECT_EQ (tables.KomplexVarianceIndex_2 (v, inTable), 0);
    }
    // Positions around a real list's ends, and types the table never uses.
    EXPECT_EQ (tables.KomplexIndexList (inTable, 0), std::nullopt);
    EXPECT_EQ (tables.KomplexIndexList (inTable, -5), std::nullopt);
    EXPECT_EQ (tables.KomplexVarianceIndex (inTable, inTable, 3), 0);
    EXPECT_EQ (tables.KomplexVarianceIndex (inTable, inTable, 6), 0);

    // Before any parse every table reads empty.
    const RelationTables empty;
    EXPECT_EQ (empty.KomplexMembers (inTable), 0);
    EXPECT_EQ (empty.SubsetIndexList (inTable, 1), std::nullopt);
    EXPECT_EQ (empty.KomplexVarianceIndex_2 (inTable, inTable), 0);
    EXPECT_EQ (empty.KomplexVectors (inTable, inTable), 0);
}
