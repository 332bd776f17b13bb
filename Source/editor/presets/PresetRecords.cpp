// What the four preset families take from the editor when saved and give back when loaded. The
// file texts are the preset library's; this file fills them from the controls and the state and
// applies what a reader returned, every value already range-checked.
#include "editor/presets/PresetsPage.h"

#include "editor/morph/PatchesAndMorphing.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/subsets/SubsetsPage.h"

#include "presets/OrbellePresetFile.h"
#include "presets/PatternMatchFile.h"
#include "presets/SubsetSequenceFile.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace presets = tarvelin::presets;
namespace patterns = tarvelin::patterns;
using presets::FamilyId;
using presets::Notification;
using presets::SettingKind;

namespace
{
// The editor-state numbers a full preset keeps, by their names in the file's table. The Komplex
// sets' form ("_Z") is not kept apart: it follows from their invert and reverse flags.
int* stateNumber (tarvelin::EditorState& s, const std::string& name)
{
    auto& a = s.mapVectors.setA;
    auto& b = s.mapVectors.setB;
    const std::pair<const char*, int*> numbers[] = {
        { "Komplex_Set_A_Beats", &a.beats }, { "Komplex_Set_A_Steps", &a.steps },
        { "Komplex_Set_A_I", &a.invert },    { "Komplex_Set_A_R", &a.reverse },
        { "Komplex_Set_B_Beats", &b.beats }, { "Komplex_Set_B_Steps", &b.steps },
        { "Komplex_Set_B_I", &b.invert },    { "Komplex_Set_B_R", &b.reverse },
        { "Sequencer_I_State", &s.Sequencer_I_State },     { "Sequencer_II_State", &s.Sequencer_II_State },
        { "Sequencer_III_State", &s.Sequencer_III_State }, { "Sequencer_IV_State", &s.Sequencer_IV_State },
    };
    for (const auto& [n, target] : numbers)
        if (name == n)
            return target;
    return nullptr;
}

bool* stateFlag (tarvelin::EditorState& s, const std::string& name)
{
    if (name == "Pattern_Match_Active")
        return &s.Pattern_Match_Active;
    if (name == "User_Pattern_Active")
        return &s.User_Pattern_Active;
    return nullptr;
}

// Digitised_B_1 .. _6: the drawn pattern's words, index 0..5, or -1.
int patternWordIndex (const std::string& name)
{
    const std::string stem = "Digitised_B_";
    if (name.rfind (stem, 0) != 0 || name.size() != stem.size() + 1)
        return -1;
    const int k = name.back() - '1';
    return k >= 0 && k < patterns::userPatternWordCount ? k : -1;
}
} // namespace

using tarvelin::editor::PresetsPage;

std::string PresetsPage::presetRecordText (FamilyId family)
{
    switch (family)
    {
        case FamilyId::fullPresets: return presets::writeFullPreset (CreateNewPresetFileData());
        case FamilyId::orbelle: return presets::writeOrbellePreset (state.P1);
        case FamilyId::subsetSequences: return presets::writeSubsetSequencePreset (state.subsetSequence.entries());
        case FamilyId::patternMatch:
            // The pad's pattern, muted or not: the one a full preset saved now keeps too.
            return presets::writePatternMatchPreset (state.PatternToMatch_Original);
    }
    return {};
}

void PresetsPage::applyPresetText (FamilyId family, const std::string& text)
{
    switch (family)
    {
        case FamilyId::fullPresets:
            applyFullPreset (presets::readFullPreset (text));
            break;
        case FamilyId::orbelle:
            state.P1 = presets::readOrbellePreset (text);
            patches.LoadValuesForPatch_1();
            break;
        case FamilyId::subsetSequences:
            state.subsetSequence.load (presets::readSubsetSequencePreset (text));
            subsets.LoadSubsetSequencerFromArray (state.subsetSequence.selectedId());
            break;
        case FamilyId::patternMatch:
            takeLoadedPattern (presets::readPatternMatchPreset (text));
            break;
    }
}

//==============================================================================
presets::FullPreset PresetsPage::CreateNewPresetFileData()
{
    presets::FullPreset preset;
    preset.patches = { state.P1, state.P2, state.P3 };
    const auto& table = presets::fullPresetSettings();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& spec = table[i];
        const std::string name = spec.name;
        auto& value = preset.settings[i];
        switch (spec.kind)
        {
            case SettingKind::comboId: value = combo (name).getSelectedId(); break;
            case SettingKind::slider:
            case SettingKind::sliderWhole: value = slider (name).getValue(); break;
            case SettingKind::toggle: value = button (name).getToggleState() ? 1.0 : 0.0; break;
            case SettingKind::globalFlag:
                if (auto* flag = stateFlag (state, name))
                    value = *flag ? 1.0 : 0.0;
                break;
            case SettingKind::globalNumber:
            case SettingKind::globalCode:
                if (const int word = patternWordIndex (name); word >= 0)
                    value = *state.Digitised_B()[(size_t) word];
                else if (auto* number = stateNumber (state, name))
                    value = *number;
                else if (name == "Komplex_Set_A_Z")
                    value = state.mapVectors.setA.form();
                else if (name == "Komplex_Set_B_Z")
                    value = state.mapVectors.setB.form();
                break;
        }
    }
    return preset;
}

// Field order is the order of effects: a toggle's handlers run as the toggle is set and see the
// fields before it. Lists and sliders move with their parameters at once and their handlers run
// after the last field, seeing the whole file; none of them moves another loaded setting (the
// metre does not pick its master loop). Patch A is recalled so the controls show and the engine
// plays the loaded preset, and the drawn pattern comes last: handlers that clear or mute it (the
// clear and custom-pattern buttons, the loop list) must not discard the file's own.
void PresetsPage::applyFullPreset (const presets::FullPreset& preset)
{
    const juce::ScopedValueSetter<bool> loading (parts.applyingFullPreset, true);
    for (const char* mover : { "AnimationButton", "MSlider_1Button", "MSlider_2Button" })
        setBoundToggle (button (mover), false);

    state.P1 = preset.patches[0];
    state.P2 = preset.patches[1];
    state.P3 = preset.patches[2];

    patterns::UserPatternWords words {};
    std::vector<std::function<void()>> laterHandlers;
    const auto& table = presets::fullPresetSettings();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& spec = table[i];
        const std::string name = spec.name;
        const double value = preset.settings[i];
        switch (spec.kind)
        {
            case SettingKind::comboId:
            {
                auto& list = combo (name);
                // An id this list lacks takes the default; a list never ends without a selection.
                int id = (int) value;
                if (list.indexOfItemId (id) < 0)
                    id = (int) spec.def;
                if (list.indexOfItemId (id) < 0 || list.getSelectedId() == id)
                    break;
                setBoundCombo (list, id);
                if (list.onChange != nullptr)
                    laterHandlers.push_back (list.onChange);
                break;
            }
            case SettingKind::slider:
            case SettingKind::sliderWhole:
            {
                auto& s = slider (name);
                const double v = std::clamp (value, s.getMinimum(), s.getMaximum());
                if (s.getValue() == v)
                    break;
                setBoundSlider (s, v);
                if (s.onValueChange != nullptr)
                    laterHandlers.push_back (s.onValueChange);
                break;
            }
            case SettingKind::toggle:
            {
                auto& b = button (name);
                const bool on = value != 0.0;
                if (spec.notification == Notification::sync)
                {
                    if (b.getToggleState() != on)
                        b.setToggleState (on, juce::sendNotificationSync);
                }
                else
                {
                    setBoundToggle (b, on);
                }
                break;
            }
            case SettingKind::globalFlag:
                if (auto* flag = stateFlag (state, name))
                    *flag = value != 0.0;
                break;
            case SettingKind::globalNumber:
            case SettingKind::globalCode:
                if (const int word = patternWordIndex (name); word >= 0)
                    words[(size_t) word] = (int) value;
                else if (auto* number = stateNumber (state, name))
                    *number = (int) value;
                break;
        }
    }

    // The set locks come quietly with their sets; the instance's locks, which every window
    // shows and the map reads, follow them.
    state.mapVectors.setALocked = button ("KMap_1_Button").getToggleState();
    state.mapVectors.setBLocked = button ("KMap_2_Button").getToggleState();

    for (auto& handler : laterHandlers)
        handler();

    patches.LoadValuesForPatch_1();
    // Velocity master and compress in force are the file's own, whatever patch A keeps.
    for (const char* name : { "midiVolume0Slider", "midiVolume9Slider" })
    {
        auto& s = slider (name);
        const double v = std::clamp (preset.setting (name), s.getMinimum(), s.getMaximum());
        if (s.getValue() != v)
            s.setValue (v, juce::sendNotificationSync);
    }
    takeLoadedPattern (patterns::unpackUserPattern (words));

    // Patch A plays, as after a click on its circle: the pad's new position moves the indicator
    // there but starts no triangle blend until the pad itself is moved.
    state.Orbelle_Solo = true;
    if (state.sliderToMouse_Activate && ! state.First_Run)
    {
        patches.moveIndicatorToPad();
        state.sliderToMouse_Activate = false;
    }
    patches.checkButtonState (1);

    // The A/B toggles and the animation come back exactly as saved. Their handlers keep them
    // apart while a user clicks, but a project the host restored can hold any mix of the three,
    // and setting them one by one through the handlers would let the last one switch the others.
    for (const char* mover : { "AnimationButton", "MSlider_1Button", "MSlider_2Button" })
        setBoundToggle (button (mover), preset.setting (mover) != 0.0);
}

// A loaded pattern replaces the drawn one and its kept words, and the processor gets them. Muted,
// it stays silent on the pad until the mute is lifted, as one drawn while muted does.
void PresetsPage::takeLoadedPattern (const patterns::DrawnPattern& cells)
{
    const auto kept = patterns::packUserPattern (cells);
    const auto target = state.Digitised_B();
    for (size_t k = 0; k < kept.size(); ++k)
        *target[k] = kept[k];
    state.New_Custom_Pattern = true;
    state.PatternToMatch_Remainder = {};
    matcher.Convert_TO_Binary();
}
