/*
 * Reads and writes a full preset as '#'-separated fields. The fields below 3 * patchBlockFields
 * hold three patch blocks, settings follow, and fields 539..544 in their midst hold record
 * positions 161 and 162 of each patch. buildSettings gives each setting its field number once, and
 * placeOf maps any field back to a setting index or to a patch and position. settingText and
 * readSetting format and parse a setting according to its kind. writeFullPreset walks every field
 * in order, while readFullPreset lays each line's pieces over the defaults and then makes each
 * patch's rhythms playable.
 */
#include "presets/FullPresetFile.h"

#include "parameters/ParameterTable.h"
#include "patterns/EuclideanRhythm.h"
#include "presets/PatchRecord.h"
#include "presets/PresetText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvelin::presets
{
namespace
{
using K = SettingKind;
using N = Notification;

constexpr int firstSettingField = 3 * patchBlockFields; // 483
constexpr int firstPatchVelocityField = 539;            // master, compress of A, B, C
constexpr int lastPatchVelocityField = 544;

// Each add takes the next field number, so the order of the calls below is the file layout;
// inserting or moving a call shifts the field of every later setting.
std::array<SettingSpec, numFullPresetSettings> buildSettings()
{
    std::vector<SettingSpec> t;
    int field = firstSettingField;
    auto add = [&] (const char* name, K kind, N notification, double min, double max, double def) {
        // E.g. once field 538 has been used, the next add sees 539 and writes at 545, leaving the
        // six patch fields free.
        if (field == firstPatchVelocityField)
            field = lastPatchVelocityField + 1;
        t.push_back ({ field++, name, kind, notification, min, max, def });
    };
    // A toggle is a 0..1 setting whose default is 1 or 0.
    auto toggle = [&] (const char* name, N notification, bool def) { add (name, K::toggle, notification, 0, 1, def ? 1 : 0); };

    add ("ratchetLoopCombo", K::comboId, N::async, 1, 22, 1);
    add ("ratchetValueCombo", K::comboId, N::async, 1, 8, 1);
    add ("Morph_SensitivitySlider", K::sliderWhole, N::async, 50, 150, 100);
    toggle ("MSlider_1Button", N::sync, false);
    toggle ("MSlider_2Button", N::sync, false);
    toggle ("AnimationButton", N::sync, false);
    add ("subSetsCombo", K::comboId, N::async, 1, 16, 3);
    // Runs for A and then for B, so each set gets six consecutive fields: its button, then beats,
    // steps, I, R and Z.
    for (const char* set : { "A", "B" })
    {
        // A set takes sequencer 1's rhythm, up to its longest of 34 steps; only those up to 32
        // steps are vectors of the relation table, and every lookup of another finds nothing.
        toggle (set[0] == 'A' ? "KMap_1_Button" : "KMap_2_Button", N::none, false);
        const bool a = set[0] == 'A';
        add (a ? "Komplex_Set_A_Beats" : "Komplex_Set_B_Beats", K::globalNumber, N::global, 0, patterns::maxEuclideanSteps, 0);
        add (a ? "Komplex_Set_A_Steps" : "Komplex_Set_B_Steps", K::globalNumber, N::global, 0, patterns::maxEuclideanSteps, 0);
        add (a ? "Komplex_Set_A_I" : "Komplex_Set_B_I", K::globalNumber, N::global, 0, 1, 0);
        add (a ? "Komplex_Set_A_R" : "Komplex_Set_B_R", K::globalNumber, N::global, 0, 1, 0);
        add (a ? "Komplex_Set_A_Z" : "Komplex_Set_B_Z", K::globalNumber, N::global, 0, 3, 0);
    }
    toggle ("midiControl9Button", N::sync, true);
    for (const char* q : { "midiQuantiser1Button", "midiQuantiser2Button", "midiQuantiser3Button", "midiQuantiser4Button",
                           "midiQuantiser5Button", "midiQuantiser6Button", "midiQuantiser7Button", "midiQuantiser8Button",
                           "midiQuantiser9Button", "midiQuantiser10Button", "midiQuantiser11Button", "midiQuantiser12Button" })
        toggle (q, N::sync, true);
    add ("Sequencer_Morph_ABSlider", K::slider, N::async, 0, 100, 0);
    add ("Sequencer_Morph_XSlider", K::slider, N::async, 0, 100, 50);
    add ("Sequencer_Morph_YSlider", K::slider, N::async, 0, 100, 50);
    add ("masterLoopCombo", K::comboId, N::async, 1, 97, 1);
    for (const char* s : { "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton",
                           "Subset_Interval_Button", "Subset_Distribution_Button", "Subset_Hybrid_Button" })
        toggle (s, N::sync, true);
    for (const char* o : { "VelocitySteps_OverideButton", "PitchSequencerLength_OverideButton",
                           "PitchSequencerPath_OverideButton", "PitchSequencerRange_OverideButton",
                           "PitchSequencerTranspose_OverideButton", "CompressInvert_OverideButton",
                           "Humanise_OverideButton", "Swing_OverideButton", "GateLength_OverideButton",
                           "StepSize_OverideButton", "PitchInvert_OverideButton" })
        toggle (o, N::sync, false);
    toggle ("ExcludeRhythmButton", N::sync, false);
    toggle ("Morph_OveriderButton", N::sync, false);
    // Fields 539..544 belong to the patches.
    add ("midiVolume0Slider", K::slider, N::async, 0, 100, 100);
    add ("midiVolume9Slider", K::slider, N::async, 0, 100, 0);
    toggle ("Lock_Morph_XButton", N::sync, false);
    toggle ("Lock_Morph_YButton", N::sync, false);
    for (const char* w : { "Digitised_B_1", "Digitised_B_2", "Digitised_B_3", "Digitised_B_4", "Digitised_B_5", "Digitised_B_6" })
        add (w, K::globalCode, N::global, 0, 65535, 0);
    toggle ("Custom_PatternButton", N::sync, false);
    // The two action buttons are stored as states only: loading them must not run a match or a clear.
    toggle ("Pattern_MatchButton", N::none, false);
    add ("Pattern_Match_Active", K::globalFlag, N::global, 0, 1, 0);
    add ("User_Pattern_Active", K::globalFlag, N::global, 0, 1, 0);
    toggle ("Pattern_Match_ClearButton", N::none, false);
    toggle ("Pattern_Match_PlusButton", N::sync, false);
    for (const char* s : { "Sequencer_I_State", "Sequencer_II_State", "Sequencer_III_State", "Sequencer_IV_State" })
        add (s, K::globalCode, N::global, 1, 4, 1);
    toggle ("Morph_2DButton", N::sync, true);
    toggle ("Morph_3DButton", N::sync, false);
    add ("AutoMorph_AB_LengthSlider", K::slider, N::async, 1, 7, 2);
    for (const char* p : { "AutoMorph_AB_0Slider", "AutoMorph_AB_1Slider", "AutoMorph_AB_2Slider", "AutoMorph_AB_3Slider",
                           "AutoMorph_AB_4Slider", "AutoMorph_AB_5Slider", "AutoMorph_AB_6Slider" })
        add (p, K::slider, N::async, 0, 100, 0);
    add ("AutoMorph_AB_TimerCombo", K::comboId, N::async, 1, 98, 16);
    add ("AutoMorph_AB_MultiplyCombo", K::comboId, N::async, 1, 21, 1);
    add ("AutoMorph_AB_PathCombo", K::comboId, N::async, 1, 2, 2);
    toggle ("ExcludePrimaryButton", N::sync, false);
    add ("MetreCombo", K::comboId, N::async, 4, 32, 16);

    std::array<SettingSpec, numFullPresetSettings> table {};
    // Copies at most numFullPresetSettings specs; extra specs are dropped, and if fewer were added
    // the rest keep their {} initial values.
    std::copy_n (t.begin(), std::min (t.size(), table.size()), table.begin());
    return table;
}

// What a file position holds: a setting, or a patch's field at a record position.
struct Place
{
    int setting = -1;
    int patch = -1;
    int position = -1;
};

// E.g. field 500 gives setting 17; field 541 gives k 2, so patch 1 at position 161; field 545
// gives setting 545 - 483 - 6 = 56.
Place placeOf (int field) noexcept
{
    if (field < firstSettingField)
        return { -1, field / patchBlockFields, field % patchBlockFields };
    if (field >= firstPatchVelocityField && field <= lastPatchVelocityField)
    {
        const int k = field - firstPatchVelocityField;
        return { -1, k / 2, k % 2 == 0 ? 161 : 162 };
    }
    // Past the patch fields, 6 is taken off so that setting indexes run on without a gap.
    const int s = field - firstSettingField - (field > lastPatchVelocityField ? 6 : 0);
    return { s, -1, -1 };
}

// The whole number a whole-number setting stands for, by the rule its control and the engine use.
double wholeOf (const SettingSpec& spec, double value) noexcept
{
    // Narrows the bounds and default to float and leaves the rounding rule to wholeValueInRange.
    return wholeValueInRange (value, (float) spec.min, (float) spec.max, (float) spec.def);
}

std::string settingText (const SettingSpec& spec, double value)
{
    switch (spec.kind)
    {
        case K::slider:
            return realText (value);
        case K::sliderWhole:
            return realText (wholeOf (spec, value));
        case K::toggle:
        case K::globalFlag:
            // Any nonzero value is written as "1".
            return value != 0.0 ? "1" : "0";
        case K::comboId:
        case K::globalNumber:
        case K::globalCode:
            break;
    }
    // Combo ids, global numbers and codes are clamped to the int32 range and truncated toward
    // zero, so 3.7 becomes 3; NaN or an infinite value writes "0".
    return std::isfinite (value) ? integerText ((std::int64_t) std::clamp (value, -2147483648.0, 2147483647.0)) : "0";
}

void readSetting (const SettingSpec& spec, double& target, std::string_view token) noexcept
{
    // Flags and codes are read as integers; the numbers through a real, so a whole-number setting
    // written with a fraction takes the whole number its control shows, not the fraction dropped.
    const bool integer = spec.kind == K::toggle || spec.kind == K::globalFlag || spec.kind == K::globalCode;
    std::optional<double> value;
    if (! integer)
    {
        if (const auto r = leadingReal (token))
            value = (double) *r;
    }
    else if (const auto i = leadingInt (token))
    {
        value = *i;
    }
    // A token that does not start with a number leaves the target as it was, keeping the default
    // or an earlier line's value.
    if (! value)
        return;

    switch (spec.kind)
    {
        case K::toggle:
        case K::globalFlag:
            target = *value != 0.0 ? 1.0 : 0.0;
            return;
        case K::comboId:
            // An out-of-range combo id falls back to the default rather than to the nearest bound;
            // an id in range is made whole by wholeOf.
            target = (*value < spec.min || *value > spec.max) ? spec.def : wholeOf (spec, *value);
            return;
        case K::globalCode:
            // Codes were read as integers; in range they are kept as read, and out of range they
            // take the default.
            target = (*value < spec.min || *value > spec.max) ? spec.def : *value;
            return;
        case K::slider:
            // E.g. a Sequencer_Morph_XSlider value of 130 reads as 100.
            target = std::clamp (*value, spec.min, spec.max);
            return;
        case K::sliderWhole:
        case K::globalNumber:
            // These always go through wholeOf, with no separate out-of-range fallback to the
            // default here.
            target = wholeOf (spec, *value);
            return;
    }
}
} // namespace

const std::array<SettingSpec, numFullPresetSettings>& fullPresetSettings() noexcept
{
    // Built once, on the first call; later calls return the same table.
    static const auto table = buildSettings();
    return table;
}

int fullPresetSettingIndex (const std::string& name) noexcept
{
    const auto& table = fullPresetSettings();
    // A linear search for an exact name match that returns the first index, or -1 when no name
    // matches.
    for (int i = 0; i < numFullPresetSettings; ++i)
        if (name == table[(size_t) i].name)
            return i;
    return -1;
}

FullPreset::FullPreset()
{
    patches.fill (defaultPresetPatch());
    const auto& table = fullPresetSettings();
    for (size_t i = 0; i < table.size(); ++i)
        settings[i] = table[i].def;
}

double FullPreset::setting (const std::string& name) const noexcept
{
    const int i = fullPresetSettingIndex (name);
    // An unknown name reads as 0.0, which cannot be told apart from a stored 0.
    return i < 0 ? 0.0 : settings[(size_t) i];
}

std::string writeFullPreset (const FullPreset& preset)
{
    const auto& table = fullPresetSettings();
    std::string text;
    text.reserve (6000);
    for (int field = 0; field < fullPresetFields; ++field)
    {
        // Puts '#' between fields only, with none before the first field or after the last.
        if (field > 0)
            text += '#';
        const auto place = placeOf (field);
        if (place.setting >= 0)
            text += settingText (table[(size_t) place.setting], preset.settings[(size_t) place.setting]);
        else
            text += patchValueText (preset.patches[(size_t) place.patch], place.position);
    }
    return text;
}

FullPreset readFullPreset (const std::string& text)
{
    FullPreset preset;
    const auto& table = fullPresetSettings();
    // Every line is applied in turn to the same preset, so a later line overwrites the fields it
    // has and keeps the rest.
    for (auto line : fileLines (text, text.size() + 1))
    {
        const auto pieces = linePieces (line, fullPresetFields);
        // A short line sets only its leading fields; the others keep their default or an earlier
        // line's value.
        for (int field = 0; field < (int) pieces.size(); ++field)
        {
            const auto place = placeOf (field);
            if (place.setting >= 0)
                readSetting (table[(size_t) place.setting], preset.settings[(size_t) place.setting], pieces[(size_t) field]);
            else
                readPatchValue (preset.patches[(size_t) place.patch], place.position, pieces[(size_t) field]);
        }
    }
    // Runs once all lines are applied, so each patch's rhythm check sees its final fields.
    for (auto& patch : preset.patches)
        morph::keepRhythmsPlayable (patch);
    return preset;
}
} // namespace tarvelin::presets
