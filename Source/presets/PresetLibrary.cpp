/*
 * Keeps four preset families on disk under one root folder, each with a folder, an index file of
 * names in order, and a PresetNameList mirroring that index in combo slots. preparePresetFolders
 * runs first: it creates folders and indexes and fills the lists. savePreset, deletePreset and
 * loadPresetText then check the name and folder, touch the files and report through CommandResult
 * or LoadResult. Every write goes through writeWholeFile (a temporary file renamed into place),
 * and save and delete refuse a family folder or index that is a symbolic link. The root comes from
 * presetRoot: a process-wide override, else the platform folder.
 */
#include "presets/PresetLibrary.h"

#include "presets/PresetText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tarvelin::presets
{
namespace fs = std::filesystem;

namespace
{
// Rows are in FamilyId order. preparePresetFolders fills its result and list arrays by row
// position, so index i of those arrays belongs to row i.
const std::array<PresetFamily, 4> families { {
    { FamilyId::fullPresets, "Presets", "Preset_Index.txt", "Current_Presets", 100 },
    { FamilyId::orbelle, "Orbelle", "Orbelle_Index.txt", "Single_Orbelle", 100 },
    { FamilyId::subsetSequences, "Subset_Sequencer", "Subset_Sequencer_Index.txt", "Subset_Sequence", 100 },
    { FamilyId::patternMatch, "Pattern_Match", "Pattern_Match_Index.txt", "Pattern_Match", 100 },
} };

// This is a function-local static, created on first use; empty means no override.
fs::path& rootOverride()
{
    static fs::path root;
    return root;
}

// Lowers ASCII letters only, without regard to locale, which is enough since names are limited to
// ASCII.
char lower (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c;
}

// A family's folder, only below an absolute root: a relative one would land wherever the host
// happens to run.
bool folderOf (const fs::path& root, const PresetFamily& family, fs::path& folder)
{
    // platformPresetRoot gives an empty root when no home folder is found, so every command then
    // stops here.
    if (root.empty() || ! root.is_absolute())
        return false;
    folder = familyFolder (root, family);
    return true;
}

// symlink_status does not follow the link, and a path that is missing or cannot be examined counts
// as no link.
bool isLink (const fs::path& path)
{
    std::error_code ec;
    return fs::is_symlink (fs::symlink_status (path, ec));
}

// A new file for writing that is really new: whatever lay at the path (a link planted there
// included) is removed first, and the file is created only if nothing took its place, without
// following a link. Returns the descriptor, or -1.
int createNewFile (const fs::path& path)
{
    std::error_code ignored;
    // The removal's outcome does not matter: O_EXCL below fails if anything is still or again at
    // the path.
    fs::remove (path, ignored);
    int fd;
    do
        fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll (int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        // write may take only part of the text, so the loop continues from `done`; an interrupted
        // call is retried.
        const auto n = ::write (fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, which keeps the loop from spinning without
        // progress.
        if (n <= 0)
            return false;
        done += (size_t) n;
    }
    return true;
}

// The whole text goes to a temporary file beside the target, which is then renamed over it, so
// a failed write leaves the old file as it was. The temporary name starts with "." and no
// preset name can. Neither file is reached through a link: the temporary one is created anew,
// and renaming replaces the target's own directory entry.
bool writeWholeFile (const fs::path& target, const std::string& text)
{
    // For example, "Bass.txt" gets ".Bass.txt.tmp" in the same folder, so the rename stays within
    // one directory.
    const auto temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    {
        const int fd = createNewFile (temporary);
        if (fd < 0)
            return false;
        const bool written = writeAll (fd, text);
        // close's own result counts, since a write error can first show there; on any failure the
        // temporary file goes and the target is untouched.
        if (::close (fd) != 0 || ! written)
        {
            std::error_code ignored;
            fs::remove (temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The rename replaces the target in one step, so a reader sees either the old file or the new
    // one, never half of either.
    fs::rename (temporary, target, ec);
    if (ec)
    {
        std::error_code ignored;
        fs::remove (temporary, ignored);
        return false;
    }
    return true;
}

enum class ReadOutcome { ok, missing, tooLarge, failed };

ReadOutcome readWholeFile (const fs::path& path, std::uintmax_t maxBytes, std::string& text)
{
    std::error_code ec;
    const auto status = fs::status (path, ec);
    // A status error counts as missing; an existing entry that is not a regular file, such as a
    // directory, is a failure.
    if (ec || ! fs::exists (status))
        return ReadOutcome::missing;
    if (! fs::is_regular_file (status))
        return ReadOutcome::failed;
    const auto size = fs::file_size (path, ec);
    if (ec)
        return ReadOutcome::failed;
    // The size is checked before anything is read, so an oversized file costs no reading time.
    if (size > maxBytes)
        return ReadOutcome::tooLarge;

    std::ifstream in (path, std::ios::binary);
    if (! in)
        return ReadOutcome::failed;
    text.assign ((size_t) size, '\0');
    in.read (text.data(), (std::streamsize) size);
    // If the file shrank after the size check, the text is cut to the bytes actually read; only a
    // hard stream error counts as failure.
    text.resize ((size_t) in.gcount());
    return in.bad() ? ReadOutcome::failed : ReadOutcome::ok;
}

// Any file in the folder named <name>.txt, in any letter case.
bool existsOnDisk (const fs::path& folder, const std::string& name)
{
    const auto wanted = name + ".txt";
    std::error_code ec;
    // The folder is scanned rather than asked for one path, so "bass.txt" on disk blocks saving
    // "Bass" even where the file system tells them apart. A listing error counts as no match.
    fs::directory_iterator it (folder, ec);
    if (ec)
        return false;
    // increment with an error code does not throw; its error is checked at the top of the next
    // pass.
    for (const fs::directory_iterator end; it != end; it.increment (ec))
    {
        if (ec)
            return false;
        if (sameName (it->path().filename().string(), wanted))
            return true;
    }
    return false;
}

bool inList (const PresetNameList& list, const std::string& name)
{
    // Scans only the saved slots, 2 to 99. The fixed first name in slot 1 is checked separately by
    // savePreset.
    for (int k = PresetNameList::firstSavedSlot; k <= PresetNameList::lastSavedSlot; ++k)
        if (! list.slots[(size_t) k].empty() && sameName (list.slots[(size_t) k], name))
            return true;
    return false;
}

CommandResult failure (const char* message)
{
    // ok stays false and comboId 0, so the combo is neither refilled nor reselected.
    CommandResult r;
    r.message = message;
    return r;
}

PresetNameList emptyList (const PresetFamily& family)
{
    PresetNameList list;
    list.slots[1] = family.fixedFirstName;
    return list;
}
} // namespace

const PresetFamily& presetFamily (FamilyId id) noexcept
{
    // An id not in the table falls back to the first row, the full presets.
    for (const auto& f : families)
        if (f.id == id)
            return f;
    return families[0];
}

const std::array<PresetFamily, 4>& presetFamilies() noexcept
{
    return families;
}

fs::path platformPresetRoot()
{
#if defined(__APPLE__)
    return "/Users/Shared/Tarvelin";
#else
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* data = std::getenv ("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return fs::path (data) / "Tarvelin";
    if (const char* home = std::getenv ("HOME"); home != nullptr && home[0] == '/')
        return fs::path (home) / ".local" / "share" / "Tarvelin";
    return {};
#endif
}

fs::path presetRoot()
{
    const auto& chosen = rootOverride();
    return chosen.empty() ? platformPresetRoot() : chosen;
}

void setPresetRoot (const fs::path& root)
{
    rootOverride() = root;
}

fs::path familyFolder (const fs::path& root, const PresetFamily& family)
{
    return root / family.folderName;
}

bool sameName (const std::string& a, const std::string& b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower (a[i]) != lower (b[i]))
            return false;
    return true;
}

NameProblem checkNameText (const std::string& name) noexcept
{
    if (name.empty())
        return NameProblem::empty;
    // This counts bytes, which equals characters, since every allowed character is one byte.
    if (name.size() > (size_t) maxPresetNameLength)
        return NameProblem::tooLong;
    for (char c : name)
        if (c == '\0' || std::string_view (presetNameCharacters).find (c) == std::string_view::npos)
            return NameProblem::badCharacter;
    // Besides hidden files and writeWholeFile's temporary names, this rejects "." and "..", which
    // are made only of allowed characters.
    if (name[0] == '.')
        return NameProblem::leadingDot;

    // "Preset_Index" would overwrite the index as Preset_Index.txt.
    for (const auto& f : families)
    {
        const std::string indexName = f.indexFileName;
        // This drops the four-character ".txt". For example, "Preset_Index.txt" gives
        // "Preset_Index", and both "preset_index" and "PRESET_INDEX.TXT" are refused. Every
        // family's index is checked, not only one family's.
        const auto stem = indexName.substr (0, indexName.size() - 4);
        if (sameName (name, stem) || sameName (name, indexName))
            return NameProblem::reserved;
    }
    return NameProblem::none;
}

const char* nameProblemMessage (NameProblem problem) noexcept
{
    switch (problem)
    {
        case NameProblem::none:         return "";
        case NameProblem::empty:        return "Please_type_a_name";
        case NameProblem::tooLong:      return "Names_have_at_most_32_characters";
        case NameProblem::badCharacter: return "Use_only_letters_digits_and_._-_";
        case NameProblem::leadingDot:   return "Names_cannot_start_with_a_dot";
        case NameProblem::reserved:     return "That_name_is_reserved";
        case NameProblem::notUnique:    return uniqueNameMessage;
    }
    return "";
}

int PresetNameList::savedCount() const noexcept
{
    int n = 0;
    // Counts from slot 2 up to the first empty slot, so it relies on the no-gap rule; a name after
    // a gap would not be counted.
    while (n < capacity && ! slots[(size_t) (firstSavedSlot + n)].empty())
        ++n;
    return n;
}

std::string PresetNameList::nameForItem (int id) const
{
    // Ids past the saved names return "" because those slots are empty, which deletePreset relies
    // on after removing the last entry.
    return (id >= 1 && id < slotCount) ? slots[(size_t) id] : std::string();
}

std::vector<ComboItem> PresetNameList::comboItems (const PresetFamily& family) const
{
    // Item 1 is present even when no names are saved.
    std::vector<ComboItem> items { { 1, family.fixedFirstName } };
    const int n = savedCount();
    for (int k = firstSavedSlot; k < firstSavedSlot + n; ++k)
        items.push_back ({ k, slots[(size_t) k] });
    return items;
}

std::string indexText (const PresetFamily& family, const PresetNameList& list)
{
    std::string text = std::string (family.fixedFirstName) + "#";
    const int n = list.savedCount();
    for (int k = PresetNameList::firstSavedSlot; k < PresetNameList::firstSavedSlot + n; ++k)
        text += list.slots[(size_t) k] + "#";
    return text;
}

PresetNameList parseIndex (const PresetFamily& family, const std::string& text)
{
    auto list = emptyList (family);
    // Only the very first non-empty token can be the header. A fixed first name found later is
    // dropped by the sameName test below.
    int next = PresetNameList::firstSavedSlot;
    bool first = true;
    for (auto line : fileLines (text, text.size() + 1))
    {
        for (auto token : linePieces (line, line.size() + 1))
        {
            if (token.empty())
                continue;
            const std::string name (token);
            const bool header = first && name == family.fixedFirstName;
            first = false;
            // For example, "Current_Presets#Bass#BASS#.hid#Lead#" yields slot 2 "Bass" and slot 3
            // "Lead". "BASS" repeats a name and ".hid" starts with a dot.
            if (header || checkNameText (name) != NameProblem::none || sameName (name, family.fixedFirstName)
                || inList (list, name))
                continue;
            list.slots[(size_t) next++] = name;
            // Stops once slot 99 is filled, so at most 98 names are read and the rest of the text
            // is ignored.
            if (next > PresetNameList::lastSavedSlot)
                return list;
        }
    }
    return list;
}

CommandResult readIndex (const fs::path& root, const PresetFamily& family, PresetNameList& list)
{
    list = emptyList (family);
    fs::path folder;
    if (! folderOf (root, family, folder))
        return failure (folderFailedMessage);

    std::string text;
    const auto outcome = readWholeFile (folder / family.indexFileName, maxIndexFileBytes, text);
    if (outcome == ReadOutcome::failed)
        return failure (indexReadFailedMessage);
    // An oversized index is not a list we wrote; its first megabyte is not worth guessing at.
    if (outcome == ReadOutcome::tooLarge)
        return failure (indexReadFailedMessage);
    // A missing index leaves the empty list and still succeeds.
    if (outcome == ReadOutcome::ok)
        list = parseIndex (family, text);

    // comboId stays 0, so the refill selects nothing new.
    CommandResult r;
    r.ok = true;
    r.refillCombo = true;
    return r;
}

std::array<CommandResult, 4> preparePresetFolders (const fs::path& root, std::array<PresetNameList, 4>& lists)
{
    std::array<CommandResult, 4> results;
    for (size_t i = 0; i < families.size(); ++i)
    {
        const auto& family = families[i];
        // The list is reset first, so a family that fails below still shows only its fixed first
        // name.
        lists[i] = emptyList (family);
        fs::path folder;
        if (! folderOf (root, family, folder))
        {
            results[i] = failure (folderFailedMessage);
            continue;
        }
        std::error_code ec;
        fs::create_directories (folder, ec);
        // The link test comes before the error test, so a linked folder is reported as a link even
        // when creating it failed.
        if (isLink (folder))
        {
            results[i] = failure (linkRefusedMessage);
            continue;
        }
        if (ec || ! fs::is_directory (folder, ec))
        {
            results[i] = failure (folderFailedMessage);
            continue;
        }
        const auto index = folder / family.indexFileName;
        // The first index is the fixed name plus CR LF. parseIndex takes it as the header or, if
        // the CR stays on the token, rejects it as a bad character, so the list starts empty
        // either way.
        if (! fs::exists (index, ec) && ! writeWholeFile (index, std::string (family.fixedFirstName) + "\r\n"))
        {
            results[i] = failure (indexWriteFailedMessage);
            continue;
        }
        results[i] = readIndex (root, family, lists[i]);
    }
    return results;
}

CommandResult savePreset (const fs::path& root, const PresetFamily& family, PresetNameList& list,
                          const std::string& name, const std::string& recordText)
{
    auto problem = checkNameText (name);
    // checkNameText does not know the fixed first names, so only this family's own is refused
    // here; "Current_Presets" can still be saved as an orbelle preset.
    if (problem == NameProblem::none && sameName (name, family.fixedFirstName))
        problem = NameProblem::reserved;
    if (problem != NameProblem::none)
        return failure (nameProblemMessage (problem));

    fs::path folder;
    if (! folderOf (root, family, folder))
        return failure (folderFailedMessage);
    // This is checked before anything is created. A file left on disk without an index entry also
    // blocks the name.
    if (inList (list, name) || existsOnDisk (folder, name))
        return failure (uniqueNameMessage);

    // k is the next free slot; with 98 names saved it is 100 and the list is full.
    const int k = PresetNameList::firstSavedSlot + list.savedCount();
    if (k > PresetNameList::lastSavedSlot)
        return failure (listFullMessage);

    std::error_code ec;
    fs::create_directories (folder, ec);
    if (isLink (folder) || isLink (folder / family.indexFileName))
        return failure (linkRefusedMessage);
    if (ec || ! fs::is_directory (folder, ec))
        return failure (folderFailedMessage);

    const auto file = folder / (name + ".txt");
    if (! writeWholeFile (file, recordText))
        return failure (presetWriteFailedMessage);

    // The list changes only after both files are written, so a failure leaves it as it was.
    auto updated = list;
    updated.slots[(size_t) k] = name;
    if (! writeWholeFile (folder / family.indexFileName, indexText (family, updated)))
    {
        // The file is new (no name like it was on disk), so taking it back loses nothing.
        fs::remove (file, ec);
        return failure (indexWriteFailedMessage);
    }

    list = updated;
    CommandResult r;
    r.ok = true;
    r.message = name;
    // The new name sits at slot k, so the refilled combo selects it.
    r.comboId = k;
    r.refillCombo = true;
    return r;
}

CommandResult deletePreset (const fs::path& root, const PresetFamily& family, PresetNameList& list, int selectedId)
{
    const int count = list.savedCount();
    // Valid ids run from 2 to 1 + count; with three names, 2 to 4.
    if (selectedId < PresetNameList::firstSavedSlot || selectedId >= PresetNameList::firstSavedSlot + count)
        return failure (nothingSelectedMessage);

    fs::path folder;
    if (! folderOf (root, family, folder))
        return failure (folderFailedMessage);
    // Removing a preset file that is a link removes the link; a folder or index that is one
    // would take the removal and the index write out of the folder.
    if (isLink (folder) || isLink (folder / family.indexFileName))
        return failure (linkRefusedMessage);

    // Names in the list passed the name check when they got there; check again before the name
    // becomes a path all the same.
    const auto name = list.slots[(size_t) selectedId];
    // A name that fails the check is removed from the list without touching any file.
    if (checkNameText (name) == NameProblem::none)
    {
        const auto file = folder / (name + ".txt");
        std::error_code ec;
        fs::remove (file, ec);
        // An error counts only while the file is still there; a file already gone does not stop
        // the delete.
        if (ec && fs::exists (file))
            return failure (deleteFailedMessage);
    }

    auto updated = list;
    const int last = PresetNameList::firstSavedSlot + count - 1;
    // Later names move up one slot. For example, with names at slots 2 to 4 and slot 3 deleted,
    // slot 3 takes slot 4's name and slot 4 is cleared.
    for (int k = selectedId; k < last; ++k)
        updated.slots[(size_t) k] = updated.slots[(size_t) k + 1];
    updated.slots[(size_t) last].clear();
    updated.slots[1] = family.fixedFirstName;
    // The list is updated before the index write, so a failed write still leaves the entry out, as
    // the result message says.
    list = updated;

    CommandResult r;
    // comboId is set even when the index write fails, so the combo shows the shortened list either
    // way.
    r.comboId = selectedId;
    r.refillCombo = true;
    if (! writeWholeFile (folder / family.indexFileName, indexText (family, updated)))
    {
        r.message = indexWriteFailedMessage;
        return r;
    }
    r.ok = true;
    // This is the name that moved up into selectedId, or "" when the last entry was deleted.
    r.message = list.nameForItem (selectedId);
    return r;
}

LoadResult loadPresetText (const fs::path& root, const PresetFamily& family, const std::string& name)
{
    LoadResult r;
    if (const auto problem = checkNameText (name); problem != NameProblem::none)
    {
        // A reserved name can never be a saved preset, so it is reported as missing rather than as
        // reserved.
        r.message = problem == NameProblem::reserved ? noSuchPresetMessage : nameProblemMessage (problem);
        return r;
    }
    fs::path folder;
    if (! folderOf (root, family, folder))
    {
        r.message = noSuchPresetMessage;
        return r;
    }
    switch (readWholeFile (folder / (name + ".txt"), maxPresetFileBytes, r.text))
    {
        case ReadOutcome::ok:       r.ok = true; r.message = name; break;
        case ReadOutcome::missing:  r.message = noSuchPresetMessage; break;
        case ReadOutcome::tooLarge: r.message = tooLargeMessage; break;
        case ReadOutcome::failed:   r.message = readFailedMessage; break;
    }
    // Text from a failed or partial read is dropped, so a reader only ever gets a whole file.
    if (! r.ok)
        r.text.clear();
    return r;
}
} // namespace tarvelin::presets
