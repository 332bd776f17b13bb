#include "presets/FullPresetFile.h"
#include "presets/OrbellePresetFile.h"
#include "presets/PatternMatchFile.h"
#include "presets/PresetText.h"
#include "presets/SubsetSequenceFile.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tarvelin;
using namespace tarvelin::presets;
using presets::testing::golden;

TEST (PresetGolden, EachFileReadsAndWritesBackByteForByte)
{
    struct Case { const char* file; std::function<std::string (const std::string&)> readAndWrite; };
    const Case cases[] = {
        { "full_preset.txt", [] (const std::string& t) { return writeFullPreset (readFullPreset (t)); } },
        { "orbelle_preset.txt", [] (const std::string& t) { return writeOrbellePreset (readOrbellePreset (t)); } },
        { "subset_sequence.txt", [] (const std::string& t) { return writeSubsetSequencePreset (readSubsetSequencePreset (t)); } },
        { "pattern_match.txt", [] (const std::string& t) { return writePatternMatchPreset (readPatternMatchPreset (t)); } },
    };
    for (const auto& c : cases)
    {
        const auto text = golden (c.file);
        ASSERT_FALSE (text.empty()) << c.file;
        EXPECT_EQ (c.readAndWrite (text), text) << c.file;
    }
}

TEST (PresetGolden, FieldsLandWhereTheFileSaysTheyAre)
{
    const auto text = golden ("full_preset.txt");
    EXPECT_EQ (std::count (text.begin(), text.end(), '#'), 579);
    const auto full = readFullPreset (text);
    // Patch blocks: B's pitch 1 is 42, C's 43; Euclidean 3's pulses 5; ratchet only on step 7.
    EXPECT_EQ (full.patches[0].Pitch[1], 41);
    EXPECT_EQ (full.patches[1].Pitch[1], 42);
    EXPECT_EQ (full.patches[2].Pitch[21], 63);
    EXPECT_EQ (full.patches[0].ES_Steps[3], 5);
    EXPECT_TRUE (full.patches[0].Ratchet[7]);
    EXPECT_FALSE (full.patches[0].Ratchet[8]);
    EXPECT_FLOAT_EQ (full.patches[0].SequencerRange, 62.0f);
    EXPECT_FLOAT_EQ (full.patches[0].SequencerTranspose, -12.0f);
    EXPECT_FLOAT_EQ (full.patches[1].Velocity[8], 109.25f);
    EXPECT_FLOAT_EQ (full.patches[0].VelocityMute[2], 1.0f);
    EXPECT_FLOAT_EQ (full.patches[0].VelocityMute[3], 0.0f);
    // Velocity master and compress of B sit in 541 and 542, outside the blocks.
    EXPECT_FLOAT_EQ (full.patches[1].Velocity[0], 90.5f);
    EXPECT_FLOAT_EQ (full.patches[1].Velocity[9], 10.0f);
    EXPECT_EQ (full.setting ("ratchetLoopCombo"), 3);
    EXPECT_EQ (full.setting ("Morph_SensitivitySlider"), 112);
    EXPECT_EQ (full.setting ("Komplex_Set_B_Z"), 3);
    EXPECT_EQ (full.setting ("masterLoopCombo"), 17);
    EXPECT_EQ (full.setting ("Digitised_B_1"), 4369);
    EXPECT_EQ (full.setting ("Sequencer_I_State"), 4);
    EXPECT_EQ (full.setting ("AutoMorph_AB_2Slider"), 100);
    EXPECT_EQ (full.setting ("MetreCombo"), 16);

    const auto orbelle = readOrbellePreset (golden ("orbelle_preset.txt"));
    EXPECT_EQ (orbelle.VelocitySteps, 5);
    EXPECT_FLOAT_EQ (orbelle.Velocity[0], 100.0f);
    EXPECT_FLOAT_EQ (orbelle.VelocityMute[6], 1.0f);

    const auto entries = readSubsetSequencePreset (golden ("subset_sequence.txt"));
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[1], (patterns::SubsetEntry { 12, 5, true, true }));

    const auto pattern = readPatternMatchPreset (golden ("pattern_match.txt"));
    EXPECT_EQ (std::count (pattern.begin(), pattern.end(), 1), 4);
    EXPECT_EQ (pattern[12], 1);
}

TEST (PresetNumbers, WrittenFormsAreFixedAndLocaleFree)
{
    struct Case { double value; const char* text; };
    for (auto c : { Case { 100.0, "100.000000" }, Case { -12.5, "-12.500000" }, Case { 0.0, "0.000000" },
                    Case { -0.0, "0.000000" }, Case { (double) 62.33f, "62.330002" }, Case { 112.53, "112.530000" },
                    Case { 1.0 / 3.0, "0.333333" }, Case { 1e30, "1000000000000000019884624838656.000000" } })
        EXPECT_EQ (realText (c.value), c.text) << c.value;
    EXPECT_EQ (integerText (-5), "-5");
}

TEST (PresetNumbers, HandWrittenFieldsReadAsTheirConversionSays)
{
    // Block field 8 (gate length) is read through a real, block field 12 (pitch 1) as an integer.
    auto orbelleWith = [] (int position, const std::string& token) {
        auto fields = std::string();
        for (int p = 0; p < 163; ++p)
            fields += (p > 0 ? "#" : "") + (p == position ? token : std::string ("x"));
        return readOrbellePreset (fields);
    };
    EXPECT_EQ (orbelleWith (8, "1e3").GateLength, 1000);
    EXPECT_EQ (orbelleWith (12, "1e3").Pitch[1], 1);
    EXPECT_EQ (orbelleWith (8, "1234.9").GateLength, 1234);
    EXPECT_EQ (orbelleWith (12, "12.9").Pitch[1], 12);
    EXPECT_FLOAT_EQ (orbelleWith (153, "0.7").VelocityMute[1], 0.0f);
    EXPECT_FLOAT_EQ (orbelleWith (153, "1.000000").VelocityMute[1], 1.0f);
    EXPECT_EQ (orbelleWith (7, "1.000000\r").InvertPitches, 1);

    // The step counts, the path, the step size and the legato loop read through a real take the
    // whole number their controls show and the engine plays: the nearest.
    EXPECT_EQ (orbelleWith (0, "2.6").VelocitySteps, 3);
    EXPECT_EQ (orbelleWith (1, "8.49").SequencerSteps, 8);
    EXPECT_EQ (orbelleWith (2, "3.51").SequencerPath, 4);
    EXPECT_EQ (orbelleWith (3, "4.7").SequencerStepSize, 5);
    EXPECT_EQ (orbelleWith (6, "6.92").LegatoLoop, 7);

    const auto withSensitivity = [] (const char* token) {
        auto text = writeFullPreset (FullPreset {});
        auto pieces = std::vector<std::string> {};
        size_t start = 0;
        for (size_t hash; (hash = text.find ('#', start)) != std::string::npos; start = hash + 1)
            pieces.push_back (text.substr (start, hash - start));
        pieces.push_back (text.substr (start));
        pieces[485] = token;
        std::string joined;
        for (size_t i = 0; i < pieces.size(); ++i)
            joined += (i > 0 ? "#" : "") + pieces[i];
        return readFullPreset (joined).setting ("Morph_SensitivitySlider");
    };
    EXPECT_EQ (withSensitivity ("112.530000"), 113);
    EXPECT_EQ (withSensitivity ("149.99"), 150);
    EXPECT_EQ (withSensitivity ("119.5"), 120);
    EXPECT_EQ (withSensitivity ("118.5"), 118);
    EXPECT_EQ (withSensitivity ("100.000000"), 100);
}

// A list or whole-number setting is written as the whole number its control shows and the engine
// plays, by the one rule (nearest, halves to even), never the fraction a host left in it; a file
// that holds a fraction there (an older one) reads as that same whole number, so writing what
// was read gives the same bytes.
TEST (PresetNumbers, WholeNumberSettingsAreWrittenAndReadAsTheirShownNumber)
{
    struct Case { const char* what; double held; const char* written; double read; };
    const Case cases[] = {
        { "Morph_SensitivitySlider", 119.85, "120.000000", 120 },
        { "Morph_SensitivitySlider", 118.5, "118.000000", 118 },
        { "SequencerRange", 62.33, "62.000000", 62 },
        { "SequencerTranspose", -12.5, "-12.000000", -12 },
        { "SequencerTranspose", -3.51, "-4.000000", -4 },
        { "Swing", 7.5, "8.000000", 8 },
        { "SequencerCompress", 60.49, "60.000000", 60 },
    };
    // Where field k of a file starts, and its length.
    auto span = [] (const std::string& text, int k) {
        size_t start = 0;
        for (int i = 0; i < k; ++i)
            start = text.find ('#', start) + 1;
        return std::pair { start, text.find ('#', start) - start };
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FullPreset preset;
        int field = -1;
        if (const int setting = fullPresetSettingIndex (c.what); setting >= 0)
        {
            preset.settings[(size_t) setting] = c.held;
            field = fullPresetSettings()[(size_t) setting].field;
        }
        else
        {
            for (int f = 0; f < morph::numPatchFields; ++f)
                if (morph::patchFields()[(size_t) f].name == c.what)
                    field = f;
            ASSERT_GE (field, 0);
            morph::storeValue (preset.patches[0], field, c.held);
        }
        const auto text = writeFullPreset (preset);
        const auto [start, length] = span (text, field);
        EXPECT_EQ (text.substr (start, length), c.written);

        // The same file with the fraction in place, as an older one holds it.
        auto older = text;
        older.replace (start, length, realText (c.held));
        for (const auto& file : { text, older })
        {
            const auto read = readFullPreset (file);
            const double value = fullPresetSettingIndex (c.what) >= 0 ? read.setting (c.what) : morph::storedValue (read.patches[0], field);
            EXPECT_EQ (value, c.read);
            EXPECT_EQ (writeFullPreset (read), text);
        }
    }

    // The Euclidean lists of a patch record, written as integers, read a hand-written fraction as
    // the item the list shows.
    auto orbelleWith = [] (int position, const std::string& token) {
        std::string fields;
        for (int p = 0; p < 163; ++p)
            fields += (p > 0 ? "#" : "") + (p == position ? token : std::string ("x"));
        return readOrbellePreset (fields);
    };
    EXPECT_EQ (orbelleWith (morph::FieldIndex::ES_Beats (2), "16.7").ES_Beats[2], 17);
    EXPECT_EQ (orbelleWith (morph::FieldIndex::ES_Speed (1), "3.6").ES_Speed[1], 4);
    EXPECT_EQ (orbelleWith (morph::FieldIndex::ES_Type (4), "2.49").ES_Type[4], 2);
}

TEST (PresetRanges, OutOfRangeOrMalformedValuesNeverGetOut)
{
    // Whole fields replaced in a default full preset: the setting, the token, and what it reads as.
    struct Case { const char* setting; const char* token; double expected; };
    const Case cases[] = {
        { "MetreCombo", "0", 16 },                  // metre 0 selects nothing: the default
        { "MetreCombo", "33", 16 },
        { "MetreCombo", "7", 7 },
        { "masterLoopCombo", "98", 1 },
        { "subSetsCombo", "-3", 3 },
        { "AutoMorph_AB_PathCombo", "abc", 2 },     // no number: the default stays
        { "AutoMorph_AB_TimerCombo", "", 16 },
        { "Sequencer_Morph_XSlider", "250.5", 100 }, // a slider value is clamped as the slider would
        { "Sequencer_Morph_XSlider", "1e39", 50 },   // beyond a float: malformed
        { "Komplex_Set_A_Beats", "34", 34 },         // a set of sequencer 1's longest rhythm
        { "Komplex_Set_B_Steps", "35", 34 },
        { "Digitised_B_3", "70000", 0 },
        { "Sequencer_II_State", "0", 1 },
        { "AnimationButton", "-7", 1 },
        { "MSlider_1Button", "99999999999999999999", 0 },
    };
    for (const auto& c : cases)
    {
        const int index = fullPresetSettingIndex (c.setting);
        ASSERT_GE (index, 0) << c.setting;
        const int field = fullPresetSettings()[(size_t) index].field;
        std::string text;
        for (int f = 0; f < fullPresetFields; ++f)
            text += (f > 0 ? "#" : "") + (f == field ? std::string (c.token) : std::string ("z"));
        EXPECT_EQ (readFullPreset (text).setting (c.setting), c.expected) << c.setting << " " << c.token;
    }

    // Patch fields: a list choice the list lacks takes the default, a slider value is clamped.
    EXPECT_EQ (readOrbellePreset ("5#12#3#0").SequencerStepSize, 1);       // step size id 0
    EXPECT_EQ (readOrbellePreset ("5#12#3#22").SequencerStepSize, 1);
    EXPECT_EQ (readOrbellePreset ("5#12#3#21").SequencerStepSize, 21);
    EXPECT_EQ (readOrbellePreset ("0#999").SequencerSteps, 21);
    EXPECT_EQ (readOrbellePreset ("0").VelocitySteps, 1);
    const auto fromEmpty = readOrbellePreset ("");
    EXPECT_EQ (fromEmpty.LegatoLoop, 1);                                     // never 0 from a file
    EXPECT_EQ (fromEmpty.ES_Type[1], 4);

    // Subset entries: a length 0 or beyond the list takes the default, flags are 0 or 1.
    const auto entries = readSubsetSequencePreset ("E#0#40#5#-1\r\nE#34#34\r\nE#x\r\n\r\nE#9#2#0#0\r\n");
    ASSERT_EQ (entries.size(), 3u) << "the sequence ends at the empty line";
    EXPECT_EQ (entries[0], (patterns::SubsetEntry { 2, 1, true, true }));
    EXPECT_EQ (entries[1], (patterns::SubsetEntry { 34, 34, false, false }));
    EXPECT_EQ (entries[2], (patterns::SubsetEntry {}));

    const auto pattern = readPatternMatchPreset ("2\r\n-1\r\nx\r\n1");
    EXPECT_EQ (pattern[0], 1);
    EXPECT_EQ (pattern[1], 1);
    EXPECT_EQ (pattern[2], 0);
    EXPECT_EQ (pattern[3], 1);
    EXPECT_EQ (pattern[4], 0) << "a step without a line is off";
}

TEST (PresetFiles, LayoutMatchesTheWrittenForm)
{
    const auto full = writeFullPreset (FullPreset {});
    EXPECT_EQ (std::count (full.begin(), full.end(), '#'), 579);
    EXPECT_EQ (full.find_first_of ("\r\n"), std::string::npos);

    const auto orbelle = writeOrbellePreset (morph::Patch {});
    EXPECT_EQ (std::count (orbelle.begin(), orbelle.end(), '#'), 162);
    EXPECT_EQ (orbelle.find_first_of ("\r\n"), std::string::npos);

    EXPECT_EQ (writeSubsetSequencePreset ({}), "");
    std::vector<patterns::SubsetEntry> many (120, patterns::SubsetEntry { 5, 2, false, true });
    const auto subset = writeSubsetSequencePreset (many);
    EXPECT_EQ (std::count (subset.begin(), subset.end(), '\n'), 98);
    EXPECT_EQ (subset.substr (0, 17), "E(5,2) [r]#5#2#0#");
    EXPECT_EQ (readSubsetSequencePreset (subset).size(), 98u);

    EXPECT_EQ (writePatternMatchPreset ({}).size(), 288u);

    // A later line overrides the fields it holds; the others keep what the first line set.
    const auto twoLines = readOrbellePreset ("5#12#3\n7");
    EXPECT_EQ (twoLines.VelocitySteps, 7);
    EXPECT_EQ (twoLines.SequencerSteps, 12);
}

// A hand-edited file may hold pulses at or beyond their sequencer's length, which the pulse list
// would correct. Every patch comes out of a reader with a rest in each rhythm; the offset is left
// as it is (lowering a length keeps its offset), and a playable file reads back unchanged.
TEST (PresetRanges, ReadersKeepARestInEveryPatchsRhythms)
{
    struct Case { int length, pulses, offset, expectedPulses; };
    const Case cases[] = {
        { 16, 4, 3, 4 },      // playable: unchanged
        { 8, 8, 1, 7 },
        { 8, 20, 12, 7 },
        { 2, 34, 3, 1 },
        { 34, 34, 34, 33 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.length) + "/" + std::to_string (c.pulses) + "/" + std::to_string (c.offset));
        FullPreset preset;
        for (auto& patch : preset.patches)
            for (int k = 1; k <= 4; ++k)
            {
                patch.ES_Beats[(size_t) k] = c.length;
                patch.ES_Steps[(size_t) k] = c.pulses;
                patch.ES_Offset[(size_t) k] = c.offset;
            }
        const auto full = readFullPreset (writeFullPreset (preset));
        const auto orbelle = readOrbellePreset (writeOrbellePreset (preset.patches[1]));
        for (const auto* patch : { &full.patches[0], &full.patches[1], &full.patches[2], &orbelle })
            for (int k = 1; k <= 4; ++k)
            {
                EXPECT_EQ (patch->ES_Beats[(size_t) k], c.length);
                EXPECT_EQ (patch->ES_Steps[(size_t) k], c.expectedPulses);
                EXPECT_EQ (patch->ES_Offset[(size_t) k], c.offset);
            }
    }
}
