/*
 * Each preset reader and the index parser are fed truncated golden files, random mixes of digits,
 * signs, separators and raw bytes, and golden files with one field swapped for an extreme number.
 * After every read, each stored value must be finite and inside its allowed range.
 * expectAllInRange runs one input through all four family readers and parseIndex, so a single
 * string exercises every reader. expectPatchInRange is its per-patch check. Only ranges are
 * asserted, never particular values, so the checks hold for any input.
 */
#include "presets/FullPresetFile.h"
#include "presets/OrbellePresetFile.h"
#include "presets/PatternMatchFile.h"
#include "presets/PresetLibrary.h"
#include "presets/SubsetSequenceFile.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvelin;
using namespace tarvelin::presets;
using presets::testing::golden;

namespace
{
// Every field of a patch holds a value its control can show.
void expectPatchInRange (const morph::Patch& patch, const std::string& input)
{
    // An ASSERT inside a helper returns only from the helper, so a bad field ends this patch's
    // loop while the caller goes on; the field index in the message names it.
    for (int f = 0; f < morph::numPatchFields; ++f)
    {
        const double v = morph::storedValue (patch, f);
        ASSERT_TRUE (std::isfinite (v)) << f;
        // withinRange handing back v unchanged means v already lies inside field f's range; the
        // input size tells which truncation failed.
        ASSERT_EQ (morph::withinRange (f, v), v) << "field " << f << " of input of size " << input.size();
    }
}

void expectAllInRange (const std::string& input)
{
    const auto full = readFullPreset (input);
    for (const auto& p : full.patches)
        expectPatchInRange (p, input);
    const auto& table = fullPresetSettings();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const double v = full.settings[i];
        ASSERT_TRUE (v >= table[i].min && v <= table[i].max) << table[i].name << " = " << v;
        // Settings that are not sliders must hold whole numbers: trunc (2.5) is 2 and fails, trunc
        // (3) is 3 and passes.
        if (table[i].kind != SettingKind::slider)
        {
            ASSERT_EQ (v, std::trunc (v)) << table[i].name;
        }
    }

    expectPatchInRange (readOrbellePreset (input), input);

    const auto entries = readSubsetSequencePreset (input);
    // However many entries the text lists, the sequence reader keeps at most 98.
    ASSERT_LE (entries.size(), 98u);
    for (const auto& e : entries)
    {
        ASSERT_TRUE (e.beats >= patterns::minSubsetBeats && e.beats <= patterns::maxSubsetBeats);
        ASSERT_TRUE (e.steps >= patterns::minSubsetSteps && e.steps <= patterns::maxSubsetSteps);
    }

    for (int cell : readPatternMatchPreset (input))
        ASSERT_TRUE (cell == 0 || cell == 1);

    const auto list = parseIndex (presetFamily (FamilyId::fullPresets), input);
    // Slots from 2 on are saved names, and each must pass the check a typed name does; slot 1
    // holds the fixed first name, which that check refuses as reserved.
    for (int k = 2; k < PresetNameList::slotCount; ++k)
        if (! list.slots[(size_t) k].empty())
        {
            ASSERT_EQ (checkNameText (list.slots[(size_t) k]), NameProblem::none);
        }
}
} // namespace

TEST (PresetReaders, EveryTruncationOfAValidFileReadsWithinRange)
{
    for (const char* file : { "full_preset.txt", "orbelle_preset.txt", "subset_sequence.txt", "pattern_match.txt" })
    {
        const auto text = golden (file);
        // n runs from 0 to the full size, so the empty text and the whole file are both read, and
        // every end of text mid-field or mid-record is met once.
        for (size_t n = 0; n <= text.size(); ++n)
            expectAllInRange (text.substr (0, n));
    }
}

TEST (PresetReaders, RandomBytesAndExtremeNumbersNeverCrashNorLeaveARange)
{
    std::mt19937 random (20240611u);
    const std::string alphabet = "0123456789#-+.eE \r\n\t#xX\xff";
    const std::string extremes[] = { "99999999999999999999", "-99999999999999999999", "2147483648", "-2147483649",
                                     "1e400", "-1e400", "3.4e38", "-3.5e38", "nan", "inf", "-0", "1e-400", "" };
    for (int round = 0; round < 400; ++round)
    {
        std::string text;
        // 0 to 699 pieces, so an empty text also occurs.
        const int pieces = (int) (random() % 700);
        for (int p = 0; p < pieces; ++p)
        {
            // One piece in three is an extreme number; the rest split evenly between 0 to 5
            // characters from the alphabet and one arbitrary byte, which may be '#' or a NUL.
            if (random() % 3 == 0)
                text += extremes[random() % std::size (extremes)];
            else if (random() % 2 == 0)
                for (int c = (int) (random() % 6); c > 0; --c)
                    text += alphabet[random() % alphabet.size()];
            else
                text += (char) (random() % 256);
            text += '#';
        }
        expectAllInRange (text);
    }

    // The golden file with one field at a time replaced by an extreme.
    const auto text = golden ("full_preset.txt");
    // at marks the start of the current field and end its '#' or the end of text, since min clamps
    // npos to size; each extreme replaces exactly one field, and at passing the size ends the
    // walk.
    for (size_t at = 0, field = 0; at < text.size() && field < 580; ++field)
    {
        const auto end = std::min (text.find ('#', at), text.size());
        for (const auto& e : extremes)
            expectAllInRange (text.substr (0, at) + e + text.substr (end));
        at = end + 1;
    }
}
