/*
 * Builds the relation table: every pair of vectors is tried under each relation type, the records
 * are checked against list limits and then written out as text. buildRecords works out each vector
 * A's block on its own thread slot, then gathers the blocks in vector order and fills in the
 * counts in common from per-type member bitsets. checkLimits reads the records in that gathered
 * order, so it relies on each block being contiguous. main calls buildRecords, then checkLimits,
 * and calls tableText only when no limit is broken.
 */
#include "RelationBlocks.h"

#include "RelationRule.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>

namespace relgen
{
namespace
{
// Upper bounds checkLimits holds records to; the first is compared with a record's running subset
// count, the second with its place in the block.
constexpr int maxSubsetPosition = 1597;
constexpr int maxRecordPosition = 1757;
constexpr int minBlockSize = 4;
constexpr int maxSubsetsInCommon = 1325;
constexpr int maxKomplexInCommon = 1410;

// One bit per vector: the members of one vector under one relation type.
using MemberSet = std::vector<std::uint64_t>;

// Both sets must hold the same number of words; the count is the popcount of their AND, e.g. words
// 0b1011 and 0b0110 share only 0b0010, giving 1.
int commonMembers (const MemberSet& x, const MemberSet& y)
{
    int count = 0;
    for (std::size_t w = 0; w < x.size(); ++w)
        count += __builtin_popcountll (x[w] & y[w]);
    return count;
}

void appendNumber (std::string& text, int value)
{
    // Twelve characters hold any int, sign included, so to_chars cannot run out of room here.
    char digits[12];
    const auto end = std::to_chars (digits, digits + sizeof digits, value).ptr;
    text.append (digits, end);
}

// A's block: its records grouped by type, then in ascending order of B, with positions.
std::vector<Record> blockOf (const std::vector<Vector>& vectors, const CellReadings& readings, int a)
{
    std::vector<Record> block;
    // Both positions are running counts within this one block. The subset count rises before it is
    // stored, so records subset, not, subset get subset positions 1, 1, 2 and record positions 1,
    // 2, 3.
    int subsetPosition = 0, recordPosition = 0;
    for (const int type : relationTypes)
        for (int b = 0; b < static_cast<int> (vectors.size()); ++b)
        {
            Relation relation;
            if (! relate (vectors, readings, a, b, type, relation))
                continue;
            Record record;
            record.a = static_cast<std::uint16_t> (a);
            record.b = static_cast<std::uint16_t> (b);
            record.type = static_cast<std::uint8_t> (type);
            record.subset = relation.subset;
            record.komplex = relation.komplex;
            record.subsetVariance = static_cast<std::uint8_t> (relation.subsetVariance);
            record.komplexVariance = static_cast<std::uint8_t> (relation.komplexVariance);
            subsetPosition += relation.subset ? 1 : 0;
            record.subsetPosition = static_cast<std::uint16_t> (subsetPosition);
            record.recordPosition = static_cast<std::uint16_t> (++recordPosition);
            block.push_back (record);
        }
    return block;
}
} // namespace

std::vector<Record> buildRecords (const std::vector<Vector>& vectors)
{
    const CellReadings readings (vectors);
    const int count = static_cast<int> (vectors.size());

    // Blocks are independent of each other, so they are worked out in parallel; each lands in
    // its own slot, which keeps the output the same whatever the number of threads.
    std::vector<std::vector<Record>> blocks (vectors.size());
    // Each fetch-and-increment hands out one index to one thread only, and each thread writes only
    // its own slot of blocks, so no lock is needed.
    std::atomic<int> next { 0 };
    const auto work = [&]
    {
        for (int a = next++; a < count; a = next++)
            blocks[static_cast<std::size_t> (a)] = blockOf (vectors, readings, a);
    };
    // One to sixteen threads in all, this one included; hardware_concurrency may report 0, hence
    // the max with 1. With 8 cores: 7 helpers plus the calling thread.
    const unsigned helpers = std::min (std::max (std::thread::hardware_concurrency(), 1u), 16u) - 1u;
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < helpers; ++i)
        pool.emplace_back (work);
    work();
    for (auto& thread : pool)
        thread.join();

    // Members by type (0..5) and vector, for the counts in common.
    const std::size_t words = (vectors.size() + 63) / 64;
    // Sized for record types 0 to 5, indexed by type, then by vector A, then by bit B.
    std::vector<std::vector<MemberSet>> subsets (6, std::vector<MemberSet> (vectors.size(), MemberSet (words, 0)));
    std::vector<std::vector<MemberSet>> komplex = subsets;
    std::size_t total = 0;
    for (const auto& block : blocks)
        total += block.size();
    std::vector<Record> records;
    records.reserve (total);
    for (const auto& block : blocks)
        for (const auto& record : block)
        {
            // B picks its word and bit: B = 70 gives word 1, bit 6.
            const auto word = static_cast<std::size_t> (record.b) / 64;
            const auto bit = std::uint64_t { 1 } << (record.b % 64);
            if (record.subset)
                subsets[record.type][record.a][word] |= bit;
            if (record.komplex)
                komplex[record.type][record.a][word] |= bit;
            records.push_back (record);
        }

    // A second pass is needed because a count in common uses B's full member set, which may come
    // from a block gathered after A's.
    for (auto& record : records)
    {
        const auto& s = subsets[record.type];
        const auto& k = komplex[record.type];
        if (record.subset)
            record.subsetsInCommon = static_cast<std::uint16_t> (commonMembers (s[record.a], s[record.b]));
        if (record.komplex)
            record.komplexInCommon = static_cast<std::uint16_t> (commonMembers (k[record.a], k[record.b]));
    }
    return records;
}

std::string checkLimits (const std::vector<Record>& records)
{
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const auto& r = records[i];
        // Correct only while all records of one A sit next to each other, which the gathering in
        // vector order gives.
        const bool lastOfBlock = i + 1 == records.size() || records[i + 1].a != r.a;
        if (r.recordPosition == 1 && (r.type != 0 || ! r.subset))
            return "a block does not start with a type-0 subset record";
        if (r.recordPosition > maxRecordPosition)
            return "a block has more than 1757 records";
        if (r.subsetPosition > maxSubsetPosition)
            return "a vector has more than 1597 subsets";
        // Positions are running counts, so the last record of a block holds the block's totals.
        if (lastOfBlock && (r.recordPosition < minBlockSize || r.subsetPosition < minBlockSize))
            return "a vector has fewer than 4 records or subsets";
        if (r.subsetsInCommon > maxSubsetsInCommon || r.komplexInCommon > maxKomplexInCommon)
            return "a count in common is above its range";
    }
    return {};
}

std::string tableText (const std::vector<Vector>& vectors, const std::vector<Record>& records)
{
    std::string text;
    // Only a capacity guess of about 48 characters per record; longer text still grows the string.
    text.reserve (records.size() * 48);
    for (const auto& r : records)
    {
        const auto& a = vectors[r.a];
        const auto& b = vectors[r.b];
        // The fifteen fields go out in this fixed order, separated by commas, each record ending
        // with '#'.
        const int fields[15] = { a.beats, a.steps, a.form, b.beats, b.steps, b.form,
                                 r.subsetPosition, r.recordPosition, r.subset ? 1 : 0, r.komplex ? 1 : 0,
                                 r.subsetVariance, r.komplexVariance, r.type,
                                 r.subsetsInCommon, r.komplexInCommon };
        for (int f = 0; f < 15; ++f)
        {
            if (f > 0)
                text += ',';
            appendNumber (text, fields[f]);
        }
        text += '#';
    }
    // The six closing items follow every record, each also ending with '#'.
    for (const char* closing : { "1 is a factor of 16", "2 is a factor of 16", "4 is a factor of 16",
                                 "8 is a factor of 16", "16 is a factor of 16", "3 Loops per Section" })
    {
        text += closing;
        text += '#';
    }
    return text;
}
} // namespace relgen
