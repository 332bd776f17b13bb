#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvelin::presets
{
// The preset library: four families of preset files below one root folder, each family with a
// folder, an index file listing its saved names in order, a list of name slots that a combo box
// shows, and a fixed first name that stands for "no saved preset chosen". The editor glue runs
// these on the message thread and shows `CommandResult::message` in the name box.

enum class FamilyId { fullPresets, orbelle, subsetSequences, patternMatch };

struct PresetFamily
{
    FamilyId id;
    const char* folderName;      // "Presets"
    const char* indexFileName;   // "Preset_Index.txt"
    const char* fixedFirstName;  // "Current_Presets", combo item 1
    int slotCount;               // 100: slot 0 unused, 1 the fixed first name, 2..99 saved names
};

const PresetFamily& presetFamily (FamilyId id) noexcept;
const std::array<PresetFamily, 4>& presetFamilies() noexcept;

// ---- Where the files live ----

// "/Users/Shared/Tarvelin" on macOS; on Linux $XDG_DATA_HOME/Tarvelin, else
// ~/.local/share/Tarvelin. Empty when no home folder can be found.
std::filesystem::path platformPresetRoot();

// The root every command should use: the folder set by `setPresetRoot`, else the platform's.
std::filesystem::path presetRoot();

// Points the library at another folder (tests, tools); an empty path goes back to the
// platform's folder. Message thread only.
void setPresetRoot (const std::filesystem::path& root);

std::filesystem::path familyFolder (const std::filesystem::path& root, const PresetFamily& family);

// ---- Names ----

constexpr int maxPresetNameLength = 32;
constexpr const char* presetNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-.1234567890";

// Why a name cannot become a file name. The first four depend on the text alone.
enum class NameProblem
{
    none,
    empty,
    tooLong,          // more than 32 characters
    badCharacter,     // anything but letters, digits, "_", "-", "."
    leadingDot,
    reserved,         // an index file's name or the family's fixed first name, in any case
    notUnique         // already in the list or on disk, in any case
};

// Text-only checks: 1 to 32 characters of the name box's set, no leading ".", and not the name
// of any family's index file (with or without ".txt") in any letter case.
NameProblem checkNameText (const std::string& name) noexcept;

// The text the name box shows for a problem; "" for none.
const char* nameProblemMessage (NameProblem problem) noexcept;

// Names compare without regard to letter case: "Bass" and "BASS" would be one file on macOS.
bool sameName (const std::string& a, const std::string& b) noexcept;

// ---- The name list of one family ----

struct ComboItem
{
    int id = 0;
    std::string text;
};

struct PresetNameList
{
    static constexpr int slotCount = 100;
    static constexpr int firstSavedSlot = 2;
    static constexpr int lastSavedSlot = 99;
    static constexpr int capacity = lastSavedSlot - firstSavedSlot + 1; // 98 names

    // Slot 0 stays empty; slot 1 holds the fixed first name once the index was read; slots 2..
    // hold the saved names without a gap.
    std::array<std::string, slotCount> slots;

    int savedCount() const noexcept;

    // What the name box shows when combo item `id` is chosen: slot id, or "" for no selection or
    // an id outside the list.
    std::string nameForItem (int id) const;

    // The combo box's items: id 1 the family's fixed first name, then id k for each saved name.
    std::vector<ComboItem> comboItems (const PresetFamily& family) const;
};

// ---- Index files ----

// The regular form: "Current_Presets#Bass_1#Lead.2#", no line end.
std::string indexText (const PresetFamily& family, const PresetNameList& list);

// The saved names of an index file's text: lines split at LF, "#"-separated tokens, empty ones
// skipped. A first token equal to the family's fixed first name is the header; every other
// token must be a valid name, unique in the list so far (ignoring case), else it is skipped.
// At most 98 names. Slot 1 is set to the fixed first name.
PresetNameList parseIndex (const PresetFamily& family, const std::string& text);

// ---- Commands ----

struct CommandResult
{
    bool ok = false;
    std::string message;    // what the name box shows afterwards
    int comboId = 0;        // when > 0, refill the combo and select this id (may be past the end)
    bool refillCombo = false;
};

// Creates the family folders that are missing, writes the first index file (the fixed first
// name and CR LF) where none exists, and reads each index into its list. Run once per process,
// on the first paint of the presets page; then fill the four combo boxes with id 0 (item 1).
// A family whose folder or index cannot be made gets an error result and an empty list (slot 1
// still the fixed first name); the others carry on.
std::array<CommandResult, 4> preparePresetFolders (const std::filesystem::path& root,
                                                   std::array<PresetNameList, 4>& lists);

// Reads one family's index into its list (missing file: an empty list).
CommandResult readIndex (const std::filesystem::path& root, const PresetFamily& family, PresetNameList& list);

// Save: checks the name (text, reserved, unique in the list and on disk ignoring case) and room
// in the list, writes the record text to <name>.txt and the whole index, each to a temporary
// file renamed into place, and only then puts the name into the list. No write follows a
// symbolic link: a family folder or index file that is a link, and a link where a temporary
// file goes, refuse the save (the root folder itself may be a link the user made). On success the combo is
// refilled with the new name's id and the name box shows the name; on any failure the list, the
// index and the existing files are as they were and the message says what went wrong.
CommandResult savePreset (const std::filesystem::path& root, const PresetFamily& family,
                          PresetNameList& list, const std::string& name, const std::string& recordText);

// Delete: removes the entry of combo item `selectedId` (2 or more) and its file <name>.txt, then
// writes the index without it. The combo is refilled with `selectedId`, which selects the name
// that moved up, or nothing when the last entry went; the name box shows that name or "".
// A failed file removal changes nothing; a failed index write leaves the entry out of the list
// (its file is gone) and says so.
CommandResult deletePreset (const std::filesystem::path& root, const PresetFamily& family,
                            PresetNameList& list, int selectedId);

// Load: the text of <name>.txt in the family's folder, for the family's reader. `ok` false, with
// the message, when the name is not a valid file name, the file is missing, unreadable or larger
// than any preset file can be (refused before it is read); then nothing is to be applied.
struct LoadResult
{
    bool ok = false;
    std::string message;
    std::string text;
};

LoadResult loadPresetText (const std::filesystem::path& root, const PresetFamily& family, const std::string& name);

// Largest preset file a reader is handed. The largest file any family writes is a subset
// sequence of 98 entries, under 2.5 KB; a full preset with every field at its widest text takes
// about 2 KB. A file several times that size is none we wrote, and reading and parsing it whole
// would hold the editor for a noticeable time, so it is refused before it is read.
constexpr std::uintmax_t maxPresetFileBytes = 16u << 10;

// Largest index file read. 98 names of at most 32 characters take under 4 KB; a hand-made index
// gets more room, as its names are checked one by one and the rest dropped.
constexpr std::uintmax_t maxIndexFileBytes = 1u << 20;

// Messages.
constexpr const char* uniqueNameMessage = "Please_choose_a_unique_name";
constexpr const char* listFullMessage = "The_list_is_full";
constexpr const char* presetWriteFailedMessage = "Could_not_write_the_preset_file";
constexpr const char* indexWriteFailedMessage = "Could_not_write_the_index_file";
constexpr const char* folderFailedMessage = "Could_not_create_the_preset_folder";
constexpr const char* deleteFailedMessage = "Could_not_delete_the_preset_file";
constexpr const char* noSuchPresetMessage = "No_preset_file_of_that_name";
constexpr const char* readFailedMessage = "Could_not_read_the_preset_file";
constexpr const char* tooLargeMessage = "The_preset_file_is_too_large";
constexpr const char* linkRefusedMessage = "The_preset_folder_holds_a_link";
constexpr const char* indexReadFailedMessage = "Could_not_read_the_index_file";
constexpr const char* nothingSelectedMessage = "Please_choose_a_preset_first";
} // namespace tarvelin::presets
