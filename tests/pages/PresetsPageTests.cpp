#include "PagesTestSupport.h"

#include "morph/Randomiser.h"
#include "presets/FullPresetFile.h"
#include "presets/PatternMatchFile.h"
#include "patterns/UserPatternWords.h"
#include "presets/PresetLibrary.h"
#include "state/SharedTables.h"
#include "editor/morph/PatchesAndMorphing.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/presets/OpenPresetsPages.h"
#include "editor/presets/PresetsPage.h"
#include "editor/randomiser/RandomiserAndEdits.h"
#include "editor/subsets/SubsetsPage.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

using namespace pagestest;
namespace fs = std::filesystem;
namespace presets = tarvelin::presets;
using presets::FamilyId;

namespace
{
std::string readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile (const fs::path& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary);
    out << text;
}

// Every file below a folder with its content: what a command must leave as it was.
std::map<std::string, std::string> filesBelow (const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator (folder))
        files[fs::relative (entry.path(), folder).string()] = entry.is_regular_file() ? readFile (entry.path()) : "<folder>";
    return files;
}

struct FamilyButtons
{
    FamilyId family;
    const char* list;
    const char* load;
    const char* save;
    const char* remove;
};

const FamilyButtons familyButtons[] = {
    { FamilyId::fullPresets, "PresetsCombo", "Preset_LoadButton", "Preset_SaveButton", "Preset_DeleteButton" },
    { FamilyId::orbelle, "OrbellePresetsCombo", "Orbelle_LoadButton", "Orbelle_SaveButton", "Orbelle_DeleteButton" },
    { FamilyId::subsetSequences, "SubsetSequencerPresetsCombo", "SubsetSequencer_LoadButton", "SubsetSequencer_SaveButton",
      "SubsetSequencer_DeleteButton" },
    { FamilyId::patternMatch, "PatternMatchPresetsCombo", "PatternMatch_LoadButton", "PatternMatch_SaveButton",
      "PatternMatch_DeleteButton" },
};

const FamilyButtons& buttonsOf (FamilyId family)
{
    return familyButtons[(size_t) family];
}

// Each test gets a preset root of its own below a fresh folder (whose other contents show
// whether anything escaped the root), and a process whose presets page was never shown.
class PresetsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        outer = fs::temp_directory_path() / ("tarvelin-presets-page-" + std::to_string (device()));
        root = outer / "root";
        fs::create_directories (root);
        runRoot = presets::presetRoot();
        presets::setPresetRoot (root);
        forgetFirstVisit();
    }

    void TearDown() override
    {
        presets::setPresetRoot (runRoot);
        forgetFirstVisit();
        std::error_code ignored;
        fs::remove_all (outer, ignored);
    }

    static void forgetFirstVisit()
    {
        auto& shared = tarvelin::sharedPresetLists();
        shared.lists = {};
        shared.Create_DIRS = true;
    }

    // An empty preset folder that no window has read yet, for each case of a table.
    void startWithAnEmptyFolder()
    {
        fs::remove_all (root);
        fs::create_directories (root);
        forgetFirstVisit();
    }

    std::unique_ptr<TarvelinProcessorEditor> openOnPresetsPage (TarvelinProcessor& p)
    {
        auto editor = editortest::openEditor (p);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        editortest::showPageByTab (*editor, 6);
        editortest::deliverPendingMessages();
        return editor;
    }

    static void click (juce::Button& b)
    {
        b.triggerClick();
        editortest::deliverPendingMessages();
    }

    static std::string nameBox (TarvelinProcessorEditor& e) { return e.textEditor ("PresetNameEditor").getText().toStdString(); }

    static void typeName (TarvelinProcessorEditor& e, const std::string& name)
    {
        e.textEditor ("PresetNameEditor").setText (name, false);
    }

    static void save (TarvelinProcessorEditor& e, FamilyId family, const std::string& name)
    {
        typeName (e, name);
        click (e.textButton (buttonsOf (family).save));
    }

    fs::path folderOf (FamilyId family) const { return presets::familyFolder (root, presets::presetFamily (family)); }

    // Writes `preset` as the full preset `name` and selects it in the editor's list.
    void saveAndSelect (TarvelinProcessorEditor& e, const presets::FullPreset& preset, const std::string& name)
    {
        auto& names = tarvelin::sharedPresetLists().of (FamilyId::fullPresets);
        const auto r = presets::savePreset (root, presets::presetFamily (FamilyId::fullPresets), names, name,
                                            presets::writeFullPreset (preset));
        ASSERT_TRUE (r.ok) << r.message;
        e.presets().LoadPresetListFromArray (FamilyId::fullPresets, r.comboId);
        editortest::deliverPendingMessages();
        ASSERT_EQ (nameBox (e), name);
    }

    fs::path outer, root, runRoot;
};

// Counts what a parameter tells the host: value changes and gestures begun.
struct ParameterChanges : juce::AudioProcessorParameter::Listener
{
    ParameterChanges (TarvelinProcessor& p, const char* id) : parameter (*p.apvts.getParameter (id)) { parameter.addListener (this); }
    ~ParameterChanges() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { gestures += starting ? 1 : 0; }

    juce::AudioProcessorParameter& parameter;
    int changes = 0;
    int gestures = 0;
};

using Texts = std::vector<std::string>;

Texts itemTexts (const juce::ComboBox& list)
{
    Texts texts;
    for (int i = 0; i < list.getNumItems(); ++i)
        texts.push_back (list.getItemText (i).toStdString());
    return texts;
}

std::vector<double> fieldsOf (const tarvelin::morph::Patch& patch)
{
    std::vector<double> values;
    for (int f = 0; f < tarvelin::morph::numPatchFields; ++f)
        values.push_back (tarvelin::morph::storedValue (patch, f));
    return values;
}

std::vector<int> playedNotes (TarvelinProcessor& p, int blocks)
{
    Player player (p);
    player.play (blocks);
    std::vector<int> notes;
    for (const auto& n : player.notes)
        notes.push_back (n.note);
    return notes;
}
} // namespace

TEST_F (PresetsPage, FirstVisitFillsTheFourListsFromTheFolderAndSaysNothingWentWrong)
{
    for (const auto& family : presets::presetFamilies())
    {
        fs::create_directories (root / family.folderName);
        writeFile (root / family.folderName / family.indexFileName, std::string (family.fixedFirstName) + "#One#Two.2#");
    }

    TarvelinProcessor p;
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    for (const auto& b : familyButtons)
        EXPECT_EQ (editor->combo (b.list).getNumItems(), 1) << "filled before the page was shown";

    editortest::showPageByTab (*editor, 6);
    editortest::deliverPendingMessages();
    for (const auto& b : familyButtons)
    {
        auto& list = editor->combo (b.list);
        ASSERT_EQ (list.getNumItems(), 3) << b.list;
        EXPECT_EQ (list.getItemText (0).toStdString(), presets::presetFamily (b.family).fixedFirstName);
        EXPECT_EQ (list.getItemText (1), "One");
        EXPECT_EQ (list.getItemText (2), "Two.2");
        EXPECT_EQ (list.getItemId (2), 3);
    }

    userSelects (editor->combo ("OrbellePresetsCombo"), 3);
    EXPECT_EQ (nameBox (*editor), "Two.2");
}

TEST_F (PresetsPage, FullPresetRoundTripPlaysWhatWasSaved)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;

    auto setUp = [&] (int pitch, int masterLoop, bool quantiser, double volume, int metre) {
        userSets (e.controls.midiPitchSlider (1), pitch);
        userSets (e.controls.midiPitchSlider (2), pitch + 7);
        userSets (e.controls.midiPitchSlider (3), pitch - 5);
        userSelects (e.combo ("masterLoopCombo"), masterLoop);
        userSets (e.button ("midiQuantiser2Button"), quantiser);
        userSets (e.slider ("midiVolume0Slider"), volume);
        userSelects (e.combo ("MetreCombo"), metre);
        e.patchesAndMorphing().StoreValuesForPatch_1();
        editortest::deliverPendingMessages();
    };

    setUp (64, 9, false, 80.0, 12);
    save (e, FamilyId::fullPresets, "Song");
    ASSERT_EQ (nameBox (e), "Song");
    const auto savedParameters = editortest::allParameterValues (p);
    const auto firstRun = playedNotes (p, 400);
    ASSERT_FALSE (firstRun.empty());

    setUp (50, 5, true, 30.0, 16);
    ASSERT_NE (editortest::allParameterValues (p), savedParameters);

    userSelects (e.combo ("PresetsCombo"), 2);
    ASSERT_EQ (nameBox (e), "Song");
    click (e.textButton ("Preset_LoadButton"));

    EXPECT_EQ (editortest::allParameterValues (p), savedParameters);
    EXPECT_EQ (e.controls.midiPitchSlider (1).getValue(), 64.0);
    EXPECT_EQ (e.combo ("MetreCombo").getSelectedId(), 12);
    EXPECT_EQ (playedNotes (p, 400), firstRun);
}

// The set locks and the subset filters a full preset brings are the instance's: the map works with
// the loaded locks, and a reopened window shows both as loaded.
TEST_F (PresetsPage, SubsetChoicesLoadedFromAFullPresetOutliveAReopen)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    auto& state = p.getEditorState();
    userSets (e.button ("KMap_1_Button"), true);
    userSets (e.button ("Subset_RIButton"), false);
    save (e, FamilyId::fullPresets, "Locked");
    userSets (e.button ("KMap_1_Button"), false);
    userSets (e.button ("Subset_RIButton"), true);
    ASSERT_FALSE (state.mapVectors.setALocked);

    userSelects (e.combo ("PresetsCombo"), 2);
    ASSERT_EQ (nameBox (e), "Locked");
    click (e.textButton ("Preset_LoadButton"));
    ASSERT_TRUE (e.button ("KMap_1_Button").getToggleState());
    ASSERT_FALSE (e.button ("Subset_RIButton").getToggleState());
    EXPECT_TRUE (state.mapVectors.setALocked);

    editor.reset();
    editor = openOnPresetsPage (p);
    EXPECT_TRUE (editor->button ("KMap_1_Button").getToggleState());
    EXPECT_FALSE (editor->button ("Subset_RIButton").getToggleState());
}

// A full preset's drawn pattern is applied after every field whose handler could clear or repack
// it: the clear button's state, a master loop that moves, a muted custom pattern.
TEST_F (PresetsPage, LoadedFullPresetKeepsItsOwnDrawnPattern)
{
    struct Case
    {
        const char* what;
        bool clearButtonOn;
        bool customMuted;
        int masterLoop;
        bool randomOn = false;       // the clear button would draw a random pattern
        bool matchButtonOn = false;  // the match button would fit the sequencers
    };
    const Case cases[] = {
        { "clear button on", true, false, 17 },
        { "custom pattern muted", false, true, 17 },
        { "both, and the master loop moves", true, true, 33 },
        { "clear button on with \"R\"", true, false, 17, true },
        { "clear button on with \"R\", muted", true, true, 17, true },
        { "match button on", false, false, 17, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startWithAnEmptyFolder();
        TarvelinProcessor p;
        auto editor = openOnPresetsPage (p);
        auto& e = *editor;
        userSelects (e.combo ("masterLoopCombo"), 17);
        e.button ("Random_PatternButton").setToggleState (c.randomOn, juce::dontSendNotification);

        auto preset = e.presets().CreateNewPresetFileData();
        auto set = [&] (const char* name, double value) {
            const int i = presets::fullPresetSettingIndex (name);
            ASSERT_GE (i, 0) << name;
            preset.settings[(size_t) i] = value;
        };
        set ("Digitised_B_1", 0x1111);
        set ("Digitised_B_2", 0x0003);
        set ("Pattern_Match_ClearButton", c.clearButtonOn ? 1 : 0);
        set ("Pattern_MatchButton", c.matchButtonOn ? 1 : 0);
        set ("Custom_PatternButton", c.customMuted ? 1 : 0);
        set ("masterLoopCombo", c.masterLoop);
        set ("User_Pattern_Active", 1);

        auto& names = tarvelin::sharedPresetLists().of (FamilyId::fullPresets);
        const std::string name = "Drawn";
        ASSERT_TRUE (presets::savePreset (root, presets::presetFamily (FamilyId::fullPresets), names, name,
                                          presets::writeFullPreset (preset))
                         .ok);
        e.presets().LoadPresetListFromArray (FamilyId::fullPresets, 2);
        editortest::deliverPendingMessages();
        ASSERT_EQ (nameBox (e), name);
        click (e.textButton ("Preset_LoadButton"));

        tarvelin::patterns::DrawnPattern expected {};
        for (int step : { 0, 4, 8, 12, 16, 17 })
            expected[(size_t) step] = 1;
        const auto& s = p.getEditorState();
        // A muted pattern stays on the pad, silent, and plays when unmuted.
        EXPECT_EQ (s.PatternToMatch_Original, expected);
        EXPECT_EQ (s.Digitised_B_1, 0x1111);
        EXPECT_EQ (s.Digitised_B_2, 0x0003);
        EXPECT_EQ (p.userPatternValue1.load(), (float) 0x1111);
        EXPECT_EQ (parameter (p, "Custom_Pattern"), c.customMuted ? 1.0f : 0.0f);
        EXPECT_EQ (e.combo ("masterLoopCombo").getSelectedId(), c.masterLoop);
        EXPECT_TRUE (s.User_Pattern_Active) << "no match ran: the file's flag stands";
        if (c.customMuted)
        {
            userSets (e.button ("Custom_PatternButton"), false);
            EXPECT_EQ (s.PatternToMatch_Original, expected);
        }
    }
}

// A load that cannot read its file says why and leaves every family's data as it was; loading a
// missing subset sequence used to wipe the current one.
TEST_F (PresetsPage, FailedLoadChangesNothingAndSaysWhy)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    auto& s = p.getEditorState();
    s.subsetSequence.add ({ 12, 5, true, false });
    s.subsetSequence.add ({ 8, 3, false, true });
    e.subsetsPage().LoadSubsetSequencerFromArray (2);
    s.PatternToMatch_Original[3] = 1;
    e.patternMatchPage().Convert_FROM_Binary();
    editortest::deliverPendingMessages();

    for (const auto& b : familyButtons)
    {
        SCOPED_TRACE (b.list);
        save (e, b.family, "Gone");
        ASSERT_EQ (e.combo (b.list).getSelectedId(), 2);
        ASSERT_TRUE (fs::remove (folderOf (b.family) / "Gone.txt"));

        const auto before = e.presets().presetRecordText (b.family);
        const auto parameters = editortest::allParameterValues (p);
        typeName (e, "Gone");
        click (e.textButton (b.load));

        EXPECT_EQ (nameBox (e), presets::noSuchPresetMessage);
        EXPECT_EQ (e.presets().presetRecordText (b.family), before);
        EXPECT_EQ (editortest::allParameterValues (p), parameters);
    }
    EXPECT_EQ (s.subsetSequence.length(), 2);
}

// Whatever the name box holds, no command writes outside the family's folder or changes the
// index, and the name box says why it refused.
TEST_F (PresetsPage, HostileNamesChangeNoFileAndTheNameBoxSaysWhy)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    save (e, FamilyId::fullPresets, "Bass");
    ASSERT_EQ (nameBox (e), "Bass");
    writeFile (folderOf (FamilyId::fullPresets) / "Ghost.txt", "hand-made");

    const std::string tooLong (33, 'a');
    struct Case
    {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        { "../x", "Use_only_letters_digits_and_._-_" },
        { "/x", "Use_only_letters_digits_and_._-_" },
        { "~", "Use_only_letters_digits_and_._-_" },
        { "a\rb", "Use_only_letters_digits_and_._-_" },
        { "#", "Use_only_letters_digits_and_._-_" },
        { "..", "Names_cannot_start_with_a_dot" },
        { "", "Please_type_a_name" },
        { tooLong, "Names_have_at_most_32_characters" },
        { "Preset_Index", "That_name_is_reserved" },
        { "preset_index.TXT", "That_name_is_reserved" },
        { "ORBELLE_INDEX", "That_name_is_reserved" },
        { "Current_Presets", "That_name_is_reserved" },
        { "BASS", presets::uniqueNameMessage },
        { "ghost", presets::uniqueNameMessage },
    };

    userSelects (e.combo ("PresetsCombo"), 2);
    const auto filesBefore = filesBelow (outer);
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("name \"" + c.name + "\"");
        save (e, FamilyId::fullPresets, c.name);
        EXPECT_EQ (nameBox (e), c.message);
        EXPECT_EQ (filesBelow (outer), filesBefore);

        // Load reads the file the name box names: it refuses the same names.
        typeName (e, c.name);
        click (e.textButton ("Preset_LoadButton"));
        EXPECT_NE (nameBox (e), c.name);
        EXPECT_FALSE (nameBox (e).empty());
        EXPECT_EQ (filesBelow (outer), filesBefore);
    }
    EXPECT_EQ (e.combo ("PresetsCombo").getNumItems(), 2);
}

// Delete removes the file of the selected entry, whatever the name box says.
TEST_F (PresetsPage, DeleteRemovesTheSelectedEntryNotTheNameInTheBox)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    for (const char* name : { "Kick", "Snare", "Hat" })
        save (e, FamilyId::patternMatch, name);
    const auto folder = folderOf (FamilyId::patternMatch);

    userSelects (e.combo ("PatternMatchPresetsCombo"), 2);
    typeName (e, "Hat");
    click (e.textButton ("PatternMatch_DeleteButton"));

    EXPECT_FALSE (fs::exists (folder / "Kick.txt"));
    EXPECT_TRUE (fs::exists (folder / "Snare.txt"));
    EXPECT_TRUE (fs::exists (folder / "Hat.txt"));
    EXPECT_EQ (readFile (folder / "Pattern_Match_Index.txt"), "Pattern_Match#Snare#Hat#");
    EXPECT_EQ (nameBox (e), "Snare");
    auto& list = e.combo ("PatternMatchPresetsCombo");
    ASSERT_EQ (list.getNumItems(), 3);
    EXPECT_EQ (list.getSelectedId(), 2);
    EXPECT_EQ (list.getItemText (1), "Snare");
}

// A folder that cannot be written: the name box says so, the list keeps what it had and no file
// is lost. (A regular file where the folder should be defeats even a privileged user.)
TEST_F (PresetsPage, UnwritableFolderSaysSoAndLosesNothing)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    save (e, FamilyId::orbelle, "Keep");
    const auto folder = folderOf (FamilyId::orbelle);
    const auto kept = readFile (folder / "Keep.txt");
    fs::rename (folder, outer / "moved-away");
    writeFile (folder, "not a folder");

    save (e, FamilyId::orbelle, "Lost");
    EXPECT_EQ (nameBox (e), presets::folderFailedMessage);
    EXPECT_EQ (e.combo ("OrbellePresetsCombo").getNumItems(), 2);
    EXPECT_EQ (readFile (folder), "not a folder");
    EXPECT_EQ (readFile (outer / "moved-away" / "Keep.txt"), kept);

    userSelects (e.combo ("OrbellePresetsCombo"), 2);
    click (e.textButton ("Orbelle_DeleteButton"));
    EXPECT_FALSE (nameBox (e).empty());
    EXPECT_NE (nameBox (e), "Keep");
    EXPECT_EQ (readFile (outer / "moved-away" / "Keep.txt"), kept);
}

// Each family's record comes back through its buttons: saved, changed, loaded.
TEST_F (PresetsPage, EveryFamilyComesBackAsSaved)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    auto& s = p.getEditorState();
    // The A/B sequence's length slider gets its range with that part of the page; until then it
    // stands below the range a preset keeps.
    e.slider ("AutoMorph_AB_LengthSlider").setValue (2.0, juce::sendNotificationSync);

    auto setUp = [&] (int variant) {
        userSets (e.controls.midiPitchSlider (4), 60 + variant);
        e.patchesAndMorphing().StoreValuesForPatch_1();
        s.subsetSequence.clear();
        for (int k = 0; k <= variant; ++k)
            s.subsetSequence.add ({ 8 + k, 3, k % 2 == 1, false });
        e.subsetsPage().LoadSubsetSequencerFromArray (2);
        s.PatternToMatch_Original = {};
        s.PatternToMatch_Original[(size_t) variant] = 1;
        e.patternMatchPage().Convert_FROM_Binary();
        editortest::deliverPendingMessages();
    };

    setUp (3);
    std::map<FamilyId, std::string> saved;
    for (const auto& b : familyButtons)
    {
        save (e, b.family, "Mine");
        ASSERT_EQ (nameBox (e), "Mine");
        saved[b.family] = e.presets().presetRecordText (b.family);
        EXPECT_EQ (readFile (folderOf (b.family) / "Mine.txt"), saved[b.family]);
    }

    setUp (6);
    for (const auto& b : familyButtons)
        ASSERT_NE (e.presets().presetRecordText (b.family), saved[b.family]) << b.list;
    for (const auto& b : familyButtons)
    {
        SCOPED_TRACE (b.list);
        userSelects (e.combo (b.list), 2);
        click (e.textButton (b.load));
        EXPECT_EQ (e.presets().presetRecordText (b.family), saved[b.family]);
    }
    EXPECT_EQ (s.subsetSequence.length(), 4);
    EXPECT_EQ (s.PatternToMatch_Original[3], 1);
}

// The name lists are shared by every window in the process: a delete in one window must never
// remove another entry than the one its list box shows. A list box left behind by a change that
// reached no window refuses rather than remove the entry that has moved into the selected slot;
// a list box that followed another window's delete has lost the name and deletes nothing.
TEST_F (PresetsPage, DeleteInAWindowWhoseListIsBehindRemovesNothingElse)
{
    TarvelinProcessor first, second;
    auto one = openOnPresetsPage (first);
    auto two = openOnPresetsPage (second);
    for (const char* name : { "Bass", "Lead" })
        save (*one, FamilyId::orbelle, name);
    two->presets().LoadPresetListFromArray (FamilyId::orbelle, 2);
    editortest::deliverPendingMessages();
    ASSERT_EQ (two->combo ("OrbellePresetsCombo").getText(), "Bass");

    auto& names = tarvelin::sharedPresetLists().of (FamilyId::orbelle);
    ASSERT_TRUE (presets::deletePreset (root, presets::presetFamily (FamilyId::orbelle), names, 2).ok);
    ASSERT_FALSE (fs::exists (folderOf (FamilyId::orbelle) / "Bass.txt"));

    click (two->textButton ("Orbelle_DeleteButton"));
    EXPECT_TRUE (fs::exists (folderOf (FamilyId::orbelle) / "Lead.txt"));
    EXPECT_EQ (readFile (folderOf (FamilyId::orbelle) / "Orbelle_Index.txt"), "Single_Orbelle#Lead#");
    EXPECT_EQ (nameBox (*two), presets::nothingSelectedMessage);
    auto& list = two->combo ("OrbellePresetsCombo");
    ASSERT_EQ (list.getNumItems(), 2);
    EXPECT_EQ (list.getItemText (1), "Lead");

    save (*one, FamilyId::orbelle, "Pad");
    userSelects (list, 2);
    ASSERT_EQ (nameBox (*two), "Lead");
    userSelects (one->combo ("OrbellePresetsCombo"), 2);
    click (one->textButton ("Orbelle_DeleteButton"));
    ASSERT_FALSE (fs::exists (folderOf (FamilyId::orbelle) / "Lead.txt"));
    click (two->textButton ("Orbelle_DeleteButton"));
    EXPECT_TRUE (fs::exists (folderOf (FamilyId::orbelle) / "Pad.txt"));
    EXPECT_EQ (readFile (folderOf (FamilyId::orbelle) / "Orbelle_Index.txt"), "Single_Orbelle#Pad#");
}

// Every window lists the names the process holds, whichever window read the folder: a reopened
// window and a second instance restored from the first list the saved presets, and load and
// delete act on them there.
TEST_F (PresetsPage, ReopenedWindowAndSecondInstanceListTheSavedNames)
{
    using Items = std::vector<std::vector<std::pair<int, std::string>>>;
    auto itemsOf = [] (TarvelinProcessorEditor& e) {
        Items all;
        for (const auto& b : familyButtons)
        {
            auto& list = e.combo (b.list);
            auto& items = all.emplace_back();
            for (int i = 0; i < list.getNumItems(); ++i)
                items.emplace_back (list.getItemId (i), list.getItemText (i).toStdString());
        }
        return all;
    };

    TarvelinProcessor first;
    auto editor = openOnPresetsPage (first);
    for (const auto& b : familyButtons)
        for (const char* name : { "Old1", "Old2" })
            save (*editor, b.family, name);
    ASSERT_EQ (readFile (folderOf (FamilyId::fullPresets) / "Preset_Index.txt"), "Current_Presets#Old1#Old2#");
    const auto listed = itemsOf (*editor);
    ASSERT_EQ (listed[0].size(), 3u);
    for (const auto& b : familyButtons)
        ASSERT_EQ (editor->combo (b.list).getSelectedId(), 3) << b.list;

    editor.reset();
    const auto parameters = editortest::allParameterValues (first);
    editor = openOnPresetsPage (first);
    EXPECT_EQ (itemsOf (*editor), listed);
    EXPECT_EQ (editortest::allParameterValues (first), parameters);
    for (const auto& b : familyButtons)
        EXPECT_EQ (editor->combo (b.list).getSelectedId(), 3) << b.list;
    EXPECT_EQ (nameBox (*editor), "Old2");

    userSelects (editor->combo ("OrbellePresetsCombo"), 3);
    ASSERT_EQ (nameBox (*editor), "Old2");
    click (editor->textButton ("Orbelle_LoadButton"));
    EXPECT_EQ (nameBox (*editor), "Old2");
    userSelects (editor->combo ("PatternMatchPresetsCombo"), 2);
    click (editor->textButton ("PatternMatch_DeleteButton"));
    EXPECT_FALSE (fs::exists (folderOf (FamilyId::patternMatch) / "Old1.txt"));
    EXPECT_EQ (readFile (folderOf (FamilyId::patternMatch) / "Pattern_Match_Index.txt"), "Pattern_Match#Old2#");

    TarvelinProcessor second;
    editortest::restoreStateInto (second, first);
    auto other = openOnPresetsPage (second);
    EXPECT_EQ (itemsOf (*other), itemsOf (*editor));
}

// The name box opens empty in a fresh instance's window, before and after the folder is first read:
// neither puts a family's fixed name there, which a save would take as the name. A reopened window
// shows it as the closed one left it.
TEST_F (PresetsPage, NameBoxOpensEmptyInAFreshInstanceAndAsLeftInAReopenedWindow)
{
    TarvelinProcessor p;
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    EXPECT_EQ (nameBox (*editor), "") << "first window";
    editortest::showPageByTab (*editor, 6);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    ASSERT_FALSE (tarvelin::sharedPresetLists().Create_DIRS);
    EXPECT_EQ (nameBox (*editor), "") << "first window, folder read";
    save (*editor, FamilyId::orbelle, "Kept");
    ASSERT_EQ (nameBox (*editor), "Kept");

    editor.reset();
    editor = openOnPresetsPage (p);
    editortest::paint (*editor);
    ASSERT_EQ (editor->combo ("OrbellePresetsCombo").getNumItems(), 2);
    EXPECT_EQ (nameBox (*editor), "Kept") << "reopened window";
    EXPECT_EQ (editor->combo ("OrbellePresetsCombo").getText(), "Kept");
    for (const char* list : { "PresetsCombo", "SubsetSequencerPresetsCombo", "PatternMatchPresetsCombo" })
        EXPECT_EQ (editor->combo (list).getSelectedId(), 1) << list;

    // A message is what the window showed too.
    typeName (*editor, "");
    click (editor->textButton ("Orbelle_SaveButton"));
    const auto message = nameBox (*editor);
    ASSERT_NE (message, "");
    editor.reset();
    editor = openOnPresetsPage (p);
    EXPECT_EQ (nameBox (*editor), message);
    EXPECT_EQ (editor->combo ("OrbellePresetsCombo").getText(), "Kept");

    TarvelinProcessor fresh;
    auto other = openOnPresetsPage (fresh);
    EXPECT_EQ (nameBox (*other), "") << "another instance's first window";
    EXPECT_EQ (other->combo ("OrbellePresetsCombo").getSelectedId(), 1);
}

// A reopened window selects the name its instance's last window selected, wherever another
// instance's save or delete has moved it in the process's list meanwhile; a name deleted
// meanwhile leaves the first item selected. Choosing restores nothing: no preset is loaded.
TEST_F (PresetsPage, ReopenedWindowSelectsTheSameNameAfterAnotherInstanceMovedOrDeletedIt)
{
    TarvelinProcessor first, second;
    auto one = openOnPresetsPage (first);
    for (const char* name : { "Bass", "Lead", "Pad" })
        save (*one, FamilyId::orbelle, name);
    userSelects (one->combo ("OrbellePresetsCombo"), 3);
    editortest::deliverPendingMessages();
    ASSERT_EQ (one->combo ("OrbellePresetsCombo").getText(), "Lead");
    one.reset();

    // Another instance deletes "Bass": "Lead" moves from item 3 to item 2.
    auto two = openOnPresetsPage (second);
    userSelects (two->combo ("OrbellePresetsCombo"), 2);
    click (two->textButton ("Orbelle_DeleteButton"));
    ASSERT_FALSE (fs::exists (folderOf (FamilyId::orbelle) / "Bass.txt"));

    const auto parameters = editortest::allParameterValues (first);
    one = openOnPresetsPage (first);
    EXPECT_EQ (one->combo ("OrbellePresetsCombo").getText(), "Lead");
    EXPECT_EQ (one->combo ("OrbellePresetsCombo").getSelectedId(), 2);
    EXPECT_EQ (nameBox (*one), "Lead");
    EXPECT_EQ (editortest::allParameterValues (first), parameters);
    one.reset();

    // Then deletes "Lead" itself.
    userSelects (two->combo ("OrbellePresetsCombo"), 2);
    click (two->textButton ("Orbelle_DeleteButton"));
    one = openOnPresetsPage (first);
    EXPECT_EQ (one->combo ("OrbellePresetsCombo").getSelectedId(), 1);

    // Deleting the list's last name selects the first item, as a new window would.
    userSelects (one->combo ("OrbellePresetsCombo"), 2);
    ASSERT_EQ (one->combo ("OrbellePresetsCombo").getText(), "Pad");
    click (one->textButton ("Orbelle_DeleteButton"));
    EXPECT_EQ (one->combo ("OrbellePresetsCombo").getSelectedId(), 1);
}

// The first folder read fills the lists of every open window, not only the reading window's: a
// second instance's window, opened before, lists the saved names at once (no paint of its own)
// and still after showing its own presets page, which reads nothing. Quietly: its name box keeps
// what the user typed.
TEST_F (PresetsPage, FirstFolderReadFillsTheListsOfEveryOpenWindow)
{
    for (const auto& family : presets::presetFamilies())
    {
        fs::create_directories (root / family.folderName);
        writeFile (root / family.folderName / family.indexFileName, std::string (family.fixedFirstName) + "#One#Two.2#");
    }

    TarvelinProcessor first, second;
    auto one = editortest::openEditor (first);
    auto two = editortest::openEditor (second);
    editortest::deliverPendingMessages();
    editortest::paint (*one);
    editortest::paint (*two);
    typeName (*two, "Typed");

    editortest::showPageByTab (*one, 6);
    editortest::deliverPendingMessages();
    ASSERT_FALSE (tarvelin::sharedPresetLists().Create_DIRS);

    auto expectListed = [&] (const char* where) {
        for (const auto& b : familyButtons)
        {
            auto& list = two->combo (b.list);
            EXPECT_EQ (itemTexts (list), (Texts { presets::presetFamily (b.family).fixedFirstName, "One", "Two.2" }))
                << b.list << ", " << where;
            EXPECT_EQ (list.getSelectedId(), 1) << b.list << ", " << where;
        }
        EXPECT_EQ (nameBox (*two), "Typed") << where;
    };
    expectListed ("before its own page is shown");
    editortest::showPageByTab (*two, 6);
    editortest::deliverPendingMessages();
    expectListed ("on its own page");
}

// A save or delete in one window reaches the lists of every other open window at once, each
// keeping its selected name wherever it moved; a name gone leaves the first item, as a reopened
// window does. Quietly: no list handler runs there, so its name box keeps what it held. The
// window that ran the command shows its result as always.
TEST_F (PresetsPage, OpenWindowsFollowEverySaveAndDeleteKeepingTheirSelectedName)
{
    TarvelinProcessor first, second;
    auto one = openOnPresetsPage (first);
    auto two = openOnPresetsPage (second);

    for (const auto& b : familyButtons)
    {
        SCOPED_TRACE (b.list);
        const std::string fixed = presets::presetFamily (b.family).fixedFirstName;
        for (const char* name : { "Bass", "Lead", "Pad" })
            save (*one, b.family, name);
        ASSERT_EQ (itemTexts (two->combo (b.list)), (Texts { fixed, "Bass", "Lead", "Pad" }));
        userSelects (two->combo (b.list), 3);
        ASSERT_EQ (nameBox (*two), "Lead");
        typeName (*two, "Mine");

        auto deleteItem = [&] (TarvelinProcessorEditor& e, int id) {
            userSelects (e.combo (b.list), id);
            click (e.textButton (b.remove));
        };
        struct Step
        {
            const char* what;
            std::function<void()> command;
            const char* commandWindowShows;
            Texts listed;
            int watcherSelects;
        };
        const Step steps[] = {
            { "save New1", [&] { save (*one, b.family, "New1"); }, "New1", { fixed, "Bass", "Lead", "Pad", "New1" }, 3 },
            { "delete Bass", [&] { deleteItem (*one, 2); }, "Lead", { fixed, "Lead", "Pad", "New1" }, 2 },
            { "delete Lead", [&] { deleteItem (*one, 2); }, "Pad", { fixed, "Pad", "New1" }, 1 },
        };
        for (const auto& step : steps)
        {
            step.command();
            EXPECT_EQ (nameBox (*one), step.commandWindowShows) << step.what;
            auto& list = two->combo (b.list);
            EXPECT_EQ (itemTexts (list), step.listed) << step.what;
            EXPECT_EQ (list.getSelectedId(), step.watcherSelects) << step.what;
            EXPECT_EQ (nameBox (*two), "Mine") << step.what;
        }

        // And the other way round: the first window keeps "Pad" selected and its name box as is.
        save (*two, b.family, "Back");
        EXPECT_EQ (nameBox (*two), "Back");
        EXPECT_EQ (itemTexts (one->combo (b.list)), (Texts { fixed, "Pad", "New1", "Back" }));
        EXPECT_EQ (one->combo (b.list).getSelectedId(), 2);
        EXPECT_EQ (nameBox (*one), "Pad");
    }
}

// A window the host closes while others stay open is followed no more: saves and deletes in the
// open windows reach each other, and a window reopened on the closed one's instance lists them.
TEST_F (PresetsPage, ClosedWindowIsFollowedNoMore)
{
    TarvelinProcessor first, second, third;
    auto one = openOnPresetsPage (first);
    auto two = openOnPresetsPage (second);
    auto three = openOnPresetsPage (third);
    ASSERT_EQ (tarvelin::editor::OpenPresetsPages::count(), 3u);

    two.reset();
    EXPECT_EQ (tarvelin::editor::OpenPresetsPages::count(), 2u);
    save (*one, FamilyId::orbelle, "Kept");
    save (*three, FamilyId::orbelle, "Gone");
    userSelects (one->combo ("OrbellePresetsCombo"), 3);
    click (one->textButton ("Orbelle_DeleteButton"));
    EXPECT_EQ (itemTexts (three->combo ("OrbellePresetsCombo")), (Texts { "Single_Orbelle", "Kept" }));

    three.reset();
    one.reset();
    EXPECT_EQ (tarvelin::editor::OpenPresetsPages::count(), 0u);
    two = openOnPresetsPage (second);
    EXPECT_EQ (itemTexts (two->combo ("OrbellePresetsCombo")), (Texts { "Single_Orbelle", "Kept" }));
}

// Typing filters what a name may hold; text the page writes itself (a message) is not filtered.
TEST_F (PresetsPage, NameBoxTakesOnlyNameCharactersUpTo32)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& box = editor->textEditor ("PresetNameEditor");
    box.setText ({}, false);
    box.insertTextAtCaret ("../Bass #1\r~" + juce::String::repeatedString ("x", 40));
    EXPECT_EQ (box.getText(), "..Bass1" + juce::String::repeatedString ("x", 25));
}

// A full preset's master loop and the velocity master and compress in force are its own: the
// metre's handler does not pick the loop for it, and recalling patch A does not put A's pair in.
TEST_F (PresetsPage, FullPresetKeepsItsMasterLoopAndVelocitiesInForce)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    userSelects (e.combo ("MetreCombo"), 12);
    userSelects (e.combo ("masterLoopCombo"), 33);     // "32", not the metre's own loop
    userSets (e.slider ("midiVolume0Slider"), 100.0);
    userSets (e.slider ("midiVolume9Slider"), 0.0);
    e.patchesAndMorphing().StoreValuesForPatch_1();
    userSets (e.slider ("midiVolume0Slider"), 80.0);
    userSets (e.slider ("midiVolume9Slider"), 20.0);
    editortest::deliverPendingMessages();
    save (e, FamilyId::fullPresets, "Song");
    ASSERT_EQ (nameBox (e), "Song");
    const auto saved = editortest::allParameterValues (p);

    userSelects (e.combo ("MetreCombo"), 16);
    userSets (e.slider ("midiVolume0Slider"), 50.0);
    userSets (e.slider ("midiVolume9Slider"), 50.0);
    editortest::deliverPendingMessages();
    ASSERT_EQ (e.combo ("masterLoopCombo").getSelectedId(), 17);

    userSelects (e.combo ("PresetsCombo"), 2);
    click (e.textButton ("Preset_LoadButton"));
    EXPECT_EQ (e.combo ("MetreCombo").getSelectedId(), 12);
    EXPECT_EQ (e.combo ("masterLoopCombo").getSelectedId(), 33);
    EXPECT_EQ (parameter (p, "masterLoop"), 33.0f);
    EXPECT_EQ (e.slider ("midiVolume0Slider").getValue(), 80.0);
    EXPECT_EQ (e.slider ("midiVolume9Slider").getValue(), 20.0);
    EXPECT_EQ (parameter (p, "midiVolume0"), 80.0f);
    EXPECT_EQ (parameter (p, "midiVolume9"), 20.0f);
    EXPECT_EQ (p.getEditorState().P1.Velocity[0], 100.0f) << "patch A keeps its own";
    EXPECT_EQ (editortest::allParameterValues (p), saved);
}

// A project the host restored may hold the A toggle on and the B toggle off, which no click can
// make; a full preset saved from it must load the same, not let one toggle's handler switch the
// other on the way (which handler runs depends on the clicks before the load).
TEST_F (PresetsPage, FullPresetKeepsTheABTogglesAndAnimationAsSaved)
{
    struct Case { float a, b, animation; };
    int run = 0;
    for (const auto c : { Case { 1, 0, 0 }, Case { 0, 1, 0 }, Case { 1, 1, 0 }, Case { 0, 0, 1 } })
    {
        const std::string name = "Movers" + std::to_string (++run);
        TarvelinProcessor p;
        setParameter (p, "MSlider_1", c.a);
        setParameter (p, "MSlider_2", c.b);
        setParameter (p, "Animation", c.animation);
        editortest::keepSettingsAsPatchA (p);
        auto editor = openOnPresetsPage (p);
        auto& e = *editor;
        save (e, FamilyId::fullPresets, name);
        ASSERT_EQ (nameBox (e), name);
        const auto saved = editortest::allParameterValues (p);

        // A user's clicks before the load: A off, B on (which turns A on), then Animate (which turns
        // both off).
        userSets (e.button ("MSlider_1Button"), false);
        userSets (e.button ("MSlider_2Button"), true);
        userSets (e.button ("AnimationButton"), true);
        userSelects (e.combo ("PresetsCombo"), e.combo ("PresetsCombo").getNumItems());
        ASSERT_EQ (e.combo ("PresetsCombo").getText().toStdString(), name);
        click (e.textButton ("Preset_LoadButton"));
        const std::string where = "A " + std::to_string ((int) c.a) + ", B " + std::to_string ((int) c.b);
        EXPECT_EQ (parameter (p, "MSlider_1"), c.a) << where;
        EXPECT_EQ (parameter (p, "MSlider_2"), c.b) << where;
        EXPECT_EQ (parameter (p, "Animation"), c.animation) << where;
        EXPECT_EQ (e.button ("MSlider_2Button").getToggleState(), c.b != 0) << where;
        EXPECT_EQ (editortest::allParameterValues (p), saved) << where;
    }
}

// A loaded full preset plays patch A. The file's pad position differs from the pad before the
// load; with "Morph Mode" on, the next paint used to blend the triangle there.
TEST_F (PresetsPage, LoadedFullPresetPlaysPatchAAfterThePaint)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    userSets (e.button ("MorphModeButton"), true);
    for (const auto& [pitch, store] : { std::pair { 90, 2 }, std::pair { 72, 3 }, std::pair { 60, 1 } })
    {
        userSets (e.controls.midiPitchSlider (1), pitch);
        e.patchesAndMorphing().storePatch (store);
    }
    auto preset = e.presets().CreateNewPresetFileData();
    preset.settings[(size_t) presets::fullPresetSettingIndex ("Sequencer_Morph_XSlider")] = 30.0;
    preset.settings[(size_t) presets::fullPresetSettingIndex ("Sequencer_Morph_YSlider")] = 70.0;
    saveAndSelect (e, preset, "PadMoved");
    ASSERT_NE (e.slider ("Sequencer_Morph_XSlider").getValue(), 30.0);
    userSets (e.controls.midiPitchSlider (1), 84);

    for (bool threeD : { false, true })
    {
        SCOPED_TRACE (threeD ? "triangle view" : "A/B view");
        if (threeD)
            e.button ("Morph_3DButton").onClick();
        click (e.textButton ("Preset_LoadButton"));
        EXPECT_EQ (e.controls.midiPitchSlider (1).getValue(), 60.0);
        editortest::paint (e);
        editortest::deliverPendingMessages();
        EXPECT_EQ (e.controls.midiPitchSlider (1).getValue(), 60.0);
        EXPECT_EQ (parameter (p, "midiPitch1"), 60.0f);
        EXPECT_EQ (e.slider ("Sequencer_Morph_XSlider").getValue(), 30.0);
        EXPECT_TRUE (p.getEditorState().Button_1_Selected);

        // Moving the pad morphs again.
        userSets (e.slider ("Sequencer_Morph_YSlider"), 90.0);
        editortest::paint (e);
        EXPECT_NE (e.controls.midiPitchSlider (1).getValue(), 60.0);
    }
}

// A host can leave a sequencer's pulses at or beyond its length: the lists correct a pair only
// when one of them changes. A patch taken from such settings holds the rhythm as the pulse list
// keeps it, as the preset readers read it back, so a full preset saved from it loads as saved
// and saves the same bytes again.
TEST_F (PresetsPage, PatchesFromHostSetPulsesAtTheLengthComeBackAsSaved)
{
    struct Case { int length, pulses, keptPulses; };
    for (const auto& c : { Case { 4, 16, 3 }, Case { 12, 12, 11 }, Case { 28, 31, 27 } })
    {
        SCOPED_TRACE (std::to_string (c.length) + "/" + std::to_string (c.pulses));
        TarvelinProcessor p;
        setParameter (p, "EuclideanBeats_3", (float) c.length);
        setParameter (p, "EuclideanSteps_3", (float) c.pulses);
        editortest::keepSettingsAsPatchA (p);
        auto editor = openOnPresetsPage (p);
        auto& e = *editor;
        auto& state = p.getEditorState();
        ASSERT_EQ (e.combo ("EuclideanSteps_3Combo").getSelectedId(), c.pulses) << "the window shows what the host left";
        e.patchesAndMorphing().storePatch (2);
        for (const auto* patch : { &state.P1, &state.P2 })
        {
            EXPECT_EQ (patch->ES_Beats[3], c.length);
            EXPECT_EQ (patch->ES_Steps[3], c.keptPulses);
        }

        const std::string name = "Kept" + std::to_string (c.length);
        save (e, FamilyId::fullPresets, name);
        const auto saved = readFile (folderOf (FamilyId::fullPresets) / (name + ".txt"));
        const auto patches = presets::readFullPreset (saved).patches;
        click (e.textButton ("Preset_LoadButton"));
        for (const auto& [loaded, read] : { std::pair { &state.P1, &patches[0] }, std::pair { &state.P2, &patches[1] } })
        {
            EXPECT_EQ (loaded->ES_Steps[3], c.keptPulses);
            EXPECT_EQ (read->ES_Steps[3], c.keptPulses);
        }
        save (e, FamilyId::fullPresets, "Again" + name);
        EXPECT_EQ (readFile (folderOf (FamilyId::fullPresets) / ("Again" + name + ".txt")), saved);
    }
}

// A hand-edited preset may hold pulses at the length of their sequencer. Neither the recall nor
// the morph passes after it hand that to the pulse list, whose handler would correct it, each
// correction a host gesture, on every pass.
TEST_F (PresetsPage, HandEditedRhythmDoesNotFightThePulseListWhileMorphing)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    auto preset = e.presets().CreateNewPresetFileData();
    auto& a = preset.patches[0];
    auto& b = preset.patches[1];
    a.ES_Beats[1] = 8;   a.ES_Steps[1] = 8;   a.ES_Offset[1] = 12;
    b.ES_Beats[1] = 16;  b.ES_Steps[1] = 4;   b.ES_Offset[1] = 1;
    preset.settings[(size_t) presets::fullPresetSettingIndex ("Sequencer_Morph_ABSlider")] = 0.0;
    // The writer writes a patch as it stands: the file holds 8 pulses of 8 steps, as a hand edit would.
    const auto text = presets::writeFullPreset (preset);
    ASSERT_NE (text.find ("#8#8#12#"), std::string::npos);
    saveAndSelect (e, preset, "Edited");
    userSelects (e.combo ("EuclideanBeats_1Combo"), 16);
    userSelects (e.combo ("EuclideanSteps_1Combo"), 4);
    userSelects (e.combo ("EuclideanOffset_1Combo"), 1);

    ParameterChanges pulses (p, "EuclideanSteps_1");
    ParameterChanges offset (p, "EuclideanOffset_1");
    click (e.textButton ("Preset_LoadButton"));
    // The offset beyond the length stays, as lowering the length from 16 would leave it.
    EXPECT_EQ (e.combo ("EuclideanBeats_1Combo").getSelectedId(), 8);
    EXPECT_EQ (e.combo ("EuclideanSteps_1Combo").getSelectedId(), 7);
    EXPECT_EQ (e.combo ("EuclideanOffset_1Combo").getSelectedId(), 12);
    EXPECT_EQ (pulses.changes, 1);
    EXPECT_EQ (offset.changes, 1);

    pulses.changes = pulses.gestures = offset.changes = 0;
    auto& state = p.getEditorState();
    for (int tick = 0; tick < 30; ++tick)
    {
        state.Pathway_2 = 0;
        e.patchesAndMorphing().Morph_Sequencer_States();
    }
    EXPECT_EQ (pulses.changes, 0);
    EXPECT_EQ (pulses.gestures, 0);
    EXPECT_EQ (offset.changes, 0);
}

// A recall hands the Euclidean lists no pair on the way that their handlers would correct: pulses
// and offset change once each, straight to their values. An offset beyond its length, which a
// user leaves by lowering the length, comes back as stored, whatever length was shown before.
TEST_F (PresetsPage, RecallChangesEachEuclideanListOnce)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    struct Rhythm { int length, pulses, offset; };
    struct Case { Rhythm from, to, shown; };
    const Case cases[] = {
        { { 30, 25, 28 }, { 8, 5, 6 }, { 8, 5, 6 } },
        { { 8, 5, 6 }, { 30, 25, 28 }, { 30, 25, 28 } },
        { { 16, 4, 3 }, { 8, 5, 12 }, { 8, 5, 12 } },
        { { 4, 2, 3 }, { 8, 5, 12 }, { 8, 5, 12 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.from.length) + " to " + std::to_string (c.to.length) + "/"
                      + std::to_string (c.to.offset));
        for (const auto& [r, patch] : { std::pair { c.from, 2 }, std::pair { c.to, 1 } })
        {
            // As a user reaches it: the offset chosen on a long rhythm, then the length.
            userSelects (e.combo ("EuclideanBeats_1Combo"), 34);
            userSelects (e.combo ("EuclideanSteps_1Combo"), r.pulses);
            userSelects (e.combo ("EuclideanOffset_1Combo"), r.offset);
            userSelects (e.combo ("EuclideanBeats_1Combo"), r.length);
            e.patchesAndMorphing().storePatch (patch);
        }
        e.patchesAndMorphing().recallPatch (2);
        ParameterChanges pulses (p, "EuclideanSteps_1");
        ParameterChanges offset (p, "EuclideanOffset_1");
        e.patchesAndMorphing().recallPatch (1);
        EXPECT_EQ (e.combo ("EuclideanBeats_1Combo").getSelectedId(), c.shown.length);
        EXPECT_EQ (e.combo ("EuclideanSteps_1Combo").getSelectedId(), c.shown.pulses);
        EXPECT_EQ (e.combo ("EuclideanOffset_1Combo").getSelectedId(), c.shown.offset);
        EXPECT_EQ (parameter (p, "EuclideanOffset_1"), (float) c.shown.offset);
        EXPECT_EQ (pulses.changes, 1);
        EXPECT_EQ (offset.changes, 1);
    }
}

// A save before the presets page was first shown runs the folder step first, which writes the
// first names into the name box; the save must use the name the user typed.
TEST_F (PresetsPage, SaveBeforeThePageWasShownUsesTheTypedName)
{
    for (const auto& b : familyButtons)
    {
        SCOPED_TRACE (b.list);
        forgetFirstVisit();
        TarvelinProcessor p;
        auto editor = editortest::openEditor (p);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        typeName (*editor, "Early");
        click (editor->textButton (b.save));
        EXPECT_EQ (nameBox (*editor), "Early");
        EXPECT_TRUE (fs::exists (folderOf (b.family) / "Early.txt"));
        for (const auto& other : presets::presetFamilies())
            EXPECT_FALSE (fs::exists (root / other.folderName / "Pattern_Match.txt"));
    }
}

// Links planted in the preset folder: the save says so in the name box and writes nothing
// outside; an oversized file is refused with its own message and changes nothing.
TEST_F (PresetsPage, LinksAndOversizedFilesAreRefusedInTheNameBox)
{
    TarvelinProcessor p;
    auto editor = openOnPresetsPage (p);
    auto& e = *editor;
    save (e, FamilyId::orbelle, "Keep");
    fs::create_directories (outer / "elsewhere");
    fs::rename (folderOf (FamilyId::orbelle), outer / "kept");
    fs::create_directory_symlink (outer / "elsewhere", folderOf (FamilyId::orbelle));
    save (e, FamilyId::orbelle, "Outside");
    EXPECT_EQ (nameBox (e), presets::linkRefusedMessage);
    EXPECT_TRUE (fs::is_empty (outer / "elsewhere"));
    EXPECT_EQ (e.combo ("OrbellePresetsCombo").getNumItems(), 2);

    save (e, FamilyId::fullPresets, "Big");
    ASSERT_EQ (nameBox (e), "Big");
    writeFile (folderOf (FamilyId::fullPresets) / "Big.txt", std::string (1000000, '1'));
    const auto parameters = editortest::allParameterValues (p);
    click (e.textButton ("Preset_LoadButton"));
    EXPECT_EQ (nameBox (e), presets::tooLargeMessage);
    EXPECT_EQ (editortest::allParameterValues (p), parameters);
}

// Each family's round trip: save, change everything (the randomiser, another metre and master
// loop, the morph on), load: what the family holds is what it was at the save, and saving again
// writes the same bytes.
TEST_F (PresetsPage, EveryFamilyRoundTripsThroughAChangeOfEverything)
{
    namespace R = tarvelin::morph::RandomiserItem;
    for (const auto& b : familyButtons)
    {
        SCOPED_TRACE (b.list);
        startWithAnEmptyFolder();
        TarvelinProcessor p;
        auto editor = openOnPresetsPage (p);
        auto& e = *editor;
        auto& s = p.getEditorState();
        e.slider ("AutoMorph_AB_LengthSlider").setValue (2.0, juce::sendNotificationSync);

        // The state saved: three generated patches, sequencer 1 on the sequence's first entry and
        // patch A as the controls show it, velocity in force apart from patch A's, a master loop
        // that is not the metre's own, a drawn pattern.
        e.randomiserAndEdits().Randomizer (R::generateThreePatches);
        s.subsetSequence.clear();
        for (const auto& entry : { tarvelin::patterns::SubsetEntry { 12, 5, true, false }, { 9, 4, false, true }, { 16, 7, false, false } })
            s.subsetSequence.add (entry);
        e.subsetsPage().LoadSubsetSequencerFromArray (2);
        editortest::deliverPendingMessages();
        // Sequencer 2's offset chosen on a long rhythm, then the length lowered below it.
        userSelects (e.combo ("EuclideanBeats_2Combo"), 34);
        userSelects (e.combo ("EuclideanSteps_2Combo"), 3);
        userSelects (e.combo ("EuclideanOffset_2Combo"), 20);
        userSelects (e.combo ("EuclideanBeats_2Combo"), 9);
        e.patchesAndMorphing().StoreValuesForPatch_1();
        userSelects (e.combo ("MetreCombo"), 12);
        userSelects (e.combo ("masterLoopCombo"), 33);
        userSets (e.slider ("midiVolume0Slider"), 77.0);
        userSets (e.slider ("midiVolume9Slider"), 23.0);
        s.PatternToMatch_Original = {};
        for (int step : { 0, 3, 7, 20, 31 })
            s.PatternToMatch_Original[(size_t) step] = 1;
        e.patternMatchPage().Convert_FROM_Binary();
        editortest::deliverPendingMessages();

        save (e, b.family, "Take");
        ASSERT_EQ (nameBox (e), "Take");
        const auto bytes = readFile (folderOf (b.family) / "Take.txt");
        const auto parameters = editortest::allParameterValues (p);
        const std::vector<std::vector<double>> patches { fieldsOf (s.P1), fieldsOf (s.P2), fieldsOf (s.P3) };
        const auto sequence = s.subsetSequence.entries();
        const auto drawn = s.PatternToMatch_Original;

        // Everything changes.
        e.randomiserAndEdits().Randomizer (R::generateThreePatches);
        e.randomiserAndEdits().Randomizer (R::everything);
        userSelects (e.combo ("MetreCombo"), 16);
        userSelects (e.combo ("masterLoopCombo"), 5);
        userSelects (e.combo ("EuclideanBeats_2Combo"), 4);
        userSelects (e.combo ("EuclideanOffset_2Combo"), 2);
        s.subsetSequence.clear();
        s.subsetSequence.add ({ 5, 2, false, false });
        e.subsetsPage().LoadSubsetSequencerFromArray (2);
        s.PatternToMatch_Original = {};
        s.PatternToMatch_Original[50] = 1;
        e.patternMatchPage().Convert_FROM_Binary();
        userSets (e.button ("MorphModeButton"), true);
        userSets (e.slider ("Sequencer_Morph_YSlider"), 80.0);
        userSets (e.slider ("Sequencer_Morph_XSlider"), 40.0);
        editortest::paint (e);
        userSets (e.slider ("Sequencer_Morph_ABSlider"), 40.0);
        // Patch A loaded alone while the A/B morph runs is morphed at the next tick, as it should be.
        if (b.family != FamilyId::orbelle)
            userSets (e.button ("MSlider_1Button"), true);
        editortest::deliverPendingMessages();
        ASSERT_NE (e.presets().presetRecordText (b.family), bytes);

        userSelects (e.combo (b.list), 2);
        click (e.textButton (b.load));
        editortest::paint (e);
        editortest::deliverPendingMessages();

        switch (b.family)
        {
            case FamilyId::fullPresets:
                EXPECT_EQ (editortest::allParameterValues (p), parameters);
                EXPECT_EQ (fieldsOf (s.P1), patches[0]);
                EXPECT_EQ (fieldsOf (s.P2), patches[1]);
                EXPECT_EQ (fieldsOf (s.P3), patches[2]);
                EXPECT_EQ (s.PatternToMatch_Original, drawn);
                break;
            case FamilyId::orbelle:
                // The controls show patch A, its own velocity master and compress included.
                EXPECT_EQ (fieldsOf (s.P1), patches[0]);
                for (int f = 0; f < tarvelin::morph::numPatchFields; ++f)
                {
                    const auto& field = tarvelin::morph::patchFields()[(size_t) f];
                    const bool velocityPair = f == tarvelin::morph::FieldIndex::VelocityMaster
                                              || f == tarvelin::morph::FieldIndex::VelocityCompress;
                    EXPECT_EQ (p.parameterValue (field.parameterIndex),
                               velocityPair ? (float) patches[0][(size_t) f] : parameters[(size_t) field.parameterIndex])
                        << field.name;
                }
                break;
            case FamilyId::subsetSequences:
                EXPECT_EQ (s.subsetSequence.entries(), sequence);
                break;
            case FamilyId::patternMatch:
                EXPECT_EQ (s.PatternToMatch_Original, drawn);
                break;
        }

        save (e, b.family, "Again");
        ASSERT_EQ (nameBox (e), "Again");
        EXPECT_EQ (readFile (folderOf (b.family) / "Again.txt"), bytes);
    }
}

// A pattern drawn while the custom pattern is muted is the pattern: the pad shows it, both
// families save it at the same moment, and each brings back what the pad showed, the mute (the
// full preset keeps it) and what plays once the mute is lifted, muted or not at the save.
TEST_F (PresetsPage, APatternDrawnWhileMutedIsWhatBothFamiliesSaveAndBringBack)
{
    using tarvelin::patterns::DrawnPattern;
    auto onsets = [] (std::initializer_list<int> steps) {
        DrawnPattern pattern {};
        for (const int step : steps)
            pattern[(size_t) step] = 1;
        return pattern;
    };

    struct Case { FamilyId family; bool mutedAtSave; };
    for (const auto c : { Case { FamilyId::fullPresets, true }, Case { FamilyId::patternMatch, true },
                          Case { FamilyId::fullPresets, false }, Case { FamilyId::patternMatch, false } })
    {
        SCOPED_TRACE (std::string (buttonsOf (c.family).list) + (c.mutedAtSave ? ", muted" : ", playing"));
        startWithAnEmptyFolder();
        TarvelinProcessor p;
        for (int n = 1; n <= 4; ++n)
            setParameter (p, ("EuclideanType_" + std::to_string (n)).c_str(), 1.0f); // only the drawn pattern plays
        setParameter (p, "midiControl8", 0.0f);                                      // no humanise
        editortest::keepSettingsAsPatchA (p);
        auto editor = openOnPresetsPage (p);
        auto& e = *editor;
        auto& s = p.getEditorState();
        auto& custom = e.button ("Custom_PatternButton");
        auto draw = [&] (std::initializer_list<int> steps) {
            for (const int step : steps)
                s.PatternToMatch_Original[(size_t) step] = 1;
            e.patternMatchPage().Convert_FROM_Binary(); // as a click on the pad hands it over
        };
        userSelects (e.combo ("masterLoopCombo"), 17);
        e.patchesAndMorphing().StoreValuesForPatch_1(); // a full preset plays its patch A: no sequencer
        click (custom); // mute
        click (custom); // unmute: the drawn pattern plays
        draw ({ 0, 4, 8 });
        click (custom); // mute
        draw ({ 2, 6 });
        if (! c.mutedAtSave)
            click (custom);
        const auto shown = onsets ({ 0, 2, 4, 6, 8 });
        ASSERT_EQ (s.PatternToMatch_Original, shown);

        save (e, FamilyId::fullPresets, "Full");
        save (e, FamilyId::patternMatch, "Drawn");
        const auto full = presets::readFullPreset (readFile (folderOf (FamilyId::fullPresets) / "Full.txt"));
        tarvelin::patterns::UserPatternWords fullWords {};
        for (int k = 1; k <= 6; ++k)
            fullWords[(size_t) k - 1] = (int) full.setting (("Digitised_B_" + std::to_string (k)).c_str());
        EXPECT_EQ (tarvelin::patterns::unpackUserPattern (fullWords), shown) << "the full preset";
        EXPECT_EQ (presets::readPatternMatchPreset (readFile (folderOf (FamilyId::patternMatch) / "Drawn.txt")), shown)
            << "the pattern-match preset";

        // Another pattern, muted the other way for the full preset; the pattern-match family keeps
        // no mute, so it loads into the mute as saved.
        const bool mutedBeforeLoad = c.family == FamilyId::fullPresets ? ! c.mutedAtSave : c.mutedAtSave;
        s.PatternToMatch_Original = {};
        draw ({ 1, 9 });
        if (custom.getToggleState() != mutedBeforeLoad)
            click (custom);
        userSelects (e.combo (buttonsOf (c.family).list), 2);
        typeName (e, c.family == FamilyId::fullPresets ? "Full" : "Drawn");
        click (e.textButton (buttonsOf (c.family).load));
        editortest::paint (e);

        EXPECT_EQ (s.PatternToMatch_Original, shown);
        EXPECT_EQ (s.Custom_Sequence_Muted, c.mutedAtSave);
        EXPECT_EQ (parameter (p, "Custom_Pattern"), c.mutedAtSave ? 1.0f : 0.0f);
        const std::vector<int> played { 0, 2, 4, 6, 8, 16, 18, 20, 22, 24 };
        EXPECT_EQ (stepsPlayedFromStart (p, 32), c.mutedAtSave ? std::vector<int> {} : played);
        if (c.mutedAtSave)
            click (custom);
        EXPECT_EQ (stepsPlayedFromStart (p, 32), played) << "once unmuted";
    }
}
