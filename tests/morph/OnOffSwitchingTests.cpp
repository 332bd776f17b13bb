/*
 * Checks the on/off morph switch. switchThresholds spreads one threshold per differing item over 0
 * to 100. switchIndex turns a morph value into how many thresholds it has passed, and
 * differenceCount gives how many items of a category differ. applySwitch writes that many items of
 * patch b into the shown values in list order and the rest from a. Tests start from handSet values
 * so a control left alone is easy to spot, and they check that locks and exclusions drop items
 * from both the write and the count.
 */
#include "morph/OnOffSwitching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

using namespace tarvelin::morph;
namespace F = tarvelin::morph::FieldIndex;

namespace
{
// What the controls show before the switch: values no patch below holds, so a control the switch
// leaves alone is easy to tell.
FieldValues handSet()
{
    Patch hand;
    hand.SequencerPath = 9;
    hand.LegatoLoop = 22;
    // Only indices 1 to 4 are set, the four sequencers the tests address as ES_Type(1) to
    // ES_Type(4).
    for (int k = 1; k <= 4; ++k)
    {
        hand.ES_Type[(size_t) k] = 3;
        hand.ES_Speed[(size_t) k] = 16;
    }
    // Passing through recallPatch gives values indexed by field, the same form applySwitch writes
    // into.
    return recallPatch (hand);
}

// A default patch with the listed Kill steps turned on; each step number is used directly as the
// array index.
Patch withKills (std::initializer_list<int> steps)
{
    Patch p;
    for (int s : steps)
        p.Kill[(size_t) s] = true;
    return p;
}
} // namespace

TEST (SwitchThresholds, SpreadEvenlyAndBunchBelowHundred)
{
    struct Case { int differing; std::vector<float> at; };
    const Case cases[] = {
        { 1, { 0, 50, 100 } },
        { 2, { 0, 33, 66, 99 } },
        { 3, { 0, 25, 50, 75, 100 } },
        { 9, { 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 } },
        { 10, { 0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99 } },
        { 21, { 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.differing);
        // Thresholds sit at multiples of 100 / (differing + 1) with the quotient truncated: for 10
        // the step is 9, so the last of the 12 entries is 9 * 11 = 99 instead of 100, and for 21
        // the step is 4, ending at 88.
        const auto t = switchThresholds (c.differing);
        ASSERT_EQ (t.differing, c.differing);
        for (size_t i = 0; i < c.at.size(); ++i)
            EXPECT_EQ (t.at[i], c.at[i]) << "threshold " << i;
    }

    // No differences: no thresholds; a count beyond any category is held to the table's size.
    EXPECT_EQ (switchThresholds (0).at[1], 0.0f);
    EXPECT_EQ (switchThresholds (-4).differing, 0);
    EXPECT_EQ (switchThresholds (500).differing, 21);
}

TEST (SwitchIndex, AValueOnAThresholdCountsAsPassed)
{
    struct Case { int differing; float morphValue; int index; };
    for (auto c : { Case { 1, 49.99f, 0 }, Case { 1, 50, 1 }, Case { 1, 100, 2 },
                    Case { 2, 32.9f, 0 }, Case { 2, 33, 1 }, Case { 2, 66, 2 }, Case { 2, 99, 3 }, Case { 2, 100, 3 },
                    Case { 3, 50, 2 }, Case { 3, 74.07f, 2 },
                    Case { 21, 84, 21 }, Case { 21, 100, 22 },
                    Case { 3, -1, 0 }, Case { 3, std::nanf (""), 0 }, Case { 0, 100, 0 } })
    {
        // The index counts the thresholds from at[1] up that the value reaches. With 3 differing
        // (25, 50, 75, 100), 74.07 reaches 25 and 50 and gives 2. With 2 differing, 100 gives 3,
        // the same as 99. A negative value, NaN or a zero count gives 0.
        EXPECT_EQ (switchIndex (switchThresholds (c.differing), c.morphValue), c.index)
            << c.differing << " differing at " << c.morphValue;
    }
}

TEST (DifferenceCount, CountsEveryDifferingItemOfTheCategoryLockedOrNot)
{
    // Each change below falls in at most one category. Discrete gets the path, sequencer 1 type
    // and sequencer 4 speed; buttons gets sequencer 3 reverse and the pitch invert.
    Patch a, b;
    b.Kill[3] = b.Kill[21] = true;
    b.Mute[1] = true;
    b.VelocityMute[8] = 1.0f;
    b.SequencerPath = 4;
    b.ES_Type[1] = 2;
    b.ES_Speed[4] = 5;
    b.ES_Reverse[3] = true;
    b.InvertPitches = 1;
    // Continuous settings are no items of any category.
    b.Pitch[1] = 72;
    b.ES_Beats[1] = 9;

    struct Case { SwitchCategory category; int count; };
    for (auto c : { Case { SwitchCategory::kill, 2 }, Case { SwitchCategory::mute, 1 }, Case { SwitchCategory::legato, 0 },
                    Case { SwitchCategory::ratchet, 0 }, Case { SwitchCategory::discrete, 3 },
                    Case { SwitchCategory::buttons, 2 }, Case { SwitchCategory::velocityMute, 1 } })
    {
        // The count is symmetric in its two patches and zero for a patch compared with itself.
        EXPECT_EQ (differenceCount (a, b, c.category), c.count) << (int) c.category;
        EXPECT_EQ (differenceCount (b, a, c.category), c.count);
        EXPECT_EQ (differenceCount (b, b, c.category), 0);
    }
}

TEST (OnOffSwitch, FirstIndexDifferingItemsShowTheTargetInListOrder)
{
    // Only kills 3, 7 and 12 differ; kill 1 is on in both patches, so it adds no threshold.
    const Patch a = withKills ({ 1 });
    const Patch b = withKills ({ 1, 3, 7, 12 });
    struct Case { int index; std::vector<int> fromB; };
    for (const auto& c : { Case { 0, {} }, Case { 2, { 3, 7 } }, Case { 3, { 3, 7, 12 } }, Case { 50, { 3, 7, 12 } }, Case { -5, {} } })
    {
        SCOPED_TRACE (c.index);
        FieldValues shown = handSet();
        shown[(size_t) F::Kill (5)] = 1.0;  // changed by hand since the last pass
        shown[(size_t) F::Kill (1)] = 0.0;
        // Index 2 takes the first two differing items, kills 3 and 7, from b. Every other kill
        // step, differing or not, is written from a, so hand-set kill 5 goes back off and kill 1
        // back on. An index above the count of 3 acts as 3, and a negative one acts as 0.
        applySwitch (shown, a, b, SwitchCategory::kill, c.index, MorphSettings {});
        for (int step = 1; step <= 21; ++step)
        {
            bool fromB = false;
            for (int s : c.fromB)
                fromB = fromB || s == step;
            const double expected = fromB || step == 1 ? 1.0 : 0.0;
            EXPECT_EQ (shown[(size_t) F::Kill (step)], expected) << "step " << step;
        }
    }
}

TEST (OnOffSwitch, TargetVelocityMuteTurnsTheToggleOnOnceReached)
{
    Patch a, b;
    b.VelocityMute[4] = 1.0f;
    FieldValues shown = handSet();
    // At index 0 velocity mute 4 shows a's off state; index 1 reaches the single difference, so it
    // then shows b's on state.
    applySwitch (shown, a, b, SwitchCategory::velocityMute, 0, MorphSettings {});
    EXPECT_EQ (shown[(size_t) F::VelocityMute (4)], 0.0);
    applySwitch (shown, a, b, SwitchCategory::velocityMute, 1, MorphSettings {});
    EXPECT_EQ (shown[(size_t) F::VelocityMute (4)], 1.0);
}

TEST (OnOffSwitch, LocksAndExclusionsKeepTheirItemsAndTakeNoShareOfTheIndex)
{
    Patch a, b;
    b.SequencerPath = 5;
    b.LegatoLoop = 4;
    a.LegatoLoop = 1;
    b.InvertPitches = 1;
    for (int k = 1; k <= 4; ++k)
    {
        b.ES_Type[(size_t) k] = 4;
        b.ES_Speed[(size_t) k] = 2;
        b.ES_Invert[(size_t) k] = true;
        b.ES_Reverse[(size_t) k] = true;
    }
    const FieldValues hand = handSet();

    // Path lock, index 1: the path stays as shown and the legato loop takes the one switch.
    {
        MorphSettings s;
        s.locks.path = true;
        FieldValues shown = hand;
        // With the path locked, the differing discrete items start with the legato loop, so index
        // 1 switches only that. The unswitched ES_Type(1) still takes a's value 1 over the
        // hand-set 3.
        applySwitch (shown, a, b, SwitchCategory::discrete, 1, s);
        EXPECT_EQ (shown[(size_t) F::SequencerPath], 9.0);
        EXPECT_EQ (shown[(size_t) F::LegatoLoop], 4.0);
        EXPECT_EQ (shown[(size_t) F::ES_Type (1)], 1.0);
    }
    // Rhythm excluded: only the path, the legato loop and the pitch invert move.
    {
        MorphSettings s;
        s.excludeRhythm = true;
        FieldValues shown = hand;
        // Indices 10 and 9 are the full discrete and button counts for these patches, so every
        // item the exclusion leaves switches to b.
        applySwitch (shown, a, b, SwitchCategory::discrete, 10, s);
        applySwitch (shown, a, b, SwitchCategory::buttons, 9, s);
        EXPECT_EQ (shown[(size_t) F::SequencerPath], 5.0);
        EXPECT_EQ (shown[(size_t) F::LegatoLoop], 4.0);
        EXPECT_EQ (shown[(size_t) F::InvertPitches], 1.0);
        // Excluded items keep the hand-set shown values (types 3, speeds 16) instead of a's,
        // unlike items that are only below the index.
        for (int k = 1; k <= 4; ++k)
            for (int field : { F::ES_Type (k), F::ES_Speed (k), F::ES_Invert (k), F::ES_Reverse (k) })
                EXPECT_EQ (shown[(size_t) field], hand[(size_t) field]) << patchFields()[(size_t) field].name;
    }
    // Primary excluded: sequencer 1 stays, sequencers 2..4 switch.
    {
        MorphSettings s;
        s.excludePrimary = true;
        FieldValues shown = hand;
        applySwitch (shown, a, b, SwitchCategory::discrete, 10, s);
        applySwitch (shown, a, b, SwitchCategory::buttons, 9, s);
        for (int field : { F::ES_Type (1), F::ES_Speed (1), F::ES_Invert (1), F::ES_Reverse (1) })
            EXPECT_EQ (shown[(size_t) field], hand[(size_t) field]) << patchFields()[(size_t) field].name;
        for (int k = 2; k <= 4; ++k)
        {
            EXPECT_EQ (shown[(size_t) F::ES_Type (k)], 4.0);
            EXPECT_EQ (shown[(size_t) F::ES_Speed (k)], 2.0);
            EXPECT_EQ (shown[(size_t) F::ES_Invert (k)], 1.0);
            EXPECT_EQ (shown[(size_t) F::ES_Reverse (k)], 1.0);
        }
    }
}

TEST (OnOffSwitch, ButtonsSwitchSequencerThreeBeforeSequencerTwo)
{
    Patch a, b;
    b.ES_Invert[2] = true;
    b.ES_Invert[3] = true;
    FieldValues shown = handSet();
    // The button list puts sequencer 3 before sequencer 2, so index 1 switches invert 3 and leaves
    // invert 2 at a's off state.
    applySwitch (shown, a, b, SwitchCategory::buttons, 1, MorphSettings {});
    EXPECT_EQ (shown[(size_t) F::ES_Invert (3)], 1.0);
    EXPECT_EQ (shown[(size_t) F::ES_Invert (2)], 0.0);

    // The discrete list runs 1, 2, 3, 4.
    b.ES_Type[2] = 2;
    b.ES_Type[3] = 2;
    // On the discrete list index 1 takes ES_Type(2) first, and type 3 shows a's value 1.
    applySwitch (shown, a, b, SwitchCategory::discrete, 1, MorphSettings {});
    EXPECT_EQ (shown[(size_t) F::ES_Type (2)], 2.0);
    EXPECT_EQ (shown[(size_t) F::ES_Type (3)], 1.0);
}
