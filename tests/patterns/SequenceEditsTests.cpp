/*
 * Tests the pitch rotation menu items against a fixed set of step pitches, and checks the two
 * reset tables that list controls by name, so that each control appears once and each numbered
 * family has the expected number of members.
 */
#include "patterns/SequenceEdits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace tarvelin::patterns;

namespace
{
// Steps 1..5 hold 60..64, the steps after them 70 upwards.
PitchSteps startingPitches()
{
    // Index 0 stays 0 and steps count from 1, so a rotation that reached index 0 would show in the
    // final check.
    PitchSteps p {};
    for (int step = 1; step <= 21; ++step)
        p[(size_t) step] = step <= 5 ? 59 + step : 64 + step;
    return p;
}
} // namespace

TEST (PitchRotation, ItemsRotateOnlyTheActiveSteps)
{
    // itemId picks the menu item; the item text only labels the case in failure output.
    struct Case { const char* item; int activeSteps, itemId; std::vector<int> firstSteps; };
    // Ids 2, 3 and 5 rotate left by 1, 2 and 4, ids 6, 8 and 9 right by 1, 3 and 4; the amount
    // wraps on the active steps, so +4 over 3 steps moves by one and turns 60 61 62 into 61 62 60.
    // Ids 1 and 10, and fewer than two active steps, change nothing.
    const Case cases[] = {
        { "<- [ +1 ]", 5, 2, { 61, 62, 63, 64, 60 } },
        { "-> [ -1 ]", 5, 6, { 64, 60, 61, 62, 63 } },
        { "<- [ +4 ]", 5, 5, { 64, 60, 61, 62, 63 } },
        { "-> [ -4 ]", 5, 9, { 61, 62, 63, 64, 60 } },
        { "<- [ +2 ]", 5, 3, { 62, 63, 64, 60, 61 } },
        { "-> [ -3 ]", 5, 8, { 62, 63, 64, 60, 61 } },
        { "<- [ +4 ] over 3 steps", 3, 5, { 61, 62, 60, 63, 64 } },
        { "-> [ -4 ] over 3 steps", 3, 9, { 62, 60, 61, 63, 64 } },
        { "one step", 1, 2, { 60, 61, 62, 63, 64 } },
        { "no steps", 0, 2, { 60, 61, 62, 63, 64 } },
        { "not a rotation", 5, 1, { 60, 61, 62, 63, 64 } },
        { "not a rotation", 5, 10, { 60, 61, 62, 63, 64 } },
    };
    const auto before = startingPitches();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        SCOPED_TRACE (c.activeSteps);
        const auto after = rotatePitchSteps (before, c.activeSteps, c.itemId);
        for (int step = 1; step <= 5; ++step)
            EXPECT_EQ (after[(size_t) step], c.firstSteps[(size_t) step - 1]) << "step " << step;
        // Steps past the active ones must keep their pitches.
        for (int step = 6; step <= 21; ++step)
            EXPECT_EQ (after[(size_t) step], before[(size_t) step]) << "step " << step;
    }

    // More active steps than there are steps rotates all 21.
    const auto all = rotatePitchSteps (before, 30, 2);
    // Rotating left by one moves step 1's pitch to step 21, so all 21 steps took part, while index
    // 0 stays out.
    EXPECT_EQ (all[21], before[1]);
    EXPECT_EQ (all[1], before[2]);
    EXPECT_EQ (all[0], before[0]);
}

// The glue walks these lists control by control; a control named twice or a family that
// stops short would leave a flag as it was.
TEST (ResetTables, EveryControlIsNamedOnceAndFamiliesCoverEveryStep)
{
    for (const auto* table : { &resetSequencerControls(), &resetEuclidControls() })
    {
        std::set<std::string> names;
        for (const auto& row : *table)
            EXPECT_TRUE (names.insert (row.name).second) << row.name;
    }

    // Counts rows whose name is exactly the stem, an index from 0 to 42 and the suffix; with
    // duplicates caught above, this is the number of distinct indices in that range.
    auto count = [] (const std::vector<ControlReset>& table, const std::string& stem, const std::string& suffix) {
        int n = 0;
        for (const auto& row : table)
            for (int k = 0; k <= 42; ++k)
                n += row.name == stem + std::to_string (k) + suffix;
        return n;
    };
    const auto& sequencer = resetSequencerControls();
    EXPECT_EQ (count (sequencer, "midiSequencer", "Button"), 42);
    EXPECT_EQ (count (sequencer, "midiLegato_", "Button"), 21);
    EXPECT_EQ (count (sequencer, "midiRatchet_", "Button"), 21);
    EXPECT_EQ (count (sequencer, "midiVolume", "Slider"), 10);
    EXPECT_EQ (count (sequencer, "midiVelocityMute_", "Button"), 8);
    // Each of the five Euclidean families must have four combos.
    for (const char* stem : { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_", "EuclideanSpeed_" })
        EXPECT_EQ (count (resetEuclidControls(), stem, "Combo"), 4) << stem;
}
