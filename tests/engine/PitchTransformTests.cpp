/*
 * Checks the pitch helpers one at a time and then realiseNote, which chains them. The chain scales
 * and optionally inverts a note about a pivot and adds a transpose. It then folds the note into
 * 0..127 by octaves, quantises it to the nearest enabled pitch class, and folds it again. Each
 * case gives an input and its expected output, and several carry the arithmetic.
 */
#include "patterns/PitchTransforms.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace tarvelin::patterns;

namespace
{
// Marks the given pitch classes as enabled. Every other entry stays false from
// value-initialisation.
QuantiserKeys only (std::initializer_list<int> classes)
{
    QuantiserKeys keys {};
    for (int c : classes)
        keys[(size_t) c] = true;
    return keys;
}
} // namespace

TEST (PitchTransforms, RangeInversionAndTransposeAboutThePivot)
{
    struct Case { int pitch, pivot, range; bool invert; int transpose; int expected; };
    // The distance from the pivot is scaled by the range percent and truncated toward zero. At
    // 70%, 67 gives 7 x 0.7 = 4.9, so 64, and 64 gives 2.8, so 62. At 200% with a transpose of
    // -12, 72 gives 60 + 24 - 12 = 72.
    const Case cases[] = {
        { 72, 60, 50, false, 0, 66 },
        { 72, 60, 50, true, 0, 54 },
        { 49, 60, 50, false, 0, 55 },    // 11 x 0.5 = 5.5, truncated to 5
        { 48, 60, 50, false, 0, 54 },
        { 67, 60, 70, false, 0, 64 },
        { 63, 60, 70, false, 0, 62 },
        { 64, 60, 70, false, 0, 62 },
        { 70, 60, 70, false, 0, 67 },
        { 64, 60, 100, true, 0, 56 },
        { 60, 60, 100, true, 5, 65 },    // the pivot itself only moves with the transpose
        { 90, 60, 1, false, 3, 63 },     // 1 % puts every note on the pivot
        { 72, 60, 200, false, -12, 72 },
        { 73, 60, 100, false, 0, 73 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (transformAboutPivot (c.pitch, c.pivot, c.range, c.invert, c.transpose), c.expected)
            << c.pitch << " about " << c.pivot << " at " << c.range << "%";
}

TEST (PitchTransforms, FoldingKeepsNotesInTheMidiRangeByOctaves)
{
    struct Case { int in, out; };
    // Each value moves by whole octaves until it lands in 0..127. 140 drops 24 to 116, -13 rises
    // 24 to 11, and 300 drops 180 to 120.
    for (const auto c : { Case { 130, 118 }, Case { 140, 116 }, Case { 139, 127 }, Case { 128, 116 },
                          Case { 127, 127 }, Case { 0, 0 }, Case { -1, 11 }, Case { -3, 9 },
                          Case { -12, 0 }, Case { -13, 11 }, Case { 300, 120 } })
        EXPECT_EQ (foldIntoMidiRange (c.in), c.out) << c.in;
}

TEST (PitchTransforms, QuantiserTakesTheNearestEnabledClassAndTheUpperOneOnATie)
{
    struct Case { int note; QuantiserKeys keys; int expected; };
    // The search goes outward one semitone at a time, trying up before down, so on an equal
    // distance the upper class wins. At note 0, classes 7 to 11 below it are not taken.
    const Case cases[] = {
        { 61, only ({ 0 }), 60 },
        { 66, only ({ 0 }), 72 },         // +6 is tried, -6 never
        { 61, only ({ 0, 2 }), 62 },      // +1 before -1
        { 62, only ({ 0, 4 }), 64 },
        { 61, only ({ 0, 4 }), 60 },
        { 63, only ({ 0, 4 }), 64 },
        { 127, only ({ 0, 11 }), 131 },   // 131 is a B and still a candidate
        { 0, only ({ 7, 8, 9, 10, 11 }), 0 },   // nothing reachable: the note stays
        { 127, only ({ 0, 1 }), 127 },
        { 64, QuantiserKeys {}, 64 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (QuantiseThisNote (c.note, c.keys), c.expected) << c.note;
}

TEST (PitchTransforms, RealisedNoteIsTransformedFoldedQuantisedAndFoldedAgain)
{
    PitchSettings s;
    s.keys = only ({ 0, 11 });
    s.quantiserOn = true;
    EXPECT_EQ (realiseNote (127, s), 119);   // quantised up to 131, folded down an octave

    s.quantiserOn = false;
    EXPECT_EQ (realiseNote (61, s), 61);

    s.quantiserOn = true;
    s.keys = QuantiserKeys {};
    EXPECT_EQ (realiseNote (61, s), 61);     // no key enabled: the quantiser stays out

    PitchSettings wide;
    wide.rangePercent = 200;
    wide.transpose = 36;
    wide.quantiserOn = false;
    EXPECT_EQ (realiseNote (120, wide), 120); // 60 + 120 + 36 = 216, folded to 120
}
