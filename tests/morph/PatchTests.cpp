/*
 * Checks the patch field table and the conversions between a Patch and the per-field values its
 * controls show. patchFields gives each field's name, control, parameter and range. storeValue and
 * storedValue write and read one field of a Patch, storePatch builds a Patch from shown values,
 * and recallPatch turns a Patch back into them. Tests pin the table order and counts and check
 * that fields never share storage. They also check how each kind of field is truncated, rounded,
 * read as a flag or held inside its range on store and on recall.
 */
#include "morph/Patch.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace tarvelin::morph;

TEST (PatchTable, FieldsRunInStoredOrderAndNameTheirControls)
{
    const auto& fields = patchFields();
    struct Row { int index; const char* name; const char* control; };
    // Mute controls continue the numbering of the kill buttons, so Mute_1 uses
    // midiSequencer22Button and Mute_21 uses midiSequencer42Button. Velocity_0 is stored at 153,
    // after Velocity_1 at 145 and just before Velocity_9.
    for (auto r : { Row { 0, "VelocitySteps", "midiControl1Slider" },
                    Row { 2, "SequencerPath", "midiControl4Slider" },
                    Row { 3, "SequencerStepSize", "stepSizeCombo" },
                    Row { 6, "LegatoLoop", "legatoLoopCombo" },
                    Row { 7, "InvertPitches", "midiControl7Button" },
                    Row { 11, "Swing", "midiSwingSlider" },
                    Row { 12, "Pitch_1", "midiPitch1Slider" },
                    Row { 32, "Pitch_21", "midiPitch21Slider" },
                    Row { 33, "ES_1_Type", "EuclideanType_1Combo" },
                    Row { 38, "ES_1_Invert", "EuclideanInverted_1Button" },
                    Row { 60, "ES_4_Reverse", "EuclideanReversed_4Button" },
                    Row { 61, "Kill_1", "midiSequencer1Button" },
                    Row { 82, "Mute_1", "midiSequencer22Button" },
                    Row { 102, "Mute_21", "midiSequencer42Button" },
                    Row { 103, "Legato_1", "midiLegato_1Button" },
                    Row { 144, "Ratchet_21", "midiRatchet_21Button" },
                    Row { 145, "Velocity_1", "midiVolume1Slider" },
                    Row { 153, "Velocity_0", "midiVolume0Slider" },
                    Row { 154, "Velocity_9", "midiVolume9Slider" },
                    Row { 162, "VelocityMute_8", "midiVelocityMute_8Button" } })
    {
        SCOPED_TRACE (r.name);
        EXPECT_EQ (fields[(size_t) r.index].name, r.name);
        EXPECT_EQ (fields[(size_t) r.index].controlName, r.control);
    }

    // 40 slider values, 22 list ids, 101 toggle states; each control bound to its own parameter.
    int sliders = 0, lists = 0, toggles = 0;
    std::set<std::string> names;
    std::set<int> parameters;
    for (const auto& f : fields)
    {
        sliders += f.control == ControlKind::slider;
        lists += f.control == ControlKind::comboBox;
        toggles += f.control == ControlKind::toggle;
        names.insert (f.name);
        ASSERT_GE (f.parameterIndex, 0) << f.parameterId;
        parameters.insert (f.parameterIndex);
        EXPECT_LT (f.min, f.max) << f.name;
        // Toggles are exactly the fields whose parameter in the parameter table is boolean.
        EXPECT_EQ (f.control == ControlKind::toggle, tarvelin::parameterTable()[(size_t) f.parameterIndex].isBool) << f.name;
    }
    EXPECT_EQ (sliders, 40);
    EXPECT_EQ (lists, 22);
    EXPECT_EQ (toggles, 101);
    // Equal set sizes mean no two fields share a name and no two share a parameter index.
    EXPECT_EQ (names.size(), (size_t) numPatchFields);
    EXPECT_EQ (parameters.size(), (size_t) numPatchFields);
}

TEST (PatchTable, EveryFieldHasAPlaceOfItsOwnInThePatch)
{
    // Storing into one field changes that field and no other: no two table rows share a member.
    for (int field = 0; field < numPatchFields; ++field)
    {
        SCOPED_TRACE (patchFields()[(size_t) field].name);
        Patch before;
        Patch after = before;
        const double old = storedValue (before, field);
        const auto& f = patchFields()[(size_t) field];
        // Writing max, or min when the old value already equals max, always changes the field,
        // since the table test requires each field's min to be below its max.
        storeValue (after, field, old == f.max ? f.min : f.max);
        EXPECT_NE (storedValue (after, field), old);
        for (int other = 0; other < numPatchFields; ++other)
        {
            if (other == field)
                continue;
            ASSERT_EQ (storedValue (after, other), storedValue (before, other)) << patchFields()[(size_t) other].name;
        }
    }
}

TEST (PatchStore, SlidersOfWholeFieldsAreTruncatedAndOtherValuesKept)
{
    FieldValues shown = recallPatch (Patch {});
    // Pitch and gate length are whole-number sliders and are truncated: 60.99 stores 60 and
    // 3050.75 stores 3050. Transpose and range keep their fractions.
    shown[FieldIndex::Pitch (1)] = 60.99;
    shown[FieldIndex::GateLength] = 3050.75;
    shown[FieldIndex::SequencerTranspose] = -3.5;
    shown[FieldIndex::SequencerRange] = 99.25;
    shown[FieldIndex::VelocityMute (3)] = 1.0;
    shown[FieldIndex::InvertPitches] = 1.0;
    shown[FieldIndex::Kill (4)] = 1.0;

    const Patch stored = storePatch (shown);
    EXPECT_EQ (stored.Pitch[1], 60);
    EXPECT_EQ (stored.GateLength, 3050);
    EXPECT_FLOAT_EQ (stored.SequencerTranspose, -3.5f);
    EXPECT_FLOAT_EQ (stored.SequencerRange, 99.25f);
    EXPECT_EQ (stored.VelocityMute[3], 1.0f);
    EXPECT_EQ (stored.InvertPitches, 1);
    EXPECT_TRUE (stored.Kill[4]);

    // Recalling at once gives back what was shown, except that the truncated sliders now show
    // their whole numbers.
    const FieldValues recalled = recallPatch (stored);
    // The comparison is done in float because fields such as transpose and range are held as float
    // in the Patch.
    for (int field = 0; field < numPatchFields; ++field)
    {
        SCOPED_TRACE (patchFields()[(size_t) field].name);
        const bool truncated = field == FieldIndex::Pitch (1) || field == FieldIndex::GateLength;
        const double expected = truncated ? std::trunc (shown[(size_t) field]) : shown[(size_t) field];
        EXPECT_FLOAT_EQ ((float) recalled[(size_t) field], (float) expected);
    }
}

// A list or whole-number setting held as a whole number keeps the one its control shows and the
// engine plays for the value: the nearest, not the value with its fraction dropped.
TEST (PatchStore, WholeNumberAndListFieldsKeepTheNumberTheirControlShows)
{
    FieldValues shown = recallPatch (Patch {});
    shown[FieldIndex::VelocitySteps] = 2.6;
    shown[FieldIndex::SequencerSteps] = 7.51;
    shown[FieldIndex::SequencerStepSize] = 3.49;
    shown[FieldIndex::ES_Speed (3)] = 11.79;
    shown[FieldIndex::ES_Type (1)] = 2.88;
    // These fields round to nearest: 2.6 gives 3, 7.51 gives 8, 3.49 gives 3, 11.79 gives 12 and
    // 2.88 gives 3. Truncation would give 2, 7, 3, 11 and 2.
    const Patch stored = storePatch (shown);
    EXPECT_EQ (stored.VelocitySteps, 3);
    EXPECT_EQ (stored.SequencerSteps, 8);
    EXPECT_EQ (stored.SequencerStepSize, 3);
    EXPECT_EQ (stored.ES_Speed[3], 12);
    EXPECT_EQ (stored.ES_Type[1], 3);
}

TEST (PatchRecall, AnyNonZeroFlagRecallsTheToggleOn)
{
    Patch p;
    p.VelocityMute[2] = 0.25f;
    p.InvertPitches = 7;
    // Both 0.25 and 7 recall as 1.0 because only non-zero is tested; an entry left at zero stays
    // 0.0.
    const auto shown = recallPatch (p);
    EXPECT_EQ (shown[FieldIndex::VelocityMute (2)], 1.0);
    EXPECT_EQ (shown[FieldIndex::VelocityMute (1)], 0.0);
    EXPECT_EQ (shown[FieldIndex::InvertPitches], 1.0);
}

TEST (PatchStore, ValuesOutsideAFieldsRangeNeverReachThePatchOrTheControls)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each value is stored into every field. Every result must land in [min, max], and NaN stores
    // the field's default rather than a bound.
    const double wild[] = { std::nan (""), inf, -inf, 1e300, -1e300, 3e9, -3e9, -0.5 };
    for (int field = 0; field < numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        SCOPED_TRACE (f.name);
        for (double v : wild)
        {
            Patch p;
            storeValue (p, field, v);
            const double stored = storedValue (p, field);
            EXPECT_TRUE (stored >= f.min && stored <= f.max) << v << " stored as " << stored;
            if (std::isnan (v))
            {
                EXPECT_EQ (stored, f.def);
            }
        }
    }

    // A patch filled from elsewhere (a file, or never stored: legato loop 0, velocity steps 0)
    // still recalls every control inside its range.
    Patch odd;
    // These values are set straight on the Patch without going through storeValue, so recallPatch
    // must clamp them too; legato loop 0 shows as 1.0.
    odd.LegatoLoop = 0;
    odd.VelocitySteps = 0;
    odd.Pitch[5] = std::numeric_limits<int>::max();
    odd.ES_Beats[2] = std::numeric_limits<int>::min();
    odd.Velocity[0] = std::nanf ("");
    odd.Swing = std::numeric_limits<float>::infinity();
    const auto shown = recallPatch (odd);
    for (int field = 0; field < numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        EXPECT_TRUE (shown[(size_t) field] >= f.min && shown[(size_t) field] <= f.max) << f.name;
    }
    EXPECT_EQ (shown[FieldIndex::LegatoLoop], 1.0);
    // VelocityMaster is left at its Patch default, which recalls as 100.
    EXPECT_EQ (shown[FieldIndex::VelocityMaster], 100.0);
}
