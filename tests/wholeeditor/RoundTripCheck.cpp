// Round trip: after a random run, each preset family is saved from the presets page (half of the
// saves with the drawn pattern muted), then everything is changed (randomiser, another Metre and
// Master Loop, the morph and its animation on, the subset sequence, the drawn pattern and its
// mute) and the preset is loaded again. What the family keeps (for the drawn pattern: the pad,
// the mute and what plays once unmuted) must be back as it was at the save, and a second save
// must write the same bytes.
#include "CheckFindings.h"
#include "UserActions.h"
#include "WholeEditorRig.h"

#include "parameters/ParameterTable.h"
#include "presets/FullPresetFile.h"
#include "presets/OrbellePresetFile.h"
#include "presets/PatternMatchFile.h"
#include "presets/PresetLibrary.h"
#include "presets/SubsetSequenceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace
{
using namespace wholeeditor;
namespace presets = tarvelin::presets;
using presets::FamilyId;

constexpr int actionsBeforeSaving = 80;

struct FamilyControls
{
    FamilyId family;
    const char* list;
    const char* load;
    const char* save;
};

const FamilyControls families[] = {
    { FamilyId::fullPresets, "PresetsCombo", "Preset_LoadButton", "Preset_SaveButton" },
    { FamilyId::orbelle, "OrbellePresetsCombo", "Orbelle_LoadButton", "Orbelle_SaveButton" },
    { FamilyId::subsetSequences, "SubsetSequencerPresetsCombo", "SubsetSequencer_LoadButton", "SubsetSequencer_SaveButton" },
    { FamilyId::patternMatch, "PatternMatchPresetsCombo", "PatternMatch_LoadButton", "PatternMatch_SaveButton" },
};

std::string fileText (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The drawn pattern the processor plays once the mute is lifted: the words it holds, and with the
// switch the full preset keeps, whether it plays them at all.
std::string playedOnceUnmuted (TarvelinProcessor& p, bool withSwitch)
{
    std::string text;
    for (const auto* word : { &p.userPatternValue1, &p.userPatternValue2, &p.userPatternValue3,
                              &p.userPatternValue4, &p.userPatternValue5, &p.userPatternValue6 })
        text += std::to_string ((int) word->load()) + " ";
    if (withSwitch)
        text += p.userPatternActiveValue.load() != 0.0f ? "switched on" : "switched off";
    return text;
}

// What each family keeps, as comparable texts: the full preset's settings (by the parameters of
// its controls) and patches; patch A; the subset sequence; the drawn pattern.
std::map<std::string, std::string> keptBy (FamilyId family, TarvelinProcessorEditor& window, TarvelinProcessor& p)
{
    auto& state = p.getEditorState();
    std::map<std::string, std::string> kept;
    auto patch = [&kept] (const char* name, const tarvelin::morph::Patch& patchValues) { kept[name] = presets::writeOrbellePreset (patchValues); };
    switch (family)
    {
        case FamilyId::fullPresets:
            patch ("patch A", state.P1);
            patch ("patch B", state.P2);
            patch ("patch C", state.P3);
            for (const auto& spec : presets::fullPresetSettings())
            {
                const std::string name = spec.name;
                if (auto* control = window.findControl (name))
                {
                    if (auto* parameter = window.boundParameter (*control))
                    {
                        // A list or whole-number setting is kept as the item it shows, never the
                        // fraction a host wrote: it compares by the whole number the shared rule
                        // takes; a continuous one exactly.
                        const auto id = parameter->getParameterID().toStdString();
                        const double raw = parameter->convertFrom0to1 (parameter->getValue());
                        const bool whole = spec.kind == presets::SettingKind::comboId || spec.kind == presets::SettingKind::sliderWhole;
                        std::ostringstream value;
                        if (whole)
                            value << tarvelin::wholeParameterValue (tarvelin::parameterIndex (id), raw);
                        else
                            value << raw;
                        kept["parameter " + id] = value.str();
                    }
                }
            }
            for (int k = 0; k < 6; ++k)
                kept["pattern word " + std::to_string (k + 1)] = std::to_string (*state.Digitised_B()[(size_t) k]);
            kept["drawn pattern on the pad"] = presets::writePatternMatchPreset (state.PatternToMatch_Original);
            kept["custom pattern muted"] = std::string (state.Custom_Sequence_Muted ? "muted" : "playing") + ", parameter "
                                           + std::to_string (p.parameterValue (tarvelin::ParamIndex::Custom_Pattern));
            kept["what plays once unmuted"] = playedOnceUnmuted (p, true);
            break;
        case FamilyId::orbelle:
            patch ("patch A", state.P1);
            break;
        case FamilyId::subsetSequences:
            kept["subset sequence"] = presets::writeSubsetSequencePreset (state.subsetSequence.entries());
            break;
        case FamilyId::patternMatch:
            kept["drawn pattern"] = presets::writePatternMatchPreset (state.PatternToMatch_Original);
            kept["what plays once unmuted"] = playedOnceUnmuted (p, false);
            break;
    }
    return kept;
}

// The first field (between '#' and line ends) two preset texts hold differently.
std::string firstDifference (const std::string& a, const std::string& b)
{
    auto fields = [] (const std::string& text) {
        std::vector<std::string> out (1);
        for (const char c : text)
            if (c == '#' || c == '\n')
                out.emplace_back();
            else
                out.back() += c;
        return out;
    };
    const auto x = fields (a), y = fields (b);
    for (size_t k = 0; k < std::max (x.size(), y.size()); ++k)
    {
        const auto u = k < x.size() ? x[k] : "<end>", v = k < y.size() ? y[k] : "<end>";
        if (u != v)
            return "field " + std::to_string (k + 1) + ": " + u.substr (0, 80) + " / " + v.substr (0, 80);
    }
    return "same";
}

int itemWithText (juce::ComboBox& list, const std::string& text)
{
    for (int k = 0; k < list.getNumItems(); ++k)
        if (list.getItemText (k).toStdString() == text)
            return list.getItemId (k);
    return 0;
}

// Everything a user might change between a save and a load.
void changeEverything (Rig& rig, UserActions& actions, RunLog& log)
{
    auto& window = rig.window();
    log.actions.push_back (actions.showPage (1));
    for (int k = 0; k < 3; ++k)
        log.actions.push_back (actions.chooseItem ("randomizerCombo", 2 + actions.below (18)));
    auto& metre = window.combo ("MetreCombo");
    log.actions.push_back (actions.chooseItem ("MetreCombo", metre.getItemId ((metre.getSelectedItemIndex() + 1 + actions.below (metre.getNumItems() - 1)) % metre.getNumItems())));
    auto& loop = window.combo ("masterLoopCombo");
    log.actions.push_back (actions.chooseItem ("masterLoopCombo", loop.getItemId ((loop.getSelectedItemIndex() + 1 + actions.below (loop.getNumItems() - 1)) % loop.getNumItems())));
    log.actions.push_back (actions.showPage (0));
    log.actions.push_back (actions.clickButton (actions.below (2) == 0 ? "Morph_2DButton" : "Morph_3DButton"));
    if (! window.button ("AnimationButton").getToggleState())
        log.actions.push_back (actions.clickButton ("AnimationButton"));
    log.actions.push_back (actions.showPage (5));
    log.actions.push_back (actions.clickButton ("SubsetSequencer_AddButton"));
    log.actions.push_back (actions.showPage (7));
    log.actions.push_back (actions.clickButton ("Pattern_Match_ClearButton"));
    // Muted the other way, and another pattern drawn.
    log.actions.push_back (actions.clickButton ("Custom_PatternButton"));
    log.actions.push_back (actions.pressRhythmPad());
    for (int k = 0; k < 5; ++k)
        log.actions.push_back (actions.automateParameter());
    rig.playHead.playing = true;
    log.actions.push_back (actions.playAWhile());
}

void roundTrip (Rig& rig, UserActions& actions, RunLog& log, Findings& findings, const FamilyControls& f)
{
    auto& window = rig.window();
    const auto& family = presets::presetFamily (f.family);
    const std::string familyName = family.folderName;
    const std::string name = "Kept" + std::to_string ((int) f.family);
    const auto folder = presets::familyFolder (rig.presetFolder(), family);

    // Half of the saves with the drawn pattern muted, some of them with cells drawn behind the mute.
    if (actions.below (2) == 0)
    {
        log.actions.push_back (actions.clickButton ("Custom_PatternButton"));
        if (actions.below (2) == 0)
            log.actions.push_back (actions.pressRhythmPad());
    }
    log.actions.push_back (actions.showPage (6));
    log.actions.push_back (actions.typeName (name));
    log.actions.push_back (actions.clickButton (f.save));
    findings.at ((int) log.actions.size());
    const auto saved = keptBy (f.family, window, rig.processor());
    const auto savedFile = fileText (folder / (name + ".txt"));
    if (savedFile.empty())
    {
        findings.add (familyName + ": save wrote nothing", name, "name box \"" + window.textEditor ("PresetNameEditor").getText().toStdString() + "\"");
        return;
    }

    changeEverything (rig, actions, log);

    log.actions.push_back (actions.showPage (6));
    auto& list = window.combo (f.list);
    const int item = itemWithText (list, name);
    if (item == 0)
    {
        findings.add (familyName + ": the saved name is not in the list", name, "");
        return;
    }
    log.actions.push_back (actions.chooseItem (f.list, item));
    log.actions.push_back (actions.clickButton (f.load));
    rig.paint();
    log.actions.push_back ("paint");
    findings.at ((int) log.actions.size());

    const auto loaded = keptBy (f.family, window, rig.processor());
    for (const auto& [what, value] : saved)
    {
        const auto found = loaded.find (what);
        const auto now = found == loaded.end() ? std::string ("<none>") : found->second;
        if (now != value)
            findings.add (familyName + ": not as saved", what, firstDifference (value, now) + " (saved / loaded)");
    }

    const std::string again = "Again" + std::to_string ((int) f.family);
    log.actions.push_back (actions.typeName (again));
    log.actions.push_back (actions.clickButton (f.save));
    findings.at ((int) log.actions.size());
    const auto againFile = fileText (folder / (again + ".txt"));
    if (againFile != savedFile)
        findings.add (familyName + ": a second save writes other bytes", again, firstDifference (savedFile, againFile) + " (first / second save)");
}

void runRoundTrip (std::uint64_t seed, Start start)
{
    Rig rig (seed, start);
    RunLog log { seed, start, {} };
    Findings findings;
    rig.openWindow();
    UserActions actions (rig, seed);
    for (int k = 0; k < actionsBeforeSaving; ++k)
        log.actions.push_back (actions.runOne());
    for (const auto& f : families)
        roundTrip (rig, actions, log, findings, f);
    if (! findings.empty())
        ADD_FAILURE() << findings.text() << log.text();
}
} // namespace

TEST (WholeEditor, RoundTrip)
{
    forEachRun (2, runRoundTrip);
}
