/*
 * Checks each randomiser item against a second RandomSource seeded the same way. Each test replays
 * the same draws by hand and compares the fields runRandomiserItem wrote with base + (draw mod
 * spread), so the order of the draws matters as much as their spans. defaultsInput gives the
 * controls at their defaults, and each test changes only the fields it needs. Other tests cover
 * the scale items' pitch rows and quantiser toggles, the pulse bound per level, the Euclidean
 * block, and generation of patches A, B and C. recallPatch turns a Patch back into field values
 * for comparison.
 */
#include "morph/Randomiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace tarvelin::morph;
namespace F = tarvelin::morph::FieldIndex;

namespace
{
// The controls as a fresh instance shows them: every field at its parameter's default.
RandomiserInput defaultsInput()
{
    RandomiserInput in;
    // Copies each field's parameter default, so tests that compare untouched fields with the input
    // are comparing against the real defaults.
    for (int f = 0; f < numPatchFields; ++f)
        in.fields[(size_t) f] = patchFields()[(size_t) f].def;
    // Sets toggles 1 to 12 and leaves index 0 as constructed; the tests only read 1 to 12.
    for (int k = 1; k <= 12; ++k)
        in.quantiser.include[(size_t) k] = true;
    // The quantiser starts off, so a pitch item that turns it on shows up in out.quantiser.on.
    in.quantiser.on = false;
    return in;
}

// A seed whose first draw satisfies `pred`, searched from 1.
template <typename Pred>
std::uint64_t seedWhoseFirstDraw (Pred pred)
{
    // Tries seeds in order with a fresh probe each time, so the returned seed's first next() is
    // the value pred accepted. If no seed below 100000 matches, it records a failure and returns 1
    // so the test still runs.
    for (std::uint64_t seed = 1; seed < 100000; ++seed)
        if (RandomSource probe (seed); pred (probe.next()))
            return seed;
    ADD_FAILURE() << "no such seed";
    return 1;
}

// Truncates the stored value to int; every field compared this way holds a whole-number setting.
int field (const RandomiserOutcome& out, int f)
{
    return (int) out.fields[(size_t) f];
}

// Each drawn field with its documented span: value = base + (r mod spread).
struct Draw { int field; int base; int spread; };
} // namespace

TEST (Randomiser, SequencerSettingsTakeEachDrawInOrder)
{
    // A draw of K >= 1 for the step count, so every later draw has a range.
    const auto seed = seedWhoseFirstDraw ([] (int r) { return r % 17 == 9; });
    // random is consumed by the item, while raw replays the same stream so each expected value
    // comes from the draw the item should have taken.
    RandomSource random (seed), raw (seed);
    const auto in = defaultsInput();
    const auto out = runRandomiserItem (RandomiserItem::sequencerSettings, in, random);

    // The first draw gives K in 0 to 16. With r mod 17 = 9, the step count is 14 and the step size
    // is 1 + (next mod 9).
    const int k = raw.next() % 17;
    EXPECT_EQ (field (out, F::SequencerSteps), k + 5);
    EXPECT_EQ (field (out, F::SequencerStepSize), 1 + raw.next() % k);
    // Each span runs from base to base + spread - 1, e.g. gate length 2001 to 4000 and compress 49
    // to 72; the list order is the draw order.
    for (auto d : { Draw { F::SequencerPath, 1, 6 }, Draw { F::SequencerRange, 1, 176 }, Draw { F::Swing, 1, 21 },
                    Draw { F::GateLength, 2001, 2000 }, Draw { F::SequencerHumanise, 51, 200 },
                    Draw { F::SequencerCompress, 49, 24 } })
    {
        SCOPED_TRACE (patchFields()[(size_t) d.field].name);
        EXPECT_EQ (field (out, d.field), d.base + raw.next() % d.spread);
    }
    // These three are set without a draw; master 100 and compress 0 are the same tail that the
    // title test checks.
    EXPECT_EQ (field (out, F::LegatoLoop), 1);
    EXPECT_EQ (field (out, F::VelocityMaster), 100);
    EXPECT_EQ (field (out, F::VelocityCompress), 0);
    // Steps, step size and six spans make eight draws; one draw more or fewer would shift every
    // later comparison.
    EXPECT_EQ (random.next(), raw.next()) << "the block draws exactly eight numbers";

    // Nothing outside the block and the tail moves.
    const std::set<int> written { F::SequencerSteps, F::SequencerStepSize, F::SequencerPath, F::SequencerRange,
                                  F::Swing, F::GateLength, F::SequencerHumanise, F::SequencerCompress,
                                  F::LegatoLoop, F::VelocityMaster, F::VelocityCompress };
    // Every other field must still equal the input, which holds the defaults.
    for (int f = 0; f < numPatchFields; ++f)
        if (written.count (f) == 0)
        {
            EXPECT_EQ (out.fields[(size_t) f], in.fields[(size_t) f]) << patchFields()[(size_t) f].name;
        }
    EXPECT_FALSE (out.quantiserSet);
    EXPECT_FALSE (out.patchesGenerated);
}

TEST (Randomiser, StepCountDrawOfZeroSelectsTheFirstStepSizeWithoutADraw)
{
    // 1 + (r mod K) with K = 0 was a modulo by zero.
    const auto seed = seedWhoseFirstDraw ([] (int r) { return r % 17 == 0; });
    RandomSource random (seed), raw (seed);
    auto in = defaultsInput();
    // A non-default step size shows that the item writes 1 rather than leaving the input's value.
    in.fields[(size_t) F::SequencerStepSize] = 7;
    const auto out = runRandomiserItem (RandomiserItem::sequencerSettings, in, random);

    // Skips the step-count draw; the step size takes no draw, so the path reads the second one.
    raw.next();
    // A draw with r mod 17 = 0 gives 0 + 5 steps.
    EXPECT_EQ (field (out, F::SequencerSteps), 5);
    EXPECT_EQ (field (out, F::SequencerStepSize), 1);
    EXPECT_EQ (field (out, F::SequencerPath), 1 + raw.next() % 6) << "the path takes the very next draw";
    EXPECT_EQ (field (out, F::SequencerRange), 1 + raw.next() % 176);
}

TEST (Randomiser, VelocityBlockTakesEachDrawInOrder)
{
    // A fixed seed is enough here because every spread is non-zero.
    RandomSource random (2024), raw (2024);
    const auto out = runRandomiserItem (RandomiserItem::velocities, defaultsInput(), random);
    // For example, Velocity (1) spans 116 to 125 and Velocity (4) spans 91 to 120; VelocitySteps
    // takes the ninth draw, 3 to 8.
    for (auto d : { Draw { F::Velocity (1), 116, 10 }, Draw { F::Velocity (2), 91, 20 }, Draw { F::Velocity (3), 101, 20 },
                    Draw { F::Velocity (4), 91, 30 }, Draw { F::Velocity (5), 101, 20 }, Draw { F::Velocity (6), 91, 20 },
                    Draw { F::Velocity (7), 101, 20 }, Draw { F::Velocity (8), 101, 25 }, Draw { F::VelocitySteps, 3, 6 } })
    {
        SCOPED_TRACE (patchFields()[(size_t) d.field].name);
        EXPECT_EQ (field (out, d.field), d.base + raw.next() % d.spread);
    }
}

TEST (Randomiser, PitchActionsSetTheRowAndExactlyTheScaleClasses)
{
    struct Case { int item; std::vector<int> classes; };   // quantiser toggles on, 1 = C
    const std::vector<int> all { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    // Items 2 to 7 and 8 to 13 pair up with the same toggles; items 8 to 13 are the scale runs
    // checked in the next test.
    const Case cases[] = {
        { 2, all }, { 8, all },
        { 3, { 1, 3, 5, 6, 8, 10, 12 } }, { 9, { 1, 3, 5, 6, 8, 10, 12 } },
        { 4, { 1, 3, 6, 8, 10 } }, { 10, { 1, 3, 6, 8, 10 } },
        { 5, { 1, 3, 4, 6, 8, 11 } }, { 11, { 1, 3, 4, 6, 8, 11 } },
        { 6, { 1, 3, 5, 7, 9, 11 } }, { 12, { 1, 3, 5, 7, 9, 11 } },
        { 7, { 1, 3, 4, 6, 7, 9, 10, 12 } }, { 13, { 1, 3, 4, 6, 7, 9, 10, 12 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (randomiserItemTexts()[(size_t) c.item]);
        // Fifty seeds per item check the pitch rows over many different draws.
        for (std::uint64_t seed = 1; seed <= 50; ++seed)
        {
            RandomSource random (seed);
            const auto out = runRandomiserItem (c.item, defaultsInput(), random);   // every class on before
            ASSERT_TRUE (out.quantiserSet);
            EXPECT_TRUE (out.quantiser.on);
            const std::set<int> on (c.classes.begin(), c.classes.end());
            for (int k = 1; k <= 12; ++k)
                EXPECT_EQ (out.quantiser.include[(size_t) k], on.count (k) == 1) << "toggle " << k;

            // Random rows stay in the two octaves above 48 and inside the scale.
            for (int n = 1; n <= 21; ++n)
            {
                const int pitch = field (out, F::Pitch (n));
                // 48 to 72 inclusive is the two octaves starting at 48.
                EXPECT_GE (pitch, 48);
                EXPECT_LE (pitch, 72);
                // 1 + (pitch mod 12) maps a pitch to its toggle with 1 = C: 60 gives 1, 67 gives
                // 8.
                EXPECT_EQ (on.count (1 + pitch % 12), 1u) << "step " << n << " pitch " << pitch;
            }
        }
    }
}

TEST (Randomiser, ScaleRunsRiseToTheTopAndFallBackAlongTheScale)
{
    RandomSource random (1);
    // Item 8 uses all twelve classes, so step n is 47 + n: from 48 at step 1 to 68 at step 21,
    // never reaching 72 to turn.
    const auto chromatic = runRandomiserItem (8, defaultsInput(), random);
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ (field (chromatic, F::Pitch (n)), 47 + n);

    // The step that reaches 72, then the run turns back.
    struct Case { int item; int topStep; };
    // topStep is 1 + twice the number of classes: the seven diatonic classes reach 72 at step 15,
    // the five of item 10 at step 11, the eight of item 13 at step 17.
    for (auto c : { Case { 9, 15 }, Case { 10, 11 }, Case { 11, 13 }, Case { 12, 13 }, Case { 13, 17 } })
    {
        SCOPED_TRACE (randomiserItemTexts()[(size_t) c.item]);
        // The same source is reused; only the shape of the pitch row is checked.
        const auto out = runRandomiserItem (c.item, defaultsInput(), random);
        EXPECT_EQ (field (out, F::Pitch (1)), 48);
        EXPECT_EQ (field (out, F::Pitch (c.topStep)), 72);
        for (int n = 2; n <= 21; ++n)
        {
            const int step = field (out, F::Pitch (n)) - field (out, F::Pitch (n - 1));
            if (n <= c.topStep)
            {
                EXPECT_GT (step, 0) << "step " << n;
            }
            else
            {
                // Past the top the run mirrors its way up. With top 15, step 16 compares with
                // Pitch (14) - Pitch (15), so it falls by exactly what step 15 rose.
                EXPECT_EQ (step, field (out, F::Pitch (2 * c.topStep - n)) - field (out, F::Pitch (2 * c.topStep - n + 1)))
                    << "step " << n << " mirrors the way up";
            }
        }
    }
}

TEST (Randomiser, TitleItemOnlyResetsTheVelocityMasterAndCompress)
{
    auto in = defaultsInput();
    // A non-default master and compress show the tail resetting them to 100 and 0.
    in.fields[(size_t) F::VelocityMaster] = 40;
    in.fields[(size_t) F::VelocityCompress] = 70;
    // untouched replays seed 5 to confirm that these items draw nothing.
    RandomSource random (5), untouched (5);
    // All four ids, including 20 and -3, are expected to run the tail alone and to set neither the
    // quantiser nor a base vector load.
    for (int item : { 0, 1, 20, -3 })
    {
        const auto out = runRandomiserItem (item, in, random);
        for (int f = 0; f < numPatchFields; ++f)
        {
            // Expected values: master 100, compress 0, and every other field from the input.
            const double expected = f == F::VelocityMaster ? 100.0 : f == F::VelocityCompress ? 0.0 : in.fields[(size_t) f];
            EXPECT_EQ (out.fields[(size_t) f], expected) << patchFields()[(size_t) f].name;
        }
        EXPECT_FALSE (out.quantiserSet);
        EXPECT_FALSE (out.loadBaseVector);
    }
    EXPECT_EQ (random.next(), untouched.next()) << "the tail draws nothing";
}

TEST (Randomiser, PulseBoundFollowsTheLevel)
{
    struct Case { int level, length, bound; };
    // Expected bounds: level 1 is a third of the length but at least 2 (34 gives 11). Level 2 is
    // half the length but at least 3 (8 gives 4). Level 3 is length - 1 but at least 4, which is
    // the whole of a 4-step rhythm. Levels 4, 0 and 9 are length - 1.
    for (auto c : { Case { 1, 4, 2 }, Case { 1, 8, 2 }, Case { 1, 9, 3 }, Case { 1, 34, 11 },
                    Case { 2, 4, 3 }, Case { 2, 7, 3 }, Case { 2, 8, 4 }, Case { 2, 34, 17 },
                    Case { 3, 4, 4 }, Case { 3, 5, 4 }, Case { 3, 34, 33 },
                    Case { 4, 4, 3 }, Case { 4, 34, 33 }, Case { 0, 10, 9 }, Case { 9, 10, 9 } })
        EXPECT_EQ (randomPulseBound (c.level, c.length), c.bound) << "level " << c.level << " length " << c.length;
}

TEST (Randomiser, EuclideanRhythmsLeaveOffsetsSpeedsAndFlagsAlone)
{
    auto in = defaultsInput();
    for (int k = 1; k <= 4; ++k)
    {
        // Offsets, speeds and invert flags are moved away from the defaults so the test can see
        // that they survive.
        in.fields[(size_t) F::ES_Offset (k)] = 3;
        in.fields[(size_t) F::ES_Speed (k)] = 2;
        in.fields[(size_t) F::ES_Invert (k)] = 1;
    }
    std::set<int> lastTypes;
    for (std::uint64_t seed = 1; seed <= 200; ++seed)
    {
        RandomSource random (seed);
        // Alternating the flag covers both answers: loadBaseVector is expected only when no base
        // vector load is already in progress.
        in.baseVectorLoadInProgress = seed % 2 == 0;
        in.level = 1;
        const auto out = runRandomiserItem (RandomiserItem::euclideanRhythms, in, random);
        // The outcome reports level 4, yet the pulses checked below keep to the bound of the
        // input's level 1.
        EXPECT_EQ (out.level, 4);
        EXPECT_EQ (out.loadBaseVector, ! in.baseVectorLoadInProgress);
        // Sequencer I's type is always 4, while sequencer IV's type varies and is collected across
        // seeds.
        EXPECT_EQ (field (out, F::ES_Type (1)), 4);
        lastTypes.insert (field (out, F::ES_Type (4)));
        for (int k = 1; k <= 4; ++k)
        {
            EXPECT_EQ (field (out, F::ES_Offset (k)), 3);
            EXPECT_EQ (field (out, F::ES_Speed (k)), 2);
            EXPECT_EQ (field (out, F::ES_Invert (k)), 1);
        }
        // Level 1: a third of the length at most, and at least 2.
        for (int k = 1; k <= 4; ++k)
            EXPECT_LE (field (out, F::ES_Steps (k)), std::max (2, field (out, F::ES_Beats (k)) / 3));
    }
    EXPECT_EQ (lastTypes, (std::set<int> { 1, 2, 3, 4 })) << "sequencer IV may end up not active";
}

namespace
{
void expectPlayableRhythms (const FieldValues& v, const char* what)
{
    // Every rhythm needs at least one pulse and one rest, so pulses run from 1 to length - 1.
    for (int k = 1; k <= 4; ++k)
    {
        const int length = (int) v[(size_t) F::ES_Beats (k)];
        const int pulses = (int) v[(size_t) F::ES_Steps (k)];
        EXPECT_GE (pulses, 1) << what << " sequencer " << k;
        EXPECT_LT (pulses, length) << what << " sequencer " << k;
    }
}

void expectInRange (const FieldValues& v, const char* what)
{
    for (int f = 0; f < numPatchFields; ++f)
    {
        const auto& pf = patchFields()[(size_t) f];
        // isfinite rejects NaN and infinities before the range check, which they could otherwise
        // pass or confuse.
        EXPECT_TRUE (std::isfinite (v[(size_t) f])) << what << " " << pf.name;
        // withinRange returning the value unchanged means the value already lies inside the
        // control's range.
        EXPECT_EQ (withinRange (f, v[(size_t) f]), v[(size_t) f]) << what << " " << pf.name;
    }
}
} // namespace

TEST (Randomiser, EveryDrawStaysInItsSpanAndEveryRhythmKeepsARest)
{
    // The documented spans of the drawn settings; each lies inside its control's range.
    struct Span { int field, lo, hi; };
    // The steps span 5 to 21 follows from 5 + (r mod 17); ES_Type (2) spans 2 to 4, while ES_Type
    // (4) may be any type from 1 to 4.
    std::vector<Span> spans { { F::SequencerSteps, 5, 21 }, { F::SequencerStepSize, 1, 16 }, { F::SequencerPath, 1, 6 },
                              { F::SequencerRange, 1, 176 }, { F::Swing, 1, 21 }, { F::GateLength, 2001, 4000 },
                              { F::SequencerHumanise, 51, 250 }, { F::SequencerCompress, 49, 72 },
                              { F::VelocitySteps, 3, 8 }, { F::Velocity (1), 116, 125 }, { F::Velocity (4), 91, 120 },
                              { F::Velocity (8), 101, 125 }, { F::ES_Type (2), 2, 4 }, { F::ES_Type (4), 1, 4 } };
    for (int k = 1; k <= 4; ++k)
        spans.push_back ({ F::ES_Beats (k), 4, 34 });

    for (std::uint64_t seed = 1; seed <= 3000; ++seed)
    {
        RandomSource random (seed);
        auto in = defaultsInput();
        // Seed mod 4 cycles through levels 1 to 4, so each level is covered 750 times.
        in.level = 1 + (int) (seed % 4);   // level 3 draws up to the whole length of a 4-step rhythm
        const auto out = runRandomiserItem (RandomiserItem::everything, in, random);
        expectInRange (out.fields, "controls");
        expectPlayableRhythms (out.fields, "controls");
        for (auto s : spans)
        {
            EXPECT_GE (out.fields[(size_t) s.field], s.lo) << patchFields()[(size_t) s.field].name;
            EXPECT_LE (out.fields[(size_t) s.field], s.hi) << patchFields()[(size_t) s.field].name;
        }

        // Generation reuses the same source, so its draws continue the stream that the everything
        // item left.
        const auto gen = runRandomiserItem (RandomiserItem::generateThreePatches, in, random);
        ASSERT_TRUE (gen.patchesGenerated);
        expectInRange (gen.fields, "shown");
        for (const Patch* p : { &gen.patchA, &gen.patchB, &gen.patchC })
        {
            const auto shown = recallPatch (*p);
            expectInRange (shown, "patch");
            expectPlayableRhythms (shown, "patch");
        }
        // Stops at the first failing seed and names it, instead of repeating failures for all
        // 3000.
        if (HasFailure())
            FAIL() << "seed " << seed;
    }
}

TEST (Randomiser, GeneratedPatchesKeepARestWhenTheirPulsesGrow)
{
    // Patches B and C take one and two pulses more than A. With A at length - 1, or an id the
    // pulse list does not hold, B and C reached the length (or 0): the morph and the pulse clamp
    // then flipped the rhythm on every tick.
    struct Case { int length, pulses, expectB, expectC; };
    // Length 16 with 8 pulses gives 9 and 10. Pulses at or past length - 1 stay at length - 1 (34
    // and 33 give 33; 8 and 40 give 7). Length 5 with 3 pulses caps C at 4, and length 2 leaves 1.
    for (auto c : { Case { 16, 8, 9, 10 }, Case { 5, 3, 4, 4 }, Case { 5, 4, 4, 4 }, Case { 34, 33, 33, 33 },
                    Case { 2, 1, 1, 1 }, Case { 8, 40, 7, 7 } })
    {
        SCOPED_TRACE (testing::Message() << "length " << c.length << " pulses " << c.pulses);
        auto in = defaultsInput();
        in.fields[(size_t) F::ES_Beats (1)] = c.length;
        in.fields[(size_t) F::ES_Steps (1)] = c.pulses;
        in.fields[(size_t) F::SequencerSteps] = 1;   // B and C cannot go below the slider's minimum
        RandomSource random (11);
        const auto out = runRandomiserItem (RandomiserItem::generateTwoPatches, in, random);
        ASSERT_TRUE (out.patchesGenerated);
        // ES_Steps is indexed by sequencer number, so [1] is sequencer I.
        EXPECT_EQ (out.patchB.ES_Steps[1], c.expectB);
        EXPECT_EQ (out.patchC.ES_Steps[1], c.expectC);
        EXPECT_EQ (out.patchB.SequencerSteps, 1);
        EXPECT_EQ (out.patchC.SequencerSteps, 1);
    }
}

TEST (Randomiser, TwoPatchGenerationDerivesBAndCFromTheControls)
{
    auto in = defaultsInput();
    in.fields[(size_t) F::ES_Beats (1)] = 16;
    in.fields[(size_t) F::ES_Steps (1)] = 5;
    in.fields[(size_t) F::SequencerSteps] = 12;
    in.fields[(size_t) F::Pitch (3)] = 67;
    in.fields[(size_t) F::VelocityMaster] = 60;
    RandomSource random (77);
    const auto out = runRandomiserItem (RandomiserItem::generateTwoPatches, in, random);

    // A keeps the controls as they were: 5 pulses and 12 steps.
    EXPECT_EQ (out.patchA.ES_Steps[1], 5);
    EXPECT_EQ (out.patchA.SequencerSteps, 12);
    EXPECT_EQ (out.patchA.Velocity[0], 60.0f) << "A is the controls as they were";
    // Each later patch takes one pulse more and one sequencer step fewer: 5, 6, 7 pulses and 12,
    // 11, 10 steps.
    EXPECT_EQ (out.patchB.ES_Steps[1], 6);
    EXPECT_EQ (out.patchB.SequencerSteps, 11);
    EXPECT_EQ (out.patchC.ES_Steps[1], 7);
    EXPECT_EQ (out.patchC.SequencerSteps, 10);
    for (const Patch* p : { &out.patchB, &out.patchC })
    {
        EXPECT_EQ (p->Pitch[3], 67);
        EXPECT_EQ (p->ES_Beats[1], 16);
        EXPECT_EQ (p->Velocity[0], 100.0f);   // each took the tail of its velocity draw
    }
    EXPECT_NE (out.patchB.Velocity, out.patchC.Velocity) << "B and C draw velocities of their own";
    EXPECT_FALSE (out.quantiserSet);

    // The controls return to A, then the tail.
    auto expected = recallPatch (out.patchA);
    expected[(size_t) F::VelocityMaster] = 100;
    expected[(size_t) F::VelocityCompress] = 0;
    EXPECT_EQ (out.fields, expected);
}

TEST (Randomiser, ThreePatchGenerationIsRepeatableFromASeed)
{
    const auto in = defaultsInput();
    // Two sources with the same seed must give identical patches.
    RandomSource first (99), second (99);
    const auto a = runRandomiserItem (RandomiserItem::generateThreePatches, in, first);
    const auto b = runRandomiserItem (RandomiserItem::generateThreePatches, in, second);
    EXPECT_EQ (recallPatch (a.patchA), recallPatch (b.patchA));
    EXPECT_EQ (recallPatch (a.patchC), recallPatch (b.patchC));
    EXPECT_EQ (a.level, 4);
    EXPECT_TRUE (a.quantiserSet);
    EXPECT_EQ (a.fields, recallPatch (a.patchA)) << "the controls show patch A, which already took the tail";
    // Patch B keeps every pitch of A, steps 1 to 21.
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ (a.patchB.Pitch[(size_t) n], a.patchA.Pitch[(size_t) n]);
}
