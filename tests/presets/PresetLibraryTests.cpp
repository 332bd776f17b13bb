/*
 * preparePresetFolders is tested as it creates or reads the four family folders and fills one
 * PresetNameList per family from its index file, alongside savePreset and deletePreset, which
 * change the list, the index and the preset file together, and loadPresetText, which reads a saved
 * preset back by name. Each test works in its own TemporaryFolder. snapshot records every path
 * with its content, so a refused or failed command can be shown to leave the disk untouched.
 * Results carry ok, a message that is either a preset name or an error text, and comboId, the list
 * item to select afterwards; saved names take items from 2 on, after the fixed first name at 1.
 */
#include "presets/FullPresetFile.h"
#include "presets/OrbellePresetFile.h"
#include "presets/PatternMatchFile.h"
#include "presets/PresetLibrary.h"
#include "presets/SubsetSequenceFile.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace tarvelin;
using namespace tarvelin::presets;
using presets::testing::readFile;
using presets::testing::TemporaryFolder;
namespace fs = std::filesystem;

namespace
{
const PresetFamily& full() { return presetFamily (FamilyId::fullPresets); }

// Every file below a folder with its content, to show that nothing else changed.
std::map<std::string, std::string> snapshot (const fs::path& root)
{
    std::map<std::string, std::string> files;
    // Keys are full paths, so an added or removed entry changes the map; is_regular_file follows a
    // link to a file and reads through it, while anything else, a folder included, is recorded as
    // "<dir>".
    for (const auto& e : fs::recursive_directory_iterator (root))
        files[e.path().string()] = e.is_regular_file() ? readFile (e.path()) : "<dir>";
    return files;
}
} // namespace

TEST (PresetLibrary, FirstVisitCreatesEachFamilyWithItsFirstIndex)
{
    TemporaryFolder tmp;
    std::array<PresetNameList, 4> lists;
    const auto results = preparePresetFolders (tmp.path / "Tarvelin", lists);

    // Each new index is the fixed first name plus "\r\n", so each size is the name's length plus
    // 2: "Current_Presets" has 15 characters, giving 17.
    const size_t sizes[] = { 17, 16, 17, 15 };
    for (size_t i = 0; i < 4; ++i)
    {
        // lists[i] and results[i] are in the same order as presetFamilies().
        const auto& family = presetFamilies()[i];
        EXPECT_TRUE (results[i].ok) << results[i].message;
        const auto index = readFile (tmp.path / "Tarvelin" / family.folderName / family.indexFileName);
        EXPECT_EQ (index, std::string (family.fixedFirstName) + "\r\n");
        EXPECT_EQ (index.size(), sizes[i]);
        EXPECT_EQ (lists[i].slots[1], family.fixedFirstName);
        EXPECT_EQ (lists[i].savedCount(), 0);
    }
}

TEST (PresetLibrary, EachFamilyRoundTripsThroughAFolder)
{
    TemporaryFolder tmp;
    // setPresetRoot stores the root and presetRoot reads it back; it is cleared at once so no
    // later test inherits it, and the copy in root serves the rest of this test.
    setPresetRoot (tmp.path / "Tarvelin");
    const auto root = presetRoot();
    setPresetRoot ({});
    ASSERT_EQ (root, tmp.path / "Tarvelin");

    FullPreset preset;
    preset.patches[2].Pitch[4] = 99;
    preset.settings[(size_t) fullPresetSettingIndex ("MetreCombo")] = 7;
    morph::Patch orbelle = preset.patches[2];
    orbelle.Velocity[9] = 33.5f;
    const std::vector<patterns::SubsetEntry> sequence { { 16, 4, false, false }, { 12, 5, true, true } };
    patterns::DrawnPattern drawn {};
    drawn[0] = drawn[95] = 1;

    const std::string texts[] = { writeFullPreset (preset), writeOrbellePreset (orbelle),
                                  writeSubsetSequencePreset (sequence), writePatternMatchPreset (drawn) };

    std::array<PresetNameList, 4> lists;
    preparePresetFolders (root, lists);
    for (size_t i = 0; i < 4; ++i)
    {
        // In an empty list the first saved name takes slot 2, right after the fixed name, so
        // comboId is 2 and the message is the name saved.
        const auto r = savePreset (root, presetFamilies()[i], lists[i], "Take_1", texts[i]);
        ASSERT_TRUE (r.ok) << r.message;
        EXPECT_EQ (r.message, "Take_1");
        EXPECT_EQ (r.comboId, 2);
    }

    // A new process finds the names in the index files and the records in the preset files.
    std::array<PresetNameList, 4> again;
    // Fresh lists filled by a second call rebuild everything from the index files alone;
    // nameForItem (2) turns the combo id back into the name to load.
    preparePresetFolders (root, again);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (again[i].slots, lists[i].slots);
        const auto loaded = loadPresetText (root, presetFamilies()[i], again[i].nameForItem (2));
        ASSERT_TRUE (loaded.ok) << loaded.message;
        EXPECT_EQ (loaded.text, texts[i]);
    }
    EXPECT_EQ (readFullPreset (loadPresetText (root, full(), "Take_1").text).patches[2].Pitch[4], 99);
    EXPECT_EQ (readFullPreset (loadPresetText (root, full(), "Take_1").text).setting ("MetreCombo"), 7);
    EXPECT_FLOAT_EQ (readOrbellePreset (loadPresetText (root, presetFamily (FamilyId::orbelle), "Take_1").text).Velocity[9], 33.5f);
    EXPECT_EQ (readSubsetSequencePreset (loadPresetText (root, presetFamily (FamilyId::subsetSequences), "Take_1").text), sequence);
    EXPECT_EQ (readPatternMatchPreset (loadPresetText (root, presetFamily (FamilyId::patternMatch), "Take_1").text), drawn);

    // A name that was never saved reports noSuchPresetMessage instead of loading empty text.
    const auto missing = loadPresetText (root, full(), "Never_Saved");
    EXPECT_FALSE (missing.ok);
    EXPECT_EQ (missing.message, noSuchPresetMessage);
}

TEST (PresetLibrary, SaveAndDeleteKeepListIndexAndFilesInStep)
{
    TemporaryFolder tmp;
    const auto root = tmp.path;
    std::array<PresetNameList, 4> lists;
    preparePresetFolders (root, lists);
    auto& list = lists[0];
    const auto folder = familyFolder (root, full());

    // Three saves fill slots 2 to 4, so Pad takes 5. The index starts with the fixed name and ends
    // each name with '#', and the preset file is <name>.txt holding exactly the given text.
    for (const char* name : { "Bass_1", "Bass_2", "Lead" })
        ASSERT_TRUE (savePreset (root, full(), list, name, "x").ok);
    const auto pad = savePreset (root, full(), list, "Pad", "pad");
    EXPECT_EQ (pad.comboId, 5);
    EXPECT_EQ (readFile (folder / "Preset_Index.txt"), "Current_Presets#Bass_1#Bass_2#Lead#Pad#");
    EXPECT_EQ (readFile (folder / "Pad.txt"), "pad");

    // Another family may use this family's fixed first name.
    EXPECT_TRUE (savePreset (root, presetFamily (FamilyId::orbelle), lists[1], "Current_Presets", "o").ok);

    // Id 3 is Bass_2; its file goes and the names after it move up one slot, so Lead now holds id
    // 3 and is named in the message as the new selection.
    const auto removed = deletePreset (root, full(), list, 3);
    ASSERT_TRUE (removed.ok) << removed.message;
    EXPECT_EQ (removed.comboId, 3);
    EXPECT_EQ (removed.message, "Lead");
    EXPECT_FALSE (fs::exists (folder / "Bass_2.txt"));
    EXPECT_TRUE (fs::exists (folder / "Lead.txt"));
    EXPECT_EQ (readFile (folder / "Preset_Index.txt"), "Current_Presets#Bass_1#Lead#Pad#");
    EXPECT_EQ (list.savedCount(), 3);

    // After that removal Pad sits at id 4, the last entry.
    const auto last = deletePreset (root, full(), list, 4);
    EXPECT_TRUE (last.ok);
    EXPECT_EQ (last.message, "") << "nothing follows the last entry, so the name box empties";
    EXPECT_FALSE (fs::exists (folder / "Pad.txt"));

    // 0 and 1 are the fixed items, 4 is past the end now that only Bass_1 and Lead remain, and 100
    // and -5 are out of range; each is refused and the count stays 2.
    for (int id : { 0, 1, 4, 100, -5 })
    {
        const auto nothing = deletePreset (root, full(), list, id);
        EXPECT_FALSE (nothing.ok) << id;
        EXPECT_EQ (list.savedCount(), 2);
    }

    // A full list refuses the 99th name and writes nothing.
    for (int n = list.savedCount(); n < PresetNameList::capacity; ++n)
        ASSERT_TRUE (savePreset (root, full(), list, "P" + std::to_string (n), "x").ok);
    // The snapshots before and after the refused save must match, so not even the preset file is
    // written for a name the list cannot take.
    const auto before = snapshot (root);
    const auto refused = savePreset (root, full(), list, "One_Too_Many", "x");
    EXPECT_FALSE (refused.ok);
    EXPECT_EQ (refused.message, listFullMessage);
    EXPECT_EQ (snapshot (root), before);
    // 99 items are the fixed first name plus the 98 saved names the list holds.
    EXPECT_EQ (list.comboItems (full()).size(), 99u);
}

TEST (PresetNames, HostileNamesNeverLeaveTheFolderNorChangeTheIndex)
{
    TemporaryFolder tmp;
    const auto root = tmp.path / "Tarvelin";
    std::array<PresetNameList, 4> lists;
    preparePresetFolders (root, lists);
    ASSERT_TRUE (savePreset (root, full(), lists[0], "Bass", "x").ok);
    // A file saved by another process, not yet in this list.
    std::ofstream (familyFolder (root, full()) / "Drums.txt") << "x";

    struct Case { std::string name; const char* message; };
    // Each name is refused with its own message. The character rule rejects path separators, '~',
    // "\r", '#' and an embedded NUL. Then come a leading dot, an empty name and more than 32
    // characters. Index file names are reserved with or without .txt and in any case, as is the
    // fixed first name. A name taken ignoring case also fails, whether it is in the list or only
    // on disk as Drums.txt.
    const Case cases[] = {
        { "../x", "Use_only_letters_digits_and_._-_" },
        { "/x", "Use_only_letters_digits_and_._-_" },
        { "~", "Use_only_letters_digits_and_._-_" },
        { "a\rb", "Use_only_letters_digits_and_._-_" },
        { "a#b", "Use_only_letters_digits_and_._-_" },
        { std::string ("a\0b", 3), "Use_only_letters_digits_and_._-_" },
        { "..", "Names_cannot_start_with_a_dot" },
        { ".hidden", "Names_cannot_start_with_a_dot" },
        { "", "Please_type_a_name" },
        { std::string (33, 'a'), "Names_have_at_most_32_characters" },
        { "preset_index", "That_name_is_reserved" },
        { "PATTERN_MATCH_INDEX.TXT", "That_name_is_reserved" },
        { "current_presets", "That_name_is_reserved" },
        { "Current_Presets", "That_name_is_reserved" },
        { "BASS", uniqueNameMessage },
        { "Bass", uniqueNameMessage },
        { "drums", uniqueNameMessage },
    };
    const auto before = snapshot (tmp.path);
    for (const auto& c : cases)
    {
        const auto r = savePreset (root, full(), lists[0], c.name, "evil");
        EXPECT_FALSE (r.ok) << c.name;
        EXPECT_EQ (r.message, c.message) << c.name;
        // A name that fails the text check is refused by loadPresetText too, not only by
        // savePreset.
        if (checkNameText (c.name) != NameProblem::none)
        {
            EXPECT_FALSE (loadPresetText (root, full(), c.name).ok) << c.name;
        }
    }
    // The whole temporary folder is compared, not only the root, so a write landing beside the
    // root would also show.
    EXPECT_EQ (snapshot (tmp.path), before);
    EXPECT_EQ (lists[0].savedCount(), 1);
    // 32 characters is the longest name accepted.
    EXPECT_TRUE (savePreset (root, full(), lists[0], std::string (32, 'a'), "x").ok);

    // Without an absolute root nothing is written anywhere.
    PresetNameList list;
    // A relative root is refused before anything is created, so no folder appears in the working
    // directory.
    EXPECT_FALSE (savePreset ("relative", full(), list, "Fine", "x").ok);
    EXPECT_FALSE (fs::exists ("relative"));
}

TEST (PresetIndex, TokensObeyTheNameRuleAndTheCapacity)
{
    struct Case { std::string text; std::vector<std::string> names; };
    // Tokens split on '#' and line breaks; a lone "\r" splits nothing and spoils its token. Empty
    // tokens, names breaking the name rule, reserved names and case-insensitive duplicates are
    // dropped. The header is optional: without it the first token is a saved name, and a header
    // appearing a second time is dropped as reserved. A last token without a trailing '#' is still
    // kept.
    const Case cases[] = {
        { "Current_Presets#A##B#", { "A", "B" } },
        { "Current_Presets\r\n", {} },
        { "Kick#Snare\nHat#", { "Kick", "Snare", "Hat" } },          // no header: Kick is a name
        { "Current_Presets#../etc#Lead\r\n#a#A#Preset_Index#~#.x#Ok#", { "Lead", "a", "Ok" } },
        { "Current_Presets#Le\rad#x", { "x" } },
        { "Current_Presets#Current_Presets#x", { "x" } },
    };
    for (const auto& c : cases)
    {
        const auto list = parseIndex (full(), c.text);
        // Slot 1 holds the fixed first name whatever the text contains.
        EXPECT_EQ (list.slots[1], "Current_Presets");
        std::vector<std::string> names;
        for (const auto& item : list.comboItems (full()))
            if (item.id >= 2)
                names.push_back (item.text);
        EXPECT_EQ (names, c.names) << c.text;
    }

    // Of 120 names only the first 98 fit, landing in slots 2 to 99, so N97 is last and the rest
    // are dropped.
    std::string many = "Current_Presets#";
    for (int n = 0; n < 120; ++n)
        many += "N" + std::to_string (n) + "#";
    const auto list = parseIndex (full(), many);
    EXPECT_EQ (list.savedCount(), 98);
    EXPECT_EQ (list.slots[99], "N97");
    EXPECT_EQ (list.comboItems (full()).back().id, 99);
}

TEST (PresetLibrary, FailedWritesAreReportedAndLoseNothing)
{
    TemporaryFolder tmp;
    const auto root = tmp.path / "Tarvelin";
    std::array<PresetNameList, 4> lists;
    preparePresetFolders (root, lists);
    ASSERT_TRUE (savePreset (root, full(), lists[0], "Keep", "kept").ok);
    const auto folder = familyFolder (root, full());

    // The index path is a folder, so renaming the new index over it fails: the preset file just
    // written is taken back, the list is unchanged.
    auto orbelleFolder = familyFolder (root, presetFamily (FamilyId::orbelle));
    fs::remove (orbelleFolder / "Orbelle_Index.txt");
    fs::create_directories (orbelleFolder / "Orbelle_Index.txt" / "inside");
    // The orbelle list is used here, so the full family's list and files stay as they were.
    const auto indexFails = savePreset (root, presetFamily (FamilyId::orbelle), lists[1], "New", "x");
    EXPECT_FALSE (indexFails.ok);
    EXPECT_EQ (indexFails.message, indexWriteFailedMessage);
    EXPECT_EQ (lists[1].savedCount(), 0);
    EXPECT_FALSE (fs::exists (orbelleFolder / "New.txt"));

    // A family folder that is a file cannot hold presets.
    const auto rootAsFile = tmp.path / "plain_file";
    // With a plain file as root, the family folder below it cannot be created. The save fails with
    // folderFailedMessage, the file keeps its content, and preparing fails for every family.
    std::ofstream (rootAsFile) << "x";
    PresetNameList list;
    const auto noFolder = savePreset (rootAsFile, full(), list, "New", "x");
    EXPECT_FALSE (noFolder.ok);
    EXPECT_EQ (noFolder.message, folderFailedMessage);
    EXPECT_EQ (readFile (rootAsFile), "x");
    std::array<PresetNameList, 4> none;
    for (const auto& r : preparePresetFolders (rootAsFile, none))
        EXPECT_FALSE (r.ok);

}

TEST (PresetLibrary, ReadOnlyFolderGivesAClearMessageAndLosesNothing)
{
    // Permissions do not bite for root, which these tests may run as; FailedWritesAreReported...
    // makes the writes fail another way (paths that are files or folders).
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: read-only folders are writable";

    TemporaryFolder tmp;
    const auto root = tmp.path / "Tarvelin";
    std::array<PresetNameList, 4> lists;
    preparePresetFolders (root, lists);
    ASSERT_TRUE (savePreset (root, full(), lists[0], "Keep", "kept").ok);
    const auto folder = familyFolder (root, full());

    const auto before = snapshot (root);
    // The owner may list and read the folder but not create, rename or remove entries, so both the
    // save and the delete fail. Permissions are restored before the checks because TemporaryFolder
    // restores them only on its own top folder.
    fs::permissions (folder, fs::perms::owner_read | fs::perms::owner_exec);
    const auto readOnly = savePreset (root, full(), lists[0], "Another", "x");
    const auto removeFails = deletePreset (root, full(), lists[0], 2);
    fs::permissions (folder, fs::perms::owner_all);
    EXPECT_FALSE (readOnly.ok);
    EXPECT_EQ (readOnly.message, presetWriteFailedMessage);
    EXPECT_FALSE (removeFails.ok);
    EXPECT_EQ (removeFails.message, deleteFailedMessage);
    EXPECT_EQ (lists[0].savedCount(), 1);
    EXPECT_EQ (snapshot (root), before);
}

// A link planted in the preset folder never takes a write or a removal out of it. A family folder
// or an index file that is a link refuses the command and says so; a link lying where a temporary
// file goes is replaced, not written through; a preset file that is a link keeps its name taken.
TEST (PresetLibrary, WritesNeverFollowALinkOutOfTheFolder)
{
    // Each case plants one link, then runs a save, a delete and a fresh prepare, checking after
    // each step that the outside folder is unchanged.
    struct Case
    {
        const char* what;
        std::function<void (const fs::path& folder, const fs::path& outside)> plant;
        const char* refusal; // nullptr: the save goes ahead inside the folder
    };
    const Case cases[] = {
        { "family folder", [] (const fs::path& folder, const fs::path& outside) {
              fs::remove_all (folder);
              fs::create_directory_symlink (outside / "elsewhere", folder);
          }, linkRefusedMessage },
        { "index file", [] (const fs::path& folder, const fs::path& outside) {
              fs::remove (folder / "Preset_Index.txt");
              fs::create_symlink (outside / "index.txt", folder / "Preset_Index.txt");
          }, linkRefusedMessage },
        { "dangling index file", [] (const fs::path& folder, const fs::path& outside) {
              fs::remove (folder / "Preset_Index.txt");
              fs::create_symlink (outside / "not_there.txt", folder / "Preset_Index.txt");
          }, linkRefusedMessage },
        { "temporary preset file", [] (const fs::path& folder, const fs::path& outside) {
              // These two cases place a link at the temporary name a save writes first, '.' plus
              // the file name plus ".tmp".
              fs::create_symlink (outside / "victim.txt", folder / ".New.txt.tmp");
          }, nullptr },
        { "temporary index file", [] (const fs::path& folder, const fs::path& outside) {
              fs::create_symlink (outside / "victim.txt", folder / ".Preset_Index.txt.tmp");
          }, nullptr },
        { "preset file of the new name", [] (const fs::path& folder, const fs::path& outside) {
              // "new.TXT" matches "New.txt" ignoring case, so the linked file keeps the name taken
              // and the save is refused as a duplicate without touching the link's target.
              fs::create_symlink (outside / "victim.txt", folder / "new.TXT");
          }, uniqueNameMessage },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryFolder tmp;
        const auto root = tmp.path / "Tarvelin";
        const auto outside = tmp.path / "outside";
        fs::create_directories (outside / "elsewhere");
        std::ofstream (outside / "victim.txt") << "victim";
        std::ofstream (outside / "index.txt") << "Current_Presets#";
        std::array<PresetNameList, 4> lists;
        preparePresetFolders (root, lists);
        ASSERT_TRUE (savePreset (root, full(), lists[0], "Keep", "kept").ok);
        const auto folder = familyFolder (root, full());
        c.plant (folder, outside);

        const auto outsideBefore = snapshot (outside);
        const auto saved = savePreset (root, full(), lists[0], "New", "new");
        // A write through any planted link would change victim.txt, index.txt or the elsewhere
        // folder.
        EXPECT_EQ (snapshot (outside), outsideBefore);
        if (c.refusal != nullptr)
        {
            EXPECT_FALSE (saved.ok);
            EXPECT_EQ (saved.message, c.refusal);
            EXPECT_EQ (lists[0].savedCount(), 1);
        }
        else
        {
            ASSERT_TRUE (saved.ok) << saved.message;
            for (const char* file : { "New.txt", "Preset_Index.txt" })
                EXPECT_TRUE (fs::is_regular_file (fs::symlink_status (folder / file))) << file;
            EXPECT_EQ (readFile (folder / "New.txt"), "new");
            EXPECT_EQ (readFile (folder / "Preset_Index.txt"), "Current_Presets#Keep#New#");
        }

        // Id 2 is Keep; a failing delete is asserted only where a link refuses the command, and
        // the other cases check only that outside stays untouched.
        const auto removed = deletePreset (root, full(), lists[0], 2);
        EXPECT_EQ (snapshot (outside), outsideBefore);
        if (c.refusal == linkRefusedMessage)
        {
            EXPECT_FALSE (removed.ok);
            EXPECT_EQ (removed.message, linkRefusedMessage);
        }

        std::array<PresetNameList, 4> again;
        const auto prepared = preparePresetFolders (root, again);
        EXPECT_EQ (snapshot (outside), outsideBefore);
        // Preparing is checked for failure only when the family folder itself is a link.
        if (std::string (c.what) == "family folder")
        {
            EXPECT_FALSE (prepared[0].ok);
            EXPECT_EQ (prepared[0].message, linkRefusedMessage);
        }
    }
}

// No family writes a file near the limit, so a file beyond it is none of ours: it is refused
// before it is read, with its own message.
TEST (PresetLibrary, OversizedPresetFileIsRefusedBeforeItIsRead)
{
    // The widest text each field can take is that of its minimum or its maximum.
    auto widest = [] (const std::string& low, const std::string& high) {
        // fields counts characters per '#'-separated field. The widest file takes the larger width
        // of each field plus one per '#': low "0#-12#" and high "99#5#" give {1,3,0} and {2,1,0},
        // so 2 + 3 + 0 + 2 separators = 7.
        auto fields = [] (const std::string& text) {
            std::vector<size_t> sizes { 0 };
            for (char ch : text)
                ch == '#' ? sizes.push_back (0) : (void) ++sizes.back();
            return sizes;
        };
        const auto a = fields (low), b = fields (high);
        size_t total = a.size() - 1;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            total += std::max (a[i], b[i]);
        return total;
    };
    FullPreset low, high;
    for (int f = 0; f < morph::numPatchFields; ++f)
        for (int p = 0; p < 3; ++p)
        {
            // Every field of all three patches gets its minimum in low and its maximum in high;
            // the settings get the same treatment below.
            morph::storeValue (low.patches[(size_t) p], f, morph::patchFields()[(size_t) f].min);
            morph::storeValue (high.patches[(size_t) p], f, morph::patchFields()[(size_t) f].max);
        }
    for (size_t i = 0; i < fullPresetSettings().size(); ++i)
    {
        low.settings[i] = fullPresetSettings()[i].min;
        high.settings[i] = fullPresetSettings()[i].max;
    }
    // 120 entries of the widest kind, more than the 98 the reader keeps, bound the sequence text
    // from above.
    const std::vector<patterns::SubsetEntry> longest (120, { patterns::maxSubsetBeats, patterns::maxSubsetSteps, true, true });
    patterns::DrawnPattern allOn;
    allOn.fill (1);
    const size_t largest[] = {
        widest (writeFullPreset (low), writeFullPreset (high)),
        widest (writeOrbellePreset (low.patches[0]), writeOrbellePreset (high.patches[0])),
        writeSubsetSequencePreset (longest).size(),
        writePatternMatchPreset (allOn).size(),
    };
    for (size_t size : largest)
        EXPECT_LT (size * 4, maxPresetFileBytes) << size;

    TemporaryFolder tmp;
    std::array<PresetNameList, 4> lists;
    preparePresetFolders (tmp.path, lists);
    const auto folder = familyFolder (tmp.path, full());
    struct Case { const char* name; std::uintmax_t bytes; bool read; };
    // The limit is inclusive: exactly maxPresetFileBytes loads with the name as message, while one
    // byte more is refused with tooLargeMessage and empty text.
    const Case cases[] = {
        { "AtTheLimit", maxPresetFileBytes, true },
        { "OneBeyond", maxPresetFileBytes + 1, false },
        { "Megabyte", 1000000, false },
    };
    for (const auto& c : cases)
    {
        std::ofstream (folder / (std::string (c.name) + ".txt")) << std::string ((size_t) c.bytes, '#');
        const auto loaded = loadPresetText (tmp.path, full(), c.name);
        EXPECT_EQ (loaded.ok, c.read) << c.name;
        EXPECT_EQ (loaded.text.size(), c.read ? (size_t) c.bytes : 0u) << c.name;
        EXPECT_EQ (loaded.message, c.read ? std::string (c.name) : std::string (tooLargeMessage)) << c.name;
    }
}
