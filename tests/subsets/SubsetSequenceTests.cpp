/*
 * Tests the list behind sequencer 1's subset menu: edits, labels, range clamping and playback
 * stepping. Entries are built from integers with entry(), and describe() turns every slot back
 * into those integers, so a whole list compares as a short string. Each table case applies its
 * steps to a fresh SubsetSequence, and after every step checks the slot text, the length, the
 * selected id, and that items() holds one more element than there are entries. From the expected
 * values, id 1 is the header, entries sit at ids 2 to 99 (at most 98), and a selected id of 0
 * means nothing is selected.
 */
#include "patterns/SubsetSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvelin::patterns;

namespace
{
// Entry n is a vector of its own, E(2 + n mod 33, 1 + n / 33), so a list reads back as numbers.
SubsetEntry entry (int n)
{
    // Entries 0 to 32 get beats 2 to 34 with one step, and higher numbers add a step per 33. For
    // example, entry(40) is { 2 + 7, 1 + 1 }, which is E(9,2).
    return { 2 + n % 33, 1 + n / 33, false, false };
}

int number (const SubsetEntry& e)
{
    // Inverts entry(): E(9,2) gives (9 - 2) + 33 * (2 - 1) = 40. Entries made any other way read
    // back as some other number.
    return (e.beats - 2) + 33 * (e.steps - 1);
}

// The entries as their numbers, runs of three or more as "first..last"; also checks that every
// listed slot shows its own entry's label and that no slot outside the list holds one.
std::string describe (const SubsetSequence& s)
{
    std::vector<int> numbers;
    // Walks every slot, including the header and the ids past the list, so a label left behind in
    // a freed slot fails the test.
    for (int k = 0; k < SubsetSequence::slotCount; ++k)
    {
        const auto& slot = s.slot (k);
        // Listed slots are ids 2 to 1 + length; any other slot must show an empty label.
        const bool listed = k >= 2 && k < 2 + s.length();
        if (! listed)
        {
            EXPECT_TRUE (slot.label.empty()) << "slot " << k;
            continue;
        }
        // Comparing against a label freshly built from the entry catches a slot whose entry
        // changed but whose label did not.
        EXPECT_EQ (slot.label, subsetEntryLabel (slot.entry)) << "slot " << k;
        numbers.push_back (number (slot.entry));
    }

    std::string text;
    for (size_t i = 0; i < numbers.size();)
    {
        size_t end = i;
        // Extends a run while the next number is one more than the last. In 0 40 1 2, the run 1 2
        // has end - i = 1, so it is written out in full.
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        if (! text.empty())
            text += " ";
        // Only runs of three or more collapse, so 0,1,2 becomes "0..2" while 5,6 stays "5 6".
        if (end - i >= 2)
            text += std::to_string (numbers[i]) + ".." + std::to_string (numbers[end]);
        else
            for (size_t j = i; j <= end; ++j)
                text += (j > i ? " " : "") + std::to_string (numbers[j]);
        i = end + 1;
    }
    return text;
}

enum class Op { add, replace, insert, remove, select, clear, load };

struct Step
{
    Op op;
    // For load, the list handed in is entries 0 to arg - 1, so loading 120 offers 120 entries of
    // which the list keeps 98.
    int arg;                 // entry number (add, replace, insert), id (select), entry count (load)
    // The describe() text expected after the step, followed by the expected length and selected
    // id.
    const char* entries;     // after the step
    int length;
    int selected;
};

void apply (SubsetSequence& s, const Step& step)
{
    switch (step.op)
    {
        case Op::add:     s.add (entry (step.arg)); break;
        case Op::replace: s.replace (entry (step.arg)); break;
        case Op::insert:  s.insert (entry (step.arg)); break;
        case Op::remove:  s.remove(); break;
        case Op::select:  s.select (step.arg); break;
        case Op::clear:   s.clear(); break;
        case Op::load:
        {
            std::vector<SubsetEntry> list;
            for (int n = 0; n < step.arg; ++n)
                list.push_back (entry (n));
            s.load (list);
            break;
        }
    }
}
} // namespace

TEST (SubsetSequenceList, EditsLeaveSlotsLengthAndSelectionAsListed)
{
    struct Case { const char* name; std::vector<Step> steps; };
    // Example from the full-list insert case: selecting id 50 picks entry 48, and the new entry
    // 200 goes after it at id 51. Entry 97 drops off the end, giving "0..48 200 49..96".
    const Case cases[] = {
        { "add appends and selects what it added",
          { { Op::add, 5, "5", 1, 2 }, { Op::add, 6, "5 6", 2, 3 }, { Op::add, 7, "5..7", 3, 4 } } },
        { "replace changes only the selected entry, and nothing without one",
          { { Op::load, 3, "0..2", 3, 2 }, { Op::select, 3, "0..2", 3, 3 }, { Op::replace, 40, "0 40 2", 3, 3 },
            { Op::select, 1, "0 40 2", 3, 1 }, { Op::replace, 41, "0 40 2", 3, 1 },
            { Op::select, 0, "0 40 2", 3, 0 }, { Op::replace, 41, "0 40 2", 3, 0 } } },
        { "insert goes after the selected entry and selects it",
          { { Op::load, 3, "0..2", 3, 2 }, { Op::insert, 40, "0 40 1 2", 4, 3 },
            { Op::select, 5, "0 40 1 2", 4, 5 }, { Op::insert, 41, "0 40 1 2 41", 5, 6 } } },
        { "insert with the header selected goes in front, without a second copy of the first entry",
          { { Op::load, 3, "0..2", 3, 2 }, { Op::select, 1, "0..2", 3, 1 }, { Op::insert, 40, "40 0..2", 4, 2 } } },
        { "insert with nothing selected goes in front, without a second copy of the first entry",
          { { Op::load, 2, "0 1", 2, 2 }, { Op::select, 0, "0 1", 2, 0 }, { Op::insert, 40, "40 0 1", 3, 2 } } },
        { "insert into an empty list",
          { { Op::insert, 40, "40", 1, 2 } } },
        { "remove selects the next entry, then the new last one, then the header",
          { { Op::load, 3, "0..2", 3, 2 }, { Op::select, 3, "0..2", 3, 3 }, { Op::remove, 0, "0 2", 2, 3 },
            { Op::remove, 0, "0", 1, 2 }, { Op::remove, 0, "", 0, 1 }, { Op::remove, 0, "", 0, 1 } } },
        { "an id the list does not hold selects nothing, and remove then removes nothing",
          { { Op::load, 1, "0", 1, 2 }, { Op::select, 3, "0", 1, 0 }, { Op::remove, 0, "0", 1, 0 },
            { Op::select, -4, "0", 1, 0 }, { Op::select, 200, "0", 1, 0 } } },
        { "clear empties the list and selects the header",
          { { Op::load, 2, "0 1", 2, 2 }, { Op::clear, 0, "", 0, 1 }, { Op::add, 5, "5", 1, 2 } } },
        { "load keeps the first 98 entries; an empty load selects the header",
          { { Op::load, 120, "0..97", 98, 2 }, { Op::load, 0, "", 0, 1 } } },
        { "a full list takes no more and selects nothing",
          { { Op::load, 98, "0..97", 98, 2 }, { Op::add, 200, "0..97", 98, 0 } } },
        { "insert into a full list drops the last entry; after slot 99 it changes nothing",
          { { Op::load, 98, "0..97", 98, 2 }, { Op::select, 50, "0..97", 98, 50 },
            { Op::insert, 200, "0..48 200 49..96", 98, 51 }, { Op::select, 99, "0..48 200 49..96", 98, 99 },
            { Op::insert, 201, "0..48 200 49..96", 98, 99 } } },
        { "insert in front of a full list",
          { { Op::load, 98, "0..97", 98, 2 }, { Op::select, 1, "0..97", 98, 1 }, { Op::insert, 200, "200 0..96", 98, 2 } } },
        { "remove from a full list frees slot 99 for the next add",
          { { Op::load, 98, "0..97", 98, 2 }, { Op::remove, 0, "1..97", 97, 2 }, { Op::add, 200, "1..97 200", 98, 99 },
            { Op::replace, 201, "1..97 201", 98, 99 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SubsetSequence s;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE ("step " + std::to_string (i + 1));
            const auto& step = c.steps[i];
            apply (s, step);
            EXPECT_EQ (describe (s), step.entries);
            EXPECT_EQ (s.length(), step.length);
            EXPECT_EQ (s.selectedId(), step.selected);
            // The extra element in items() is the header.
            EXPECT_EQ ((int) s.items().size(), s.length() + 1);
        }
    }
}

// From the expected labels: both flags give [ri], only the first gives [i], only the second gives
// [r], and neither gives [p].
TEST (SubsetSequenceList, ShowsHeaderAndLabelsAndLoadsOnlyEntries)
{
    SubsetSequence s;
    s.add ({ 12, 5, true, true });
    s.add ({ 3, 1, false, false });
    s.add ({ 16, 4, true, false });
    s.add ({ 7, 2, false, true });

    const auto items = s.items();
    ASSERT_EQ (items.size(), 5u);
    const std::pair<int, const char*> shown[] = {
        { 1, "Subset Sequencer" }, { 2, "E(12,5) [ri]" }, { 3, "E(3,1) [p]" }, { 4, "E(16,4) [i]" }, { 5, "E(7,2) [r]" }
    };
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, shown[i].first);
        EXPECT_EQ (items[i].text, shown[i].second);
    }

    EXPECT_EQ (s.entryAt (2), (SubsetEntry { 12, 5, true, true }));
    EXPECT_EQ (s.entryAt (5), (SubsetEntry { 7, 2, false, true }));
    // With four entries at ids 2 to 5, the header id 1, ids below it and ids past the last entry
    // all return no entry.
    for (int id : { -1, 0, 1, 6, 99, 100 })
        EXPECT_FALSE (s.entryAt (id).has_value()) << id;
    EXPECT_EQ (s.entries().size(), 4u);

    EXPECT_STREQ (subsetReplaceButtonCaption (false), "replace current sequence");
    EXPECT_STREQ (subsetReplaceButtonCaption (true), "insert sequence (after)");
}

// A preset line or a K-Matrix vector outside sequencer 1's lists would select no item there.
TEST (SubsetSequenceList, EntriesFromOutsideAreHeldToSequencerRanges)
{
    SubsetSequence s;
    // Beats come back held to 2..34 and steps to 1..34, independently of each other, so { -5, 40 }
    // becomes E(2,34) even though its steps exceed its beats.
    s.load ({ { 0, 0, false, false }, { 99, 99, true, false }, { -5, 40, false, false } });
    EXPECT_EQ (s.entryAt (2), (SubsetEntry { 2, 1, false, false }));
    EXPECT_EQ (s.entryAt (3), (SubsetEntry { 34, 34, true, false }));
    EXPECT_EQ (s.entryAt (4), (SubsetEntry { 2, 34, false, false }));
    EXPECT_EQ (s.slot (3).label, "E(34,34) [i]");
}

TEST (SubsetPlayback, StepsOneEntryPerLoopAndWrapsOverTwoPasses)
{
    SubsetSequence s;
    for (int n : { 10, 11, 12 })
        s.add (entry (n));

    // While stopped, tick returns 0 and leaves the selection on the last added entry (id 4).
    EXPECT_EQ (s.tick (1), 0) << "stopped: the timer selects nothing";
    EXPECT_EQ (s.selectedId(), 4);

    s.clickPlay();
    ASSERT_TRUE (s.isPlaying());
    EXPECT_STREQ (s.playButtonCaption(), "||");

    // The remainder of the count itself: the first loop (count 1) plays the second entry.
    const int expected[] = { 3, 4, 2, 3, 4, 2 };
    for (int count = 1; count <= 6; ++count)
    {
        EXPECT_EQ (s.tick (count), expected[count - 1]) << "loop " << count;
        EXPECT_EQ (s.selectedId(), expected[count - 1]);
        // Entries 10, 11 and 12 sit at ids 2, 3 and 4, so id k holds entry(8 + k).
        EXPECT_EQ (s.entryAt (s.selectedId()), entry (8 + expected[count - 1]));
    }
    EXPECT_EQ (s.tick (6), 2) << "a count that stays selects the same entry";
    // Count -1 wraps to the last entry, 2 + 2 = id 4.
    EXPECT_EQ (s.tick (-1), 4) << "a negative count still lands on an entry";

    // An entry added while playing joins the next pass.
    s.add (entry (13));
    // With four entries, 7 mod 4 = 3, so the id is 5, the entry just added.
    EXPECT_EQ (s.tick (7), 5);
    EXPECT_TRUE (s.isPlaying());

    s.clickPlay();
    EXPECT_FALSE (s.isPlaying());
    EXPECT_STREQ (s.playButtonCaption(), ">");
    EXPECT_EQ (s.tick (8), 0);

    // Remove stops playback, also with nothing to remove.
    s.clickPlay();
    // Selecting the header leaves nothing for remove to take: the length stays 4, yet playback
    // still stops.
    s.select (1);
    s.remove();
    EXPECT_FALSE (s.isPlaying());
    EXPECT_EQ (s.length(), 4);
}

TEST (SubsetPlayback, EmptySequenceStopsInsteadOfDividingByZero)
{
    // Judging by the last call, the arguments are playing, length and loop count: 5 mod 3 = 2, so
    // the id is 2 + 2 = 4. A zero or negative length, or a stopped player, gives 0.
    EXPECT_EQ (subsetPlaybackId (true, 0, 5), 0);
    EXPECT_EQ (subsetPlaybackId (true, -3, 5), 0);
    EXPECT_EQ (subsetPlaybackId (false, 3, 5), 0);
    EXPECT_EQ (subsetPlaybackId (true, 3, 5), 4);
    // A length above 98 is still capped so the id never passes slot 99.
    EXPECT_LE (subsetPlaybackId (true, 500, 497), 99) << "never past the last slot";

    SubsetSequence s;
    s.clickPlay();
    EXPECT_FALSE (s.isPlaying()) << "an empty list does not start";
    EXPECT_EQ (s.tick (3), 0);

    // Removing the last entry while playing, or loading an empty preset, stops playback.
    s.add (entry (1));
    s.clickPlay();
    // Loading an empty list stops playback and selects the header (id 1).
    s.load ({});
    EXPECT_FALSE (s.isPlaying());
    EXPECT_EQ (s.tick (3), 0);
    EXPECT_EQ (s.selectedId(), 1);
}
