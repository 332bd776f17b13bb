#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvelin::patterns
{
// The subset sequence of the subsets page: an ordered list of rhythm vectors that Euclidean
// sequencer 1 steps through, one entry per master loop while it plays. Plain data: the editor
// owns one per instance, turns button clicks into the calls below, and copies `items()`,
// `selectedId()` and the play state back to its list box and play button after each call.

// One entry: a rhythm vector in the units of sequencer 1's controls.
struct SubsetEntry
{
    int beats = 2;           // length in steps ("EuclideanBeats_1Combo" id)
    int steps = 1;           // pulses ("EuclideanSteps_1Combo" id)
    bool inverted = false;
    bool reversed = false;

    bool operator== (const SubsetEntry& other) const noexcept
    {
        return beats == other.beats && steps == other.steps && inverted == other.inverted && reversed == other.reversed;
    }
    bool operator!= (const SubsetEntry& other) const noexcept { return ! (*this == other); }
};

// The ranges of sequencer 1's length and pulse lists; every stored entry lies inside them.
constexpr int minSubsetBeats = 2, maxSubsetBeats = 34;
constexpr int minSubsetSteps = 1, maxSubsetSteps = 34;

// Form word of an entry: "p" prime, "i" inverse, "r" retrograde, "ri" retrograde inversion.
const char* subsetFormWord (bool inverted, bool reversed) noexcept;

// Form number 0..3 = invert + 2 x reverse.
int subsetFormNumber (bool inverted, bool reversed) noexcept;

// The list text of an entry: "E(12,5) [ri]".
std::string subsetEntryLabel (const SubsetEntry& entry);

// An item of the step list box: its id (1 the header, 2..99 the slot) and text.
struct SubsetListItem
{
    int id = 0;
    std::string text;
};

struct SubsetSlot
{
    std::string label;       // empty: the slot holds no entry
    SubsetEntry entry;
};

class SubsetSequence
{
public:
    // Entries stand in slots 2 .. length + 1 without a gap; a slot number is also the id of its
    // item in the list box, so the selected id and the selected slot are the same number.
    static constexpr int slotCount = 100;
    static constexpr int firstSlot = 2;
    static constexpr int lastSlot = 99;
    static constexpr int capacity = lastSlot - firstSlot + 1;   // 98 entries
    static constexpr int headerId = 1;
    static constexpr const char* headerText = "Subset Sequencer";

    // ---- What the list shows ----

    // Number of entries, 0..98.
    int length() const noexcept { return count; }

    // The list box's selection: 0 nothing, 1 the header, 2 .. length + 1 an entry.
    int selectedId() const noexcept { return selected; }

    // Any slot number; one outside 0..99 reads as an empty slot.
    const SubsetSlot& slot (int slotNumber) const noexcept;

    // The list box's items in order: the header, then one item per entry.
    std::vector<SubsetListItem> items() const;

    // The entry an item id stands for, to be loaded into sequencer 1 when the list box's
    // selection changes; nothing for the header, no selection or an id past the last entry.
    std::optional<SubsetEntry> entryAt (int id) const noexcept;

    // The entries in order, as the subset-sequence preset writer saves them.
    std::vector<SubsetEntry> entries() const;

    // ---- Edits; each leaves the list rebuilt and the selection where the list box must show it ----

    // Appends after the last entry and selects it. A full list stays as it is and nothing stays
    // selected.
    void add (const SubsetEntry& entry);

    // Replaces the selected entry; with the header or nothing selected the list is unchanged.
    void replace (const SubsetEntry& entry);

    // Inserts after the selected entry and selects the new one. With the header or nothing
    // selected it goes in front of the first entry. A full list drops its last entry to make
    // room; with the last slot of a full list selected nothing changes.
    void insert (const SubsetEntry& entry);

    // Removes the selected entry and selects the one that followed it, else the new last entry,
    // else the header. Always stops playback, also when nothing is selected (then nothing else
    // changes).
    void remove();

    // Mirrors a selection made in the list box (a click, or the playback's own choice). An id
    // the list box does not hold selects nothing, as the list box does.
    void select (int id) noexcept;

    // Empties the list, selects the header and stops playback.
    void clear();

    // The subset-sequence preset loader's way in: the entries in file order (the first 98),
    // then the first entry selected, or the header when there is none.
    void load (const std::vector<SubsetEntry>& newEntries);

    // ---- Playback ----

    bool isPlaying() const noexcept { return playing; }

    // The play button's click: an empty list stays stopped, otherwise playback toggles.
    void clickPlay() noexcept;

    // Switches playback off (reset and pattern match do so too).
    void stop() noexcept { playing = false; }

    // The timer's step, with the processor's master-loop count. While playing it selects and
    // returns the id of the entry for that count (the list box then loads it when the id moved);
    // an empty list stops playback instead. Returns 0 when nothing is to be selected.
    int tick (std::int64_t loopMasterCounter) noexcept;

    // ">" while stopped, "||" while playing.
    const char* playButtonCaption() const noexcept { return playing ? "||" : ">"; }

private:
    void put (int slotNumber, const SubsetEntry& entry);
    void rebuild (int idToSelect);

    std::array<SubsetSlot, slotCount> slots;
    int count = 0;
    int selected = headerId;
    bool playing = false;
};

// The entry id playback selects for a master-loop count: the count modulo the length, from the
// first entry (counts 1, 2, 3, 4 over three entries select ids 3, 4, 2, 3). 0 when stopped or
// when the list holds no entry.
int subsetPlaybackId (bool playing, int length, std::int64_t loopMasterCounter) noexcept;

// The caption of the replace button, which inserts instead while the Insert toggle is on.
const char* subsetReplaceButtonCaption (bool insertOn) noexcept;
} // namespace tarvelin::patterns
