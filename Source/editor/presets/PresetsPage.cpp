// The presets page: the four families' captions, lists and buttons and the shared name box, and
// the commands behind the buttons. Folders, index files, names and file texts are the preset
// library's (presets/PresetLibrary.h); this file only moves controls and says what happened.
#include "editor/presets/PresetsPage.h"

#include "editor/ControlStyle.h"
#include "editor/presets/OpenPresetsPages.h"

#include "state/SharedTables.h"

#include <array>

namespace presets = tarvelin::presets;
using presets::FamilyId;

using tarvelin::editor::styleCaption;
using tarvelin::editor::styleTextButton;

namespace
{
struct FamilyControls
{
    FamilyId family;
    const char* caption;
    const char* captionText;
    int captionY;
    float captionFont;
    const char* list;
    int listY;
    const char* loadButton;
    const char* saveButton;
    const char* deleteButton;
    int buttonX;
    const char* loadText;
    const char* saveText;
    const char* deleteText;
};

constexpr std::array<FamilyControls, 4> familyControls { {
    { FamilyId::fullPresets, "PresetCaptionLabel", "P R E S E T", 60, 15.0f, "PresetsCombo", 80,
      "Preset_LoadButton", "Preset_SaveButton", "Preset_DeleteButton", 292, "load preset", "save preset", "delete preset" },
    { FamilyId::orbelle, "OrbelleCaptionLabel", "O R B E L L E", 110, 13.0f, "OrbellePresetsCombo", 130,
      "Orbelle_LoadButton", "Orbelle_SaveButton", "Orbelle_DeleteButton", 458, "load orbelle [A]", "save orbelle [A]",
      "delete orbelle [A]" },
    { FamilyId::subsetSequences, "SubsetSequencerCaptionLabel", "S U B S E T  S E Q U E N C E R", 160, 13.0f,
      "SubsetSequencerPresetsCombo", 180, "SubsetSequencer_LoadButton", "SubsetSequencer_SaveButton",
      "SubsetSequencer_DeleteButton", 125, "load sequence", "save sequence", "delete sequence" },
    { FamilyId::patternMatch, "PatternMatchCaptionLabel", "P A T T E R N  M A T C H", 210, 13.0f, "PatternMatchPresetsCombo",
      230, "PatternMatch_LoadButton", "PatternMatch_SaveButton", "PatternMatch_DeleteButton", 625, "load pattern",
      "save pattern", "delete pattern" },
} };

const FamilyControls& controlsOf (FamilyId family)
{
    return familyControls[(size_t) family];
}

constexpr int editorWidth = 875;
constexpr int halfWidth = editorWidth / 2;
} // namespace

using tarvelin::editor::PresetsPage;

void PresetsPage::setUpPresetsPage()
{
    styleCaption (label ("EditNameLabel"), "EDIT NAME", 13.0f);

    auto& nameBox = textEditor ("PresetNameEditor");
    nameBox.setFont (juce::Font (16.0f));
    nameBox.setMultiLine (false, true);
    // Quietly, as the last window left it: a fresh instance's first window opens with it empty.
    // A family's fixed first name there would only invite a save under that name.
    nameBox.setText (state.presetNameText, false);
    nameBox.setInputRestrictions (presets::maxPresetNameLength, presets::presetNameCharacters);
    nameBox.onTextChange = [] {};

    for (const auto& f : familyControls)
    {
        const auto family = f.family;
        styleCaption (label (f.caption), f.captionText, f.captionFont);

        // Every window lists the names the process holds: saved presets stay choosable in a
        // reopened window and in a second instance, not only in the window that read the folder.
        // Quietly, so that nothing loads and the name box keeps its text: the name the last window
        // left selected, or the first item once that name is gone.
        auto& list = combo (f.list);
        LoadPresetListFromArray (family, itemIdOf (family, state.presetSelection[(size_t) family]), false);
        list.onChange = [this, family] {
            auto& names = tarvelin::sharedPresetLists().of (family);
            textEditor ("PresetNameEditor").setText (names.nameForItem (combo (controlsOf (family).list).getSelectedId()), false);
        };

        styleTextButton (textButton (f.loadButton), f.loadText);
        styleTextButton (textButton (f.saveButton), f.saveText);
        styleTextButton (textButton (f.deleteButton), f.deleteText);
        textButton (f.loadButton).onClick = [this, family] { loadPresetOf (family); };
        textButton (f.saveButton).onClick = [this, family] { savePresetOf (family); };
        textButton (f.deleteButton).onClick = [this, family] { deletePresetOf (family); };
    }

    // From now on the lists follow what any other window does to the process's names.
    OpenPresetsPages::add (*this);
}

void PresetsPage::layOutPresetsPage()
{
    label ("EditNameLabel").setBounds (halfWidth - 100, 260, 200, 20);
    textEditor ("PresetNameEditor").setBounds (halfWidth - 150, 280, 300, 30);
    for (const auto& f : familyControls)
    {
        label (f.caption).setBounds (halfWidth - 100, f.captionY, 200, 20);
        combo (f.list).setBounds (halfWidth - 150, f.listY, 300, 20);
        textButton (f.loadButton).setBounds (f.buttonX, 330, 125, 20);
        textButton (f.saveButton).setBounds (f.buttonX, 365, 125, 20);
        textButton (f.deleteButton).setBounds (f.buttonX, 400, 125, 20);
    }
}

//==============================================================================
// Once per process, on the first paint of the presets page, or before the first command if a
// command comes first: a save must never write an index that was not read.
void PresetsPage::PreparePresetFolders()
{
    auto& shared = tarvelin::sharedPresetLists();
    if (! shared.Create_DIRS)
        return;
    shared.Create_DIRS = false;

    const auto results = presets::preparePresetFolders (presets::presetRoot(), shared.lists);
    std::string problem;
    for (const auto& family : familyControls)
        if (const auto& r = results[(size_t) family.family]; ! r.ok && problem.empty())
            problem = r.message;

    // Quietly, so that neither a message saying what failed nor the result of the command that
    // asked for this step is written over later. Reading the folder puts no name into the name
    // box, so it reads the same in this window as in any window opened after it.
    for (const auto& family : familyControls)
    {
        LoadPresetListFromArray (family.family, 0, false);
        tellOtherWindows (family.family);
    }
    if (! problem.empty())
        textEditor ("PresetNameEditor").setText (problem, false);
}

void PresetsPage::LoadPresetListFromArray (FamilyId family, int id, bool notify)
{
    auto& list = combo (controlsOf (family).list);
    const auto& names = tarvelin::sharedPresetLists().of (family);
    const auto notification = notify ? juce::sendNotificationAsync : juce::dontSendNotification;
    list.clear (notification);
    for (const auto& item : names.comboItems (presets::presetFamily (family)))
        list.addItem (item.text, item.id);
    // A delete of the last name leaves its position empty: the first item, as in a new window.
    const int selected = list.indexOfItemId (id) >= 0 ? id : 1;
    if (list.indexOfItemId (selected) >= 0)
        list.setSelectedId (selected, notification);
}

int PresetsPage::itemIdOf (FamilyId family, const std::string& name) const
{
    if (! name.empty())
        for (const auto& item : tarvelin::sharedPresetLists().of (family).comboItems (presets::presetFamily (family)))
            if (item.text == name)
                return item.id;
    return 1;
}

std::string PresetsPage::selectedName (FamilyId family)
{
    auto& list = combo (controlsOf (family).list);
    const int position = list.getSelectedItemIndex();
    return position > 0 ? list.getItemText (position).toStdString() : std::string();
}

void PresetsPage::followSharedList (FamilyId family)
{
    LoadPresetListFromArray (family, itemIdOf (family, selectedName (family)), false);
}

void PresetsPage::tellOtherWindows (FamilyId family)
{
    for (auto* page : OpenPresetsPages::otherThan (*this))
        page->followSharedList (family);
}

// The closing window hands the presets page over to the instance; commands write the name box and
// the selection quietly, so this is the one place that sees them all.
void PresetsPage::rememberPresetPage()
{
    // The controls go before this page does; nothing may refill them once the window closes.
    OpenPresetsPages::remove (*this);
    for (const auto& f : familyControls)
        state.presetSelection[(size_t) f.family] = selectedName (f.family);
    state.presetNameText = textEditor ("PresetNameEditor").getText().toStdString();
}

//==============================================================================
// On success the list's handler would write the same name the result carries; after a failure
// it must not write over the message, so the list is refilled quietly.
void PresetsPage::showCommandResult (FamilyId family, const presets::CommandResult& result)
{
    if (result.refillCombo)
        LoadPresetListFromArray (family, result.comboId, result.ok);
    textEditor ("PresetNameEditor").setText (result.message, false);
}

// The name is taken before the folder step, which writes its own text into the name box.
void PresetsPage::savePresetOf (FamilyId family)
{
    const auto name = textEditor ("PresetNameEditor").getText().toStdString();
    PreparePresetFolders();
    auto& names = tarvelin::sharedPresetLists().of (family);
    const auto before = names.slots;
    const auto result = presets::savePreset (presets::presetRoot(), presets::presetFamily (family), names, name,
                                             presetRecordText (family));
    showCommandResult (family, result);
    if (names.slots != before)
        tellOtherWindows (family);
}

void PresetsPage::deletePresetOf (FamilyId family)
{
    PreparePresetFolders();
    auto& list = combo (controlsOf (family).list);
    const int selectedId = list.getSelectedId();
    if (selectedId < 2)
        return;

    // Every open window follows the shared list, but a list box that ever lags behind it must
    // delete only the name it shows, never the one that has moved into the selected slot.
    auto& names = tarvelin::sharedPresetLists().of (family);
    if (names.nameForItem (selectedId) != list.getItemText (list.indexOfItemId (selectedId)).toStdString())
    {
        LoadPresetListFromArray (family, 0, false);
        textEditor ("PresetNameEditor").setText (presets::nothingSelectedMessage, false);
        return;
    }

    const auto before = names.slots;
    const auto result = presets::deletePreset (presets::presetRoot(), presets::presetFamily (family), names, selectedId);
    showCommandResult (family, result);
    // A failed index write still takes the name out of the list.
    if (names.slots != before)
        tellOtherWindows (family);
}

void PresetsPage::loadPresetOf (FamilyId family)
{
    // The name box names the file, as typed or as picked; the library keeps it inside the folder.
    const auto name = textEditor ("PresetNameEditor").getText().toStdString();
    PreparePresetFolders();
    if (combo (controlsOf (family).list).getSelectedId() < 2)
        return;

    const auto loaded = presets::loadPresetText (presets::presetRoot(), presets::presetFamily (family), name);
    if (! loaded.ok)
    {
        // A failed load changes nothing.
        textEditor ("PresetNameEditor").setText (loaded.message, false);
        return;
    }
    applyPresetText (family, loaded.text);
}

PresetsPage::PresetsPage (WindowParts& windowParts, SubsetsPage& subsetsPage, PatternMatchPage& patternMatch,
                                            PatchesAndMorphing& patchesAndMorphing)
    : Feature (windowParts), subsets (subsetsPage), matcher (patternMatch), patches (patchesAndMorphing)
{
}

PresetsPage::~PresetsPage()
{
    OpenPresetsPages::remove (*this);
}

void PresetsPage::setUp() { setUpPresetsPage(); }
void PresetsPage::layOut() { layOutPresetsPage(); }
void PresetsPage::windowClosing() { rememberPresetPage(); }

// The folders are made, and the lists filled from them, when the page is first shown.
void PresetsPage::paint (juce::Graphics&)
{
    if (state.page_6 && tarvelin::sharedPresetLists().Create_DIRS)
        PreparePresetFolders();
}
