#include "morph/BlendCurve.h"
#include "morph/Morph.h"
#include "morph/OnOffSwitching.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace tarvelin::morph;
namespace F = tarvelin::morph::FieldIndex;

namespace
{
// Two patches that differ in every continuous setting by whole amounts, and in a known number of
// items per on/off category: kill 1, mute 2, legato 3, ratchet 4, velocity mute 8, discrete 10,
// buttons 9.
struct TwoPatches
{
    Patch a, b;
};

TwoPatches twoPatches()
{
    TwoPatches t;
    auto& a = t.a;
    auto& b = t.b;
    a.VelocitySteps = 2;         b.VelocitySteps = 8;
    a.SequencerSteps = 4;        b.SequencerSteps = 16;
    a.SequencerStepSize = 1;     b.SequencerStepSize = 5;
    a.SequencerRange = 50;       b.SequencerRange = 150;
    a.SequencerCompress = 40;    b.SequencerCompress = 80;
    a.SequencerTranspose = -12;  b.SequencerTranspose = 12;
    a.Swing = 0;                 b.Swing = 20;
    a.GateLength = 1000;         b.GateLength = 5000;
    a.SequencerHumanise = 0;     b.SequencerHumanise = 400;
    a.SequencerPath = 1;         b.SequencerPath = 5;
    a.LegatoLoop = 1;            b.LegatoLoop = 9;
    a.InvertPitches = 0;         b.InvertPitches = 1;
    for (int n = 1; n <= 21; ++n)
    {
        a.Pitch[(size_t) n] = 50 + n;
        b.Pitch[(size_t) n] = 62 + n;
    }
    for (int k = 1; k <= 4; ++k)
    {
        const auto e = (size_t) k;
        a.ES_Type[e] = 1;    b.ES_Type[e] = 4;
        a.ES_Beats[e] = 8;   b.ES_Beats[e] = 20;
        a.ES_Steps[e] = 3;   b.ES_Steps[e] = 7;
        a.ES_Offset[e] = 1;  b.ES_Offset[e] = 5;
        a.ES_Speed[e] = 1;   b.ES_Speed[e] = 4;
        b.ES_Invert[e] = b.ES_Reverse[e] = true;
    }
    for (int n = 1; n <= 8; ++n)
    {
        a.Velocity[(size_t) n] = 100;
        b.Velocity[(size_t) n] = 20;
        b.VelocityMute[(size_t) n] = 1.0f;
    }
    a.Velocity[0] = 100;  b.Velocity[0] = 50;
    a.Velocity[9] = 0;    b.Velocity[9] = 40;
    b.Kill[5] = true;
    b.Mute[1] = b.Mute[21] = true;
    b.Legato[2] = b.Legato[4] = b.Legato[6] = true;
    b.Ratchet[1] = b.Ratchet[2] = b.Ratchet[3] = b.Ratchet[4] = true;
    return t;
}

bool isSwitched (int field)
{
    const auto kind = patchFields()[(size_t) field].kind;
    bool speed = false;
    for (int k = 1; k <= 4; ++k)
        speed = speed || field == F::ES_Speed (k);
    return kind == FieldKind::list || kind == FieldKind::onOff || speed;
}

// A third, distinct patch for patch C.
Patch thirdPatch()
{
    Patch c = twoPatches().b;
    for (int field = 0; field < numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        storeValue (c, field, f.control == ControlKind::toggle ? 0.0 : std::floor ((f.min + f.max) / 2) + 1);
    }
    c.Kill[9] = c.Mute[9] = c.Legato[9] = c.Ratchet[9] = true;
    c.VelocityMute[1] = 1.0f;
    return c;
}

// What the controls show before a pass: set by hand to values no patch above holds.
FieldValues handSet()
{
    FieldValues v {};
    for (int field = 0; field < numPatchFields; ++field)
        v[(size_t) field] = withinRange (field, patchFields()[(size_t) field].min + 1.0);
    return v;
}

MorphSettings divisor (float d)
{
    MorphSettings s;
    s.divisor = d;
    return s;
}
} // namespace

TEST (MorphAB, WorkedCasesOfTheContinuousSettings)
{
    Patch a, b;
    a.Pitch[1] = 60;          b.Pitch[1] = 72;
    a.VelocitySteps = 3;      b.VelocitySteps = 8;
    a.SequencerTranspose = 0; b.SequencerTranspose = -5;
    a.Swing = 0;              b.Swing = 5;
    const auto at50 = morphAB (a, b, a, 50, MorphSettings {}, handSet());
    EXPECT_EQ (at50[(size_t) F::Pitch (1)], 66.0);
    EXPECT_EQ (at50[(size_t) F::SequencerTranspose], -3.0);  // -2.5, halves away from zero
    EXPECT_EQ (at50[(size_t) F::Swing], 3.0);                // 2.5
    const auto at30 = morphAB (a, b, a, 30, MorphSettings {}, handSet());
    EXPECT_EQ (at30[(size_t) F::VelocitySteps], 4.0);        // 4.08
    EXPECT_NEAR (at30[(size_t) F::Pitch (1)], 62.592, 1e-4); // a blended slider keeps its fraction
}

TEST (MorphAB, SettingsAllThreePatchesAgreeOnKeepAValueSetByHand)
{
    Patch a, b, c;
    a.GateLength = b.GateLength = c.GateLength = 3000;
    a.Pitch[1] = b.Pitch[1] = c.Pitch[1] = 60;
    FieldValues shown = handSet();
    shown[(size_t) F::GateLength] = 5000;
    shown[(size_t) F::Pitch (1)] = 65;

    auto out = morphAB (a, b, c, 40, MorphSettings {}, shown);
    EXPECT_EQ (out[(size_t) F::GateLength], 5000.0);
    EXPECT_EQ (out[(size_t) F::Pitch (1)], 60.0);  // pitches are set on every pass

    // Patch C takes part in the comparison even though the A/B morph never blends it.
    c.GateLength = 4000;
    out = morphAB (a, b, c, 40, MorphSettings {}, shown);
    EXPECT_EQ (out[(size_t) F::GateLength], 3000.0);
}

TEST (MorphAB, LocksAndExclusionsHoldTheirSettings)
{
    const auto p = twoPatches();
    const FieldValues hand = handSet();
    struct Case { const char* name; MorphSettings settings; std::vector<int> held; std::vector<int> moved; };
    MorphSettings stepSize, rhythm, primary, dynamics;
    stepSize.locks.stepSize = true;
    rhythm.excludeRhythm = true;
    primary.excludePrimary = true;
    dynamics.excludeDynamics = true;
    std::vector<int> allRhythm, firstRhythm, laterRhythm;
    for (int k = 1; k <= 4; ++k)
        for (int field : { F::ES_Beats (k), F::ES_Steps (k), F::ES_Offset (k), F::ES_Speed (k), F::ES_Type (k), F::ES_Invert (k) })
        {
            allRhythm.push_back (field);
            (k == 1 ? firstRhythm : laterRhythm).push_back (field);
        }
    const Case cases[] = {
        { "step size lock", stepSize, { F::SequencerStepSize }, { F::SequencerSteps, F::Pitch (1), F::Pitch (21) } },
        { "rhythm excluded", rhythm, allRhythm, { F::LegatoLoop, F::SequencerPath, F::InvertPitches, F::Velocity (1) } },
        { "primary excluded", primary, firstRhythm, laterRhythm },
        { "dynamics excluded", dynamics, { F::VelocityMaster, F::VelocityCompress }, { F::Velocity (1), F::Velocity (8) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto out = morphAB (p.a, p.b, p.a, 100, c.settings, hand);
        for (int field : c.held)
            EXPECT_EQ (out[(size_t) field], hand[(size_t) field]) << patchFields()[(size_t) field].name;
        for (int field : c.moved)
            EXPECT_EQ (out[(size_t) field], storedValue (p.b, field)) << patchFields()[(size_t) field].name;
    }
}

TEST (MorphAB, ContinuousSettingsFollowTheCurveAndOnOffSettingsSwitchAtTheirThresholds)
{
    const auto p = twoPatches();
    struct Position { float slider; double curve; };
    // The curve's weight at each slider position and, per category, how many differing items show
    // patch B there (morph values 0, 15.625, 50, 84.375, 100).
    const Position positions[] = { { 0, 0.0 }, { 25, 0.15625 }, { 50, 0.5 }, { 75, 0.84375 }, { 100, 1.0 } };
    struct Category { std::vector<int> items; std::vector<int> switched; };
    std::vector<int> discrete { F::SequencerPath, F::LegatoLoop }, buttons { F::InvertPitches };
    for (int k = 1; k <= 4; ++k)
        discrete.insert (discrete.end(), { F::ES_Type (k), F::ES_Speed (k) });
    for (int k : { 1, 3, 2, 4 })
        buttons.insert (buttons.end(), { F::ES_Invert (k), F::ES_Reverse (k) });
    std::vector<int> velocityMutes;
    for (int n = 1; n <= 8; ++n)
        velocityMutes.push_back (F::VelocityMute (n));
    const Category categories[] = {
        { { F::Kill (5) }, { 0, 0, 1, 1, 1 } },
        { { F::Mute (1), F::Mute (21) }, { 0, 0, 1, 2, 2 } },
        { { F::Legato (2), F::Legato (4), F::Legato (6) }, { 0, 0, 2, 3, 3 } },
        { { F::Ratchet (1), F::Ratchet (2), F::Ratchet (3), F::Ratchet (4) }, { 0, 0, 2, 4, 4 } },
        { velocityMutes, { 0, 1, 4, 7, 8 } },
        { discrete, { 0, 1, 5, 9, 10 } },
        { buttons, { 0, 1, 5, 8, 9 } },
    };

    for (size_t i = 0; i < std::size (positions); ++i)
    {
        const auto pos = positions[i];
        SCOPED_TRACE (testing::Message() << "slider " << pos.slider);
        const auto out = morphAB (p.a, p.b, p.a, pos.slider, MorphSettings {}, handSet());

        for (int field = 0; field < numPatchFields; ++field)
        {
            if (isSwitched (field))
                continue;
            const auto& f = patchFields()[(size_t) field];
            const double a = storedValue (p.a, field), b = storedValue (p.b, field);
            double expected = a + (b - a) * pos.curve;
            if (f.kind == FieldKind::wholeNumber)
                expected = std::round (expected);
            EXPECT_NEAR (out[(size_t) field], expected, 1e-3) << f.name;
        }

        for (const auto& c : categories)
            for (size_t k = 0; k < c.items.size(); ++k)
            {
                const int field = c.items[k];
                const auto& from = (int) k < c.switched[i] ? p.b : p.a;
                EXPECT_EQ (out[(size_t) field], storedValue (from, field)) << patchFields()[(size_t) field].name;
            }
    }
}

TEST (MorphAB, SensitivityMovesWhereTheItemsSwitch)
{
    Patch a, b;
    b.Kill[1] = b.Kill[2] = b.Kill[3] = true;  // thresholds 25, 50, 75

    // Divisor 150: the slider's end gives morph value 74.07, so two of the three have switched.
    auto out = morphAB (a, b, a, 100, divisor (150), handSet());
    EXPECT_EQ (out[(size_t) F::Kill (1)] + out[(size_t) F::Kill (2)] + out[(size_t) F::Kill (3)], 2.0);

    // Divisor 50: all three have switched once the slider reaches 49.5.
    out = morphAB (a, b, a, 49.5f, divisor (50), handSet());
    EXPECT_EQ (out[(size_t) F::Kill (1)] + out[(size_t) F::Kill (2)] + out[(size_t) F::Kill (3)], 3.0);
}

TEST (MorphAB, CategoryInWhichThePatchesAgreeKeepsAValueSetByHand)
{
    const auto p = twoPatches();
    FieldValues shown = handSet();
    shown[(size_t) F::Kill (9)] = 1.0;  // no patch kills step 9, and only step 5 differs
    Patch b = p.b;
    b.Kill[5] = false;
    const auto out = morphAB (p.a, b, p.a, 60, MorphSettings {}, shown);
    EXPECT_EQ (out[(size_t) F::Kill (9)], 1.0);
    // A category with differences sets every item, also the ones changed by hand.
    EXPECT_EQ (out[(size_t) F::Mute (9)], 0.0);
}

TEST (MorphTriangle, EachCornerShowsItsOwnPatchOnOffSettingsIncluded)
{
    // Corner C used to show C's blended settings with B's flags, lists and switches.
    const auto p = twoPatches();
    const Patch c = thirdPatch();
    const auto atA = morphTriangle (p.a, p.b, c, trianglePosition (37, 0), MorphSettings {}, handSet());
    const auto atB = morphTriangle (p.a, p.b, c, trianglePosition (100, 100), MorphSettings {}, handSet());
    const auto atC = morphTriangle (p.a, p.b, c, trianglePosition (0, 100), MorphSettings {}, handSet());
    EXPECT_EQ (atA, recallPatch (p.a));
    EXPECT_EQ (atB, recallPatch (p.b));
    const auto cValues = recallPatch (c);
    for (int field = 0; field < numPatchFields; ++field)
        EXPECT_EQ (atC[(size_t) field], cValues[(size_t) field]) << patchFields()[(size_t) field].name;
}

TEST (MorphTriangle, OnOffSettingsSwitchAlongTheBaseThenFromA)
{
    Patch a, b, c;
    b.Kill[2] = b.Kill[4] = b.Kill[6] = true;  // A and B differ: thresholds 25, 50, 75
    c.Mute[3] = true;                          // A and B agree, C differs
    c.Kill[10] = true;

    struct Case
    {
        float fromA, fromB;
        std::array<double, 4> kills;  // steps 2, 4, 6, 10
        double mute3;
    };
    const Case cases[] = {
        { 50.0f, 0.0f, { 1, 1, 0, 0 }, 0 },     // half way from A to B
        { 50.0f, 100.0f, { 0, 0, 0, 1 }, 1 },   // half way from A to C: C's one kill and mute differ
        { 100.0f, 100.0f, { 0, 0, 0, 1 }, 1 },  // corner C
        { 0.0f, 100.0f, { 0, 0, 0, 0 }, 0 },    // the apex is A wherever the base stands
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (testing::Message() << "fromA " << k.fromA << " fromB " << k.fromB);
        FieldValues shown = handSet();
        shown[(size_t) F::Mute (7)] = 1.0;
        const auto out = morphTriangle (a, b, c, { k.fromA, k.fromB }, MorphSettings {}, shown);
        EXPECT_EQ (out[(size_t) F::Kill (2)], k.kills[0]);
        EXPECT_EQ (out[(size_t) F::Kill (4)], k.kills[1]);
        EXPECT_EQ (out[(size_t) F::Kill (6)], k.kills[2]);
        EXPECT_EQ (out[(size_t) F::Kill (10)], k.kills[3]);
        EXPECT_EQ (out[(size_t) F::Mute (3)], k.mute3);
        // A category with a difference anywhere sets every item: the hand-set mute goes.
        EXPECT_EQ (out[(size_t) F::Mute (7)], 0.0);
    }
}

TEST (MorphTriangle, BlendsFromBTowardsCThenFromA)
{
    Patch a, b, c;
    a.Pitch[3] = 40;
    b.Pitch[3] = 60;
    c.Pitch[3] = 100;
    // Half way from B to C gives 80; a quarter of the way from A to that gives 40 + 40 x 0.15625.
    const auto out = morphTriangle (a, b, c, { 25.0f, 50.0f }, MorphSettings {}, handSet());
    EXPECT_NEAR (out[(size_t) F::Pitch (3)], 46.25, 1e-4);
    const auto base = morphTriangle (a, b, c, trianglePosition (50, 100), MorphSettings {}, handSet());
    EXPECT_NEAR (base[(size_t) F::Pitch (3)], 80.0, 1e-4);
}

TEST (Morph, EveryResultStaysInItsFieldsRangeWhateverThePatchesHold)
{
    std::mt19937 rng (1234);
    const int ints[] = { std::numeric_limits<int>::min(), -40, -1, 0, 1, 3, 21, 34, 127, 9000, 100000, std::numeric_limits<int>::max() };
    const float inf = std::numeric_limits<float>::infinity();
    const float floats[] = { std::nanf (""), -inf, inf, -1e30f, -37.5f, -0.5f, 0.0f, 0.5f, 1.0f, 63.7f, 150.0f, 1e30f };
    auto pickInt = [&] { return ints[rng() % std::size (ints)]; };
    auto pickFloat = [&] { return floats[rng() % std::size (floats)]; };
    auto wild = [&] {
        Patch p;
        for (int* v : { &p.VelocitySteps, &p.SequencerSteps, &p.SequencerPath, &p.SequencerStepSize, &p.LegatoLoop,
                        &p.InvertPitches, &p.GateLength, &p.SequencerHumanise })
            *v = pickInt();
        for (float* v : { &p.SequencerRange, &p.SequencerCompress, &p.SequencerTranspose, &p.Swing })
            *v = pickFloat();
        for (auto* row : { &p.Pitch })
            for (auto& v : *row)
                v = pickInt();
        for (auto* row : { &p.ES_Type, &p.ES_Beats, &p.ES_Steps, &p.ES_Offset, &p.ES_Speed })
            for (auto& v : *row)
                v = pickInt();
        for (auto* row : { &p.Kill, &p.Mute, &p.Legato, &p.Ratchet })
            for (auto& v : *row)
                v = rng() % 2 == 0;
        for (auto& v : p.Velocity)
            v = pickFloat();
        for (auto& v : p.VelocityMute)
            v = pickFloat();
        return p;
    };

    const float drives[] = { std::nanf (""), -inf, -10, 0, 0.5f, 25, 49.5f, 50, 74.9f, 99, 100, 250, inf };
    for (int round = 0; round < 40; ++round)
    {
        const Patch a = wild(), b = wild(), c = wild();
        FieldValues shown {};
        for (auto& v : shown)
            v = pickFloat();
        for (float d : { 50.0f, 100.0f, 150.0f })
            for (float drive : drives)
            {
                const float other = drives[rng() % std::size (drives)];
                for (const auto& out : { morphAB (a, b, c, drive, divisor (d), shown),
                                         morphTriangle (a, b, c, { drive, other }, divisor (d), shown) })
                    for (int field = 0; field < numPatchFields; ++field)
                    {
                        const auto& f = patchFields()[(size_t) field];
                        const double v = out[(size_t) field];
                        ASSERT_TRUE (v >= f.min && v <= f.max) << f.name << " = " << v << " at drive " << drive;
                        if (f.control == ControlKind::toggle)
                        {
                            ASSERT_TRUE (v == 0.0 || v == 1.0) << f.name;
                        }
                    }
            }
    }
}

// A patch may hold a rhythm its lists would not keep (a hand-edited preset, a host's value taken
// as patch A). A morph hands the lists only what they keep given what they show: pulses below
// the length, and a changed offset within the new length. Otherwise each pass fights the lists'
// own correction.
TEST (Morph, HandsTheEuclideanListsOnlyRhythmsTheyKeep)
{
    struct Case { int length, pulses, offset; };
    const Case unplayable[] = { { 8, 8, 1 }, { 8, 20, 12 }, { 2, 34, 34 }, { 16, 15, 17 }, { 34, 34, 34 } };
    auto kept = [] (const FieldValues& v, const FieldValues& shown, int k) {
        const double length = v[(size_t) F::ES_Beats (k)];
        const double offset = v[(size_t) F::ES_Offset (k)];
        return v[(size_t) F::ES_Steps (k)] < length && v[(size_t) F::ES_Steps (k)] >= 1
               && (offset == shown[(size_t) F::ES_Offset (k)] || offset <= length);
    };

    for (const auto& c : unplayable)
    {
        SCOPED_TRACE (std::to_string (c.length) + "/" + std::to_string (c.pulses) + "/" + std::to_string (c.offset));
        auto [a, b] = twoPatches();
        const Patch third = thirdPatch();
        for (int k = 1; k <= 4; ++k)
        {
            a.ES_Beats[(size_t) k] = c.length;
            a.ES_Steps[(size_t) k] = c.pulses;
            a.ES_Offset[(size_t) k] = c.offset;
        }
        for (const auto& shown : { handSet(), recallPatch (b) })
            for (float drive : { 0.0f, 10.0f, 33.0f, 50.0f, 66.6f, 90.0f, 100.0f })
                for (const auto& out : { morphAB (a, b, third, drive, MorphSettings {}, shown),
                                         morphAB (b, a, third, drive, MorphSettings {}, shown),
                                         morphTriangle (a, b, third, { drive, 100.0f - drive }, MorphSettings {}, shown),
                                         morphTriangle (third, b, a, { drive, drive }, MorphSettings {}, shown) })
                    for (int k = 1; k <= 4; ++k)
                        EXPECT_TRUE (kept (out, shown, k)) << "drive " << drive << ", sequencer " << k;

        // Pass after pass the result settles: the lists and the morph stop moving each other (an
        // offset beyond a shrinking length takes one pass more to come within it).
        const auto first = morphAB (a, b, third, 0.0f, MorphSettings {}, handSet());
        const auto second = morphAB (a, b, third, 0.0f, MorphSettings {}, first);
        EXPECT_EQ (morphAB (a, b, third, 0.0f, MorphSettings {}, second), second);
    }

    // An offset beyond the length that the controls already show stays, as lowering the length
    // leaves it; so does a sequencer the morph holds, playable or not.
    auto [a, b] = twoPatches();
    a.ES_Beats[1] = 8;
    a.ES_Offset[1] = 12;
    a.ES_Steps[2] = 30;
    FieldValues shown = recallPatch (a);
    EXPECT_EQ (morphAB (a, b, b, 0.0f, MorphSettings {}, shown)[(size_t) F::ES_Offset (1)], 12.0);
    MorphSettings excluded;
    excluded.excludeRhythm = true;
    shown[(size_t) F::ES_Beats (2)] = 4;
    shown[(size_t) F::ES_Steps (2)] = 9;
    EXPECT_EQ (morphAB (a, b, b, 50.0f, excluded, shown)[(size_t) F::ES_Steps (2)], 9.0);
}

// The offset list corrects a new offset after the whole pass has reached the lists, so against
// the length the pass ends with, not the one the controls showed before it.
TEST (Morph, AChangedOffsetIsHeldToTheLengthThePassEndsWith)
{
    auto [a, b] = twoPatches();
    a.ES_Beats[1] = 16;
    a.ES_Offset[1] = 1;
    b.ES_Beats[1] = 8;
    b.ES_Offset[1] = 16;
    const auto shown = recallPatch (a);
    for (float drive : { 60.0f, 75.0f, 90.0f })
    {
        SCOPED_TRACE (drive);
        const auto out = morphAB (a, b, b, drive, MorphSettings {}, shown);
        const double length = out[(size_t) F::ES_Beats (1)];
        const double offset = out[(size_t) F::ES_Offset (1)];
        ASSERT_LT (length, 16.0);
        ASSERT_NE (offset, 1.0);
        EXPECT_LE (offset, length);
    }
    // The figures heard: at 75 the rhythm is 9 steps long and starts at its last step.
    const auto at75 = morphAB (a, b, b, 75.0f, MorphSettings {}, shown);
    EXPECT_EQ (at75[(size_t) F::ES_Beats (1)], 9.0);
    EXPECT_EQ (at75[(size_t) F::ES_Offset (1)], 9.0);
}
