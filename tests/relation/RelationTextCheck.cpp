/*
 * Splits the relation text into "#"-separated items, reads each item as 15 comma-separated decimal
 * integers, lists the table's vectors, and checks a whole text against the table's rules. validate
 * drives the rest: it uses items to split the text, holds back the last six items as closing text,
 * and reads the items before them with readRecord. It checks each record's fields and ends a block
 * through closeBlock whenever A changes. It marks every A, B and type-2 self pair in VectorMarks
 * and compares those marks with the ones built from tableVectors. Problems go into a Report, which
 * keeps only a few lines per rule.
 */
#include "RelationTextCheck.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace relationcheck
{
namespace
{
// validate compares these by position with the last six items, so both their order and their exact
// text matter.
const std::array<std::string_view, 6> closingItems { "1 is a factor of 16", "2 is a factor of 16",
                                                     "4 is a factor of 16", "8 is a factor of 16",
                                                     "16 is a factor of 16", "3 Loops per Section" };

// Steps run from 3 to beats - 2 and skip beats / 2 under integer division; for beats 12 that
// leaves 3..5 and 7..10, each with forms 0..3.
bool isTableVector (long long beats, long long steps, long long form)
{
    return beats >= 5 && beats <= 32 && steps >= 3 && steps <= beats - 2 && steps != beats / 2
        && form >= 0 && form <= 3;
}

// A whole percentage of `beats`: the integer part of 100 k / beats for some whole k.
bool isWholePercentage (long long value, long long beats)
{
    // Built once on first use. whole[b][p] is true when p is the truncated 100 k / b for some k in
    // 0..b; for beats 7, k = 5 gives 71 and k = 6 gives 85.
    struct Table
    {
        Table()
        {
            for (int b = 1; b <= 32; ++b)
                for (int k = 0; k <= b; ++k)
                    whole[b][100 * k / b] = true;
        }
        bool whole[33][101] {};
    };
    static const Table table;
    // The range checks come before the lookup, so whole is only indexed within its bounds.
    return beats >= 1 && beats <= 32 && value >= 0 && value <= 100 && table.whole[beats][value];
}

// validate accepts a nonzero variance only if it passes both this check and isWholePercentage for
// the matching beats.
bool isVarianceValue (long long value) { return (value >= 71 && value <= 96) || value == 100; }

// Collects problems, keeping at most a few examples of each rule so one fault cannot flood it.
class Report
{
public:
    void add (const std::string& rule, const std::string& detail)
    {
        // Every report still counts toward its rule, but only the first three of each rule get a
        // line.
        if (++seen[rule] <= 3)
            lines.push_back (rule + ": " + detail);
    }
    std::vector<std::string> lines;

private:
    std::map<std::string, int> seen;
};

std::string recordText (std::size_t index, std::string_view item)
{
    // The index is shown one-based, and the item is cut to its first 60 characters.
    return "item " + std::to_string (index + 1) + " \"" + std::string (item.substr (0, 60)) + "\"";
}

using Vector = std::tuple<long long, long long, long long>;

// Marks per vector of the index space [beats 0..32][steps 0..32][form 0..3].
struct VectorMarks
{
    // Flat index (beats * 33 + steps) * 4 + form, the same key the parse tests use; (5, 3, 0) maps
    // to 672.
    std::vector<bool> marks = std::vector<bool> (33 * 33 * 4, false);
    void mark (const Vector& v)
    {
        const auto [beats, steps, form] = v;
        // An out-of-range vector sets outside instead of a mark, so it still makes two mark sets
        // unequal.
        if (beats >= 0 && beats <= 32 && steps >= 0 && steps <= 32 && form >= 0 && form <= 3)
            marks[static_cast<std::size_t> ((beats * 33 + steps) * 4 + form)] = true;
        else
            outside = true;
    }
    bool operator== (const VectorMarks& other) const { return marks == other.marks && outside == other.outside; }
    bool operator!= (const VectorMarks& other) const { return ! (*this == other); }
    bool outside = false;
};
} // namespace

std::vector<std::string_view> items (std::string_view text)
{
    std::vector<std::string_view> out;
    // Reserves one slot per "#" plus one, which covers a last piece that has no "#".
    out.reserve (static_cast<std::size_t> (std::count (text.begin(), text.end(), '#')) + 1);
    std::size_t start = 0;
    // Empty pieces between neighbouring "#" are kept. The piece after a final "#" is never pushed
    // because start then equals the size, so "a##b#" gives "a", "", "b".
    while (start < text.size())
    {
        auto end = text.find ('#', start);
        if (end == std::string_view::npos)
            end = text.size();
        out.push_back (text.substr (start, end - start));
        start = end + 1;
    }
    return out;
}

// On failure, fields may already hold values from the fields read so far.
bool readRecord (std::string_view item, Fields& fields)
{
    std::size_t f = 0, i = 0;
    while (f < fields.size())
    {
        const auto start = i;
        long long value = 0;
        // A field stops at 12 digits, so the value stays far below the long long limit; the next
        // check rejects a 13th digit.
        while (i < item.size() && item[i] >= '0' && item[i] <= '9' && i - start < 12)
            value = value * 10 + (item[i++] - '0');
        // Fails on an empty field, which includes a sign, a space or any other non-digit where a
        // field starts, and on a digit run longer than 12.
        if (i == start || (i < item.size() && item[i] >= '0' && item[i] <= '9'))
            return false;
        fields[f++] = value;
        // Reaching the end early leaves f below 15, and the final check then rejects the item.
        if (i == item.size())
            break;
        if (item[i++] != ',')
            return false;
        // A comma that ends the item would leave an empty last field.
        if (i == item.size())
            return false;
    }
    return f == fields.size() && i == item.size();
}

std::vector<Fields> records (std::string_view text)
{
    std::vector<Fields> out;
    Fields fields {};
    // Items that fail to read, such as the closing text items and empty pieces, are dropped
    // without notice.
    for (const auto item : items (text))
        if (readRecord (item, fields))
            out.push_back (fields);
    return out;
}

std::vector<std::array<int, 3>> tableVectors()
{
    std::vector<std::array<int, 3>> out;
    // The loops yield beats, then steps, then form in ascending order, which is the same order as
    // the tuple comparison validate uses for A.
    for (int beats = 5; beats <= 32; ++beats)
        for (int steps = 3; steps <= beats - 2; ++steps)
            if (steps != beats / 2)
                for (int form = 0; form < 4; ++form)
                    out.push_back ({ beats, steps, form });
    return out;
}

std::vector<std::string> validate (std::string_view text)
{
    Report report;

    // Grammar of the text as a whole.
    if (text.empty() || text.back() != '#')
        report.add ("grammar", "the text does not end with \"#\"");
    // The break reports only the first character that is out of range.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] < 0x20 || text[i] > 0x7e)
        {
            report.add ("grammar", "character " + std::to_string (i) + " is not printable ASCII");
            break;
        }

    const auto all = items (text);
    // With fewer than six items, no item counts as a record and the closing check fails.
    std::size_t recordCount = all.size() >= closingItems.size() ? all.size() - closingItems.size() : 0;
    for (std::size_t c = 0; c < closingItems.size(); ++c)
        if (recordCount + c >= all.size() || all[recordCount + c] != closingItems[c])
        {
            report.add ("closing", "the text does not end with the six closing text items");
            break;
        }

    VectorMarks aVectors, bVectors, selfIntervals;
    std::size_t blockStart = 0;
    long long subsets = 0;
    Vector blockA {}, previousA {};
    std::tuple<long long, Vector> previousKey {};

    // A block must hold 4 to 1757 records, and its last readable record must carry a subset
    // position of 4 to 1597.
    const auto closeBlock = [&] (std::size_t endIndex, const Fields& last)
    {
        const auto size = static_cast<long long> (endIndex - blockStart);
        if (size < 4 || size > 1757)
            report.add ("block", "block of A = " + std::to_string (std::get<0> (blockA)) + "," + std::to_string (std::get<1> (blockA))
                                     + "," + std::to_string (std::get<2> (blockA)) + " has " + std::to_string (size) + " records");
        if (last[field::subsetPosition] < 4 || last[field::subsetPosition] > 1597)
            report.add ("block", "a block ends with subset position " + std::to_string (last[field::subsetPosition]));
    };

    Fields f {}, last {};
    for (std::size_t i = 0; i < recordCount; ++i)
    {
        const auto item = all[i];
        if (! readRecord (item, f))
        {
            report.add ("grammar", recordText (i, item) + " is not 15 comma-separated decimal integers");
            // An unreadable item skips every later check and is not put into any block; last keeps
            // the previous readable record.
            continue;
        }
        // A field that starts with "0" and does not end there is flagged ("05" is flagged, "0," is
        // not). The condition k + 1 < size leaves the final character unchecked.
        for (std::size_t k = 0; k + 1 < item.size(); ++k)
            if (item[k] == '0' && (k == 0 || item[k - 1] == ',') && item[k + 1] != ',')
            {
                report.add ("grammar", recordText (i, item) + " has a leading zero");
                break;
            }

        const Vector a { f[field::aBeats], f[field::aSteps], f[field::aForm] };
        const Vector b { f[field::bBeats], f[field::bSteps], f[field::bForm] };
        if (! isTableVector (f[field::aBeats], f[field::aSteps], f[field::aForm])
            || ! isTableVector (f[field::bBeats], f[field::bSteps], f[field::bForm]))
            report.add ("vector", recordText (i, item) + " names a vector outside the table's set");

        const auto subsetFlag = f[field::subsetFlag], komplexFlag = f[field::komplexFlag];
        if ((subsetFlag != 0 && subsetFlag != 1) || (komplexFlag != 0 && komplexFlag != 1))
            report.add ("flags", recordText (i, item) + " has a flag other than 0 or 1");
        if (subsetFlag == 0 && komplexFlag == 0)
            report.add ("flags", recordText (i, item) + " has both flags 0");

        const auto checkVariance = [&] (long long value, long long flag, long long beats, const char* name)
        {
            // A zero flag demands a zero value. Subset variance is judged against B's beats and
            // Komplex variance against A's beats.
            const bool ok = flag == 0 ? value == 0 : isVarianceValue (value) && isWholePercentage (value, beats);
            if (! ok)
                report.add ("variance", recordText (i, item) + " has a " + name + " variance that does not fit its flag and beats");
        };
        checkVariance (f[field::subsetVariance], subsetFlag, f[field::bBeats], "subset");
        checkVariance (f[field::komplexVariance], komplexFlag, f[field::aBeats], "Komplex");

        const auto type = f[field::type];
        if (type != 0 && type != 1 && type != 2 && type != 4 && type != 5)
            report.add ("type", recordText (i, item) + " has relation type " + std::to_string (type));
        if (type == 2 && f[field::aBeats] != f[field::bBeats])
            report.add ("type", recordText (i, item) + " relates different beats under type 2");
        // validate later requires this mark for every table vector.
        if (type == 2 && a == b)
            selfIntervals.mark (a);

        if (f[field::subsetsInCommon] > 1325 || (subsetFlag == 0 && f[field::subsetsInCommon] != 0))
            report.add ("common", recordText (i, item) + " has subsets in common out of range");
        if (f[field::komplexInCommon] > 1410 || (komplexFlag == 0 && f[field::komplexInCommon] != 0))
            report.add ("common", recordText (i, item) + " has Komplex members in common out of range");

        // Blocks: one per A, in ascending order of A; inside, ascending (type, B).
        const bool newBlock = i == 0 || a != blockA;
        if (newBlock)
        {
            if (i > 0)
            {
                closeBlock (i, last);
                // Tuple order compares beats, then steps, then form.
                if (! (previousA < a))
                    report.add ("order", recordText (i, item) + " starts a block out of ascending order of A");
            }
            blockStart = i;
            blockA = a;
            previousA = a;
            subsets = 0;
            // A block must open with a type-0 record that has its subset flag set.
            if (type != 0 || subsetFlag != 1)
                report.add ("block", recordText (i, item) + " starts a block but is no type-0 subset record");
        }
        else if (! (previousKey < std::make_tuple (type, b)))
            report.add ("order", recordText (i, item) + " is out of ascending order of type, then B");
        // The key is also set on a block's first record, so that record is the base for the next
        // comparison.
        previousKey = std::make_tuple (type, b);
        aVectors.mark (a);
        bVectors.mark (b);

        subsets += subsetFlag == 1 ? 1 : 0;
        // The subset position carries the running count even on records with a zero flag; flags 1,
        // 0, 1 need positions 1, 1, 2.
        if (f[field::subsetPosition] != subsets || subsets > 1597)
            report.add ("position", recordText (i, item) + " has subset position " + std::to_string (f[field::subsetPosition])
                                        + " where the block has " + std::to_string (subsets) + " subset records");
        // The record position is the one-based place in the block; unreadable items do not count
        // toward it.
        const auto position = static_cast<long long> (i - blockStart + 1);
        if (f[field::recordPosition] != position || position > 1757)
            report.add ("position", recordText (i, item) + " has record position " + std::to_string (f[field::recordPosition])
                                        + " at place " + std::to_string (position) + " of its block");
        last = f;
    }
    if (recordCount > 0)
        closeBlock (recordCount, last);

    // Each table vector must appear as A, as B and in a type-2 self record, and no vector may fall
    // outside the index space.
    VectorMarks expected;
    for (const auto& v : tableVectors())
        expected.mark ({ v[0], v[1], v[2] });
    if (aVectors != expected)
        report.add ("vector set", "the blocks are not exactly the 1,516 vectors");
    if (bVectors != expected)
        report.add ("vector set", "the vectors B are not exactly the 1,516 vectors");
    if (selfIntervals != expected)
        report.add ("vector set", "not every vector has a type-2 record relating it to itself");

    return report.lines;
}
} // namespace relationcheck
