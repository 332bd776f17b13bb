// The generated relation table text: it keeps every rule of the table, the embedded copy is the
// generated file, and the validator itself notices each kind of broken rule.

#include "RelationTextCheck.h"
#include "state/RelationTableText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

namespace
{
// Appends a newline after each problem line, so an empty list gives an empty message and every
// problem prints on its own line when the expectation fails.
std::string joined (const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

// Copies of a good text with one fault put in, by item (the pieces between "#").
class Faults
{
public:
    // Records the offset of every '#' in order. Item i runs from just after the previous '#' (or
    // from 0) up to ends[i], and the '#' itself is left out. A text with no '#' has zero items.
    explicit Faults (const std::string& text) : good (text)
    {
        for (std::size_t i = 0; i < good.size(); ++i)
            if (good[i] == '#')
                ends.push_back (i);
    }

    std::size_t items() const { return ends.size(); }

    // For "a#bc#", ends is {1,4} and item(1) is substr(2, 2), which is "bc".
    std::string item (std::size_t index) const { return good.substr (begin (index), ends[index] - begin (index)); }

    // The tail starts at ends[index], so the '#' that closed the item is kept after the
    // replacement.
    std::string replaced (std::size_t index, const std::string& replacement) const
    {
        return joinedParts ({ view().substr (0, begin (index)), replacement, view().substr (ends[index]) });
    }

    // Parses the item into Fields, lets the caller alter them, and writes them back as
    // comma-separated decimals in field order. If the item does not parse, the untouched good text
    // comes back, which the test's ASSERT_NE then reports.
    std::string changed (std::size_t index, const std::function<void (relationcheck::Fields&)>& change) const
    {
        relationcheck::Fields fields {};
        if (! relationcheck::readRecord (item (index), fields))
            return good;
        change (fields);
        std::string replacement;
        for (std::size_t f = 0; f < fields.size(); ++f)
            replacement += (f ? "," : "") + std::to_string (fields[f]);
        return replaced (index, replacement);
    }

    // Needs index + 1 < items(). The tail from ends[index + 1] brings back the '#' that closed the
    // second item.
    std::string swapped (std::size_t index) const   // item index and the one after it
    {
        return joinedParts ({ view().substr (0, begin (index)), item (index + 1), "#", item (index), view().substr (ends[index + 1]) });
    }

    // Drops count whole items together with their '#'s, cutting from the start of item first to
    // the start of item first + count.
    std::string without (std::size_t first, std::size_t count) const
    {
        return joinedParts ({ view().substr (0, begin (first)), view().substr (begin (first + count)) });
    }

private:
    // Item 0 starts at offset 0; any other item starts one past the '#' that ends the item before
    // it.
    std::size_t begin (std::size_t index) const { return index == 0 ? 0 : ends[index - 1] + 1; }
    std::string_view view() const { return good; }

    // Sums the part sizes first so the result is allocated once rather than regrown while copying.
    static std::string joinedParts (std::initializer_list<std::string_view> parts)
    {
        std::size_t size = 0;
        for (const auto part : parts)
            size += part.size();
        std::string out;
        out.reserve (size);
        for (const auto part : parts)
            out.append (part);
        return out;
    }

    // A reference to the caller's string, which must outlive this object; view() and every copy
    // read from it.
    const std::string& good;
    std::vector<std::size_t> ends;
};

// Parses only the first 100000 characters and counts the leading records whose first three fields
// equal those of record 0. If no record is read, the size check stops the loop before all[0] is
// touched and the result is 0.
std::size_t firstBlockSize (std::string_view text)
{
    const auto all = relationcheck::records (text.substr (0, 100000));
    std::size_t n = 0;
    while (n < all.size() && all[n][0] == all[0][0] && all[n][1] == all[0][1] && all[n][2] == all[0][2])
        ++n;
    return n;
}
} // namespace

TEST (RelationTableText, GeneratedTextKeepsEveryRule)
{
    const auto problems = relationcheck::validate (tarvelin::builtInRelationText());
    EXPECT_TRUE (problems.empty()) << joined (problems);
}

TEST (RelationTableText, EmbeddedTextIsTheGeneratedFile)
{
    // Opening at the end makes tellg report the file size. Binary mode keeps line endings byte for
    // byte, so the comparison below sees the exact bytes.
    std::ifstream file (TARVELIN_RELATION_TABLE_FILE, std::ios::binary | std::ios::ate);
    ASSERT_TRUE (file.good());
    std::string generated (static_cast<std::size_t> (file.tellg()), '\0');
    file.seekg (0);
    file.read (generated.data(), static_cast<std::streamsize> (generated.size()));
    // Comparing sizes first shows both lengths on a mismatch. The content check uses == inside
    // EXPECT_TRUE, so a failure does not print two huge strings.
    EXPECT_EQ (generated.size(), tarvelin::builtInRelationText().size());
    EXPECT_TRUE (generated == tarvelin::builtInRelationText());
}

TEST (RelationTableText, ValidatorNamesEachBrokenRule)
{
    using relationcheck::Fields;
    namespace field = relationcheck::field;
    // A named copy is needed because Faults keeps only a reference to the text it is given.
    const std::string good (tarvelin::builtInRelationText());
    const Faults text (good);
    const auto blockSize = firstBlockSize (good);
    // Index of the final item, which the closing-item case replaces.
    const auto last = text.items() - 1;

    // Each faulty copy is made only when its case runs: the text is tens of megabytes.
    struct Case
    {
        const char* fault;
        std::function<std::string()> text;
        const char* rule;
    };
    const Case cases[] {
        { "leading zero", [&] { return text.replaced (0, "0" + text.item (0)); }, "grammar" },
        { "14 fields", [&] { return text.replaced (1, text.item (1).substr (0, text.item (1).rfind (','))); }, "grammar" },
        { "line break", [&] { return text.replaced (2, text.item (2) + "\n"); }, "grammar" },
        { "no final #", [&] { return good.substr (0, good.size() - 1); }, "grammar" },
        { "closing item changed", [&] { return text.replaced (last, "3 loops per section"); }, "closing" },
        { "vector E(8,4)", [&] { return text.changed (3, [] (Fields& f) { f[field::bBeats] = 8; f[field::bSteps] = 4; }); }, "vector" },
        { "both flags 0", [&] { return text.changed (2, [] (Fields& f) { f[field::komplexFlag] = 0; f[field::komplexVariance] = 0; }); }, "flags" },
        { "subset variance 70", [&] { return text.changed (0, [] (Fields& f) { f[field::subsetVariance] = 70; }); }, "variance" },
        { "variance not a share of 5 beats", [&] { return text.changed (0, [] (Fields& f) { f[field::komplexVariance] = 90; }); }, "variance" },
        { "variance without its flag", [&] { return text.changed (2, [] (Fields& f) { f[field::subsetVariance] = 80; }); }, "variance" },
        { "relation type 3", [&] { return text.changed (0, [] (Fields& f) { f[field::type] = 3; }); }, "type" },
        { "type 2 across beats", [&] { return text.changed (2, [] (Fields& f) { f[field::type] = 2; }); }, "type" },
        { "count in common without flag", [&] { return text.changed (2, [] (Fields& f) { f[field::subsetsInCommon] = 1; }); }, "common" },
        { "record position skips", [&] { return text.changed (2, [] (Fields& f) { f[field::recordPosition] += 1; }); }, "position" },
        { "subset position off", [&] { return text.changed (2, [] (Fields& f) { f[field::subsetPosition] += 1; }); }, "position" },
        { "records swapped", [&] { return text.swapped (2); }, "order" },
        { "block starts with a Komplex-only record", [&] { return text.without (0, 2); }, "block" },
        { "block missing", [&] { return text.without (0, blockSize); }, "vector set" },
    };

    for (const auto& c : cases)
    {
        const auto faulty = c.text();
        // Guards that each case really put its fault in; for example, changed() returns the good
        // text when an item fails to parse.
        ASSERT_NE (faulty, good) << c.fault;
        const auto problems = joined (relationcheck::validate (faulty));
        // The rule name is matched with ":" after it, so "vector:" does not match a "vector set:"
        // line.
        EXPECT_NE (problems.find (std::string (c.rule) + ":"), std::string::npos) << c.fault << "\n" << problems;
    }
}
