#pragma once

#include "editor/window/Feature.h"
#include "patterns/DrawnPattern.h"
#include "presets/FullPresetFile.h"
#include "presets/PresetLibrary.h"

#include <string>

namespace tarvelin::editor
{
class SubsetsPage;
class PatternMatchPage;
class PatchesAndMorphing;

// The presets page: four families of text-file presets (full presets, single patches, subset
// sequences and drawn patterns), each with its list of saved names, and the name box that says
// what each command did or why it refused.
class PresetsPage : public Feature
{
public:
    // A load shows the patches on the pad, the subset sequence on the subsets page and the drawn
    // pattern on the rhythm pad and in the processor.
    PresetsPage (WindowParts&, SubsetsPage&, PatternMatchPage&, PatchesAndMorphing&);
    ~PresetsPage() override;

    void setUp() override;
    void layOut() override;
    void paint (juce::Graphics&) override;
    void windowClosing() override;

    // The buttons of the four families. Each command says in the name box what it did or why it
    // refused; load and delete act only while the family's list has a saved name selected.
    void savePresetOf (presets::FamilyId family);
    void loadPresetOf (presets::FamilyId family);
    void deletePresetOf (presets::FamilyId family);
    // Rebuilds the family's list from the process's name list and selects `id` (0: the first item);
    // with `notify` the list's handler then puts the selected name into the name box.
    void LoadPresetListFromArray (presets::FamilyId family, int id, bool notify = true);
    // What a save of the family would write now.
    std::string presetRecordText (presets::FamilyId family);
    presets::FullPreset CreateNewPresetFileData();
    void applyFullPreset (const presets::FullPreset& preset);

private:
    void setUpPresetsPage();
    void layOutPresetsPage();
    void PreparePresetFolders();
    void showCommandResult (presets::FamilyId family, const presets::CommandResult& result);
    // After this window's command or folder read changed the process's name list of the family.
    void tellOtherWindows (presets::FamilyId family);
    // Another window changed the process's name list of the family: lists it as it is now, quietly
    // (no handler runs, the name box keeps its text), with the same name selected; a name that is
    // gone leaves the first item selected, as in a reopened window.
    void followSharedList (presets::FamilyId family);
    // The list item that shows `name`, or 1 (the fixed first name) when none does.
    int itemIdOf (presets::FamilyId family, const std::string& name) const;
    // The saved name the family's list has selected; empty for the fixed first name or none.
    std::string selectedName (presets::FamilyId family);
    void rememberPresetPage();
    void applyPresetText (presets::FamilyId family, const std::string& text);
    void takeLoadedPattern (const patterns::DrawnPattern& cells);

    SubsetsPage& subsets;
    PatternMatchPage& matcher;
    PatchesAndMorphing& patches;
};
} // namespace tarvelin::editor
