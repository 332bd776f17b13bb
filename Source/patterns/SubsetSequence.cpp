/*
 * Holds the subset sequence in a fixed array of 100 slots, with entries packed from slot 2 and no
 * gaps; rebuild derives the count and the selection after every edit. put clamps an entry and
 * labels it, and a non-empty label is what marks a slot as held. rebuild counts entries up to the
 * first empty label, clears the slots after it and slots 0 and 1, clamps the selection, and stops
 * playback when the list is empty. tick and subsetPlaybackId step through the entries by
 * master-loop count.
 */
#include "patterns/SubsetSequence.h"

#include <algorithm>

namespace tarvelin::patterns
{
namespace
{
// An entry that reached the list from a preset or the K-Matrix still selects an item that
// sequencer 1's lists hold.
SubsetEntry heldToControls (SubsetEntry entry) noexcept
{
    // For example, beats 40 becomes 34 and steps 0 becomes 1.
    entry.beats = std::clamp (entry.beats, minSubsetBeats, maxSubsetBeats);
    entry.steps = std::clamp (entry.steps, minSubsetSteps, maxSubsetSteps);
    return entry;
}
} // namespace

const char* subsetFormWord (bool inverted, bool reversed) noexcept
{
    if (inverted && reversed)
        return "ri";
    if (inverted)
        return "i";
    if (reversed)
        return "r";
    return "p";
}

int subsetFormNumber (bool inverted, bool reversed) noexcept
{
    // Inverted and reversed together give 3; reversed alone gives 2.
    return (inverted ? 1 : 0) + (reversed ? 2 : 0);
}

std::string subsetEntryLabel (const SubsetEntry& entry)
{
    return "E(" + std::to_string (entry.beats) + "," + std::to_string (entry.steps) + ") ["
         + subsetFormWord (entry.inverted, entry.reversed) + "]";
}

const SubsetSlot& SubsetSequence::slot (int slotNumber) const noexcept
{
    // A shared empty slot, returned for numbers outside 0..99 so that the reference stays valid.
    static const SubsetSlot none {};
    if (slotNumber < 0 || slotNumber >= slotCount)
        return none;
    return slots[(size_t) slotNumber];
}

std::vector<SubsetListItem> SubsetSequence::items() const
{
    std::vector<SubsetListItem> list;
    list.reserve ((size_t) count + 1);
    list.push_back ({ headerId, headerText });
    for (int k = firstSlot; k < firstSlot + count; ++k)
        list.push_back ({ k, slots[(size_t) k].label });
    return list;
}

std::optional<SubsetEntry> SubsetSequence::entryAt (int id) const noexcept
{
    if (id < firstSlot || id >= firstSlot + count)
        return std::nullopt;
    return slots[(size_t) id].entry;
}

std::vector<SubsetEntry> SubsetSequence::entries() const
{
    std::vector<SubsetEntry> list;
    list.reserve ((size_t) count);
    for (int k = firstSlot; k < firstSlot + count; ++k)
        list.push_back (slots[(size_t) k].entry);
    return list;
}

void SubsetSequence::put (int slotNumber, const SubsetEntry& entry)
{
    // Callers pass slot numbers from 2 to 99.
    auto& s = slots[(size_t) slotNumber];
    s.entry = heldToControls (entry);
    s.label = subsetEntryLabel (s.entry);
}

// Lists the entries up to the first empty slot, empties everything after it, and selects the id,
// or the last item when the id lies beyond it.
void SubsetSequence::rebuild (int idToSelect)
{
    count = 0;
    while (count < capacity && ! slots[(size_t) (firstSlot + count)].label.empty())
        ++count;
    for (int k = firstSlot + count; k < slotCount; ++k)
        slots[(size_t) k] = {};
    slots[0] = {};
    slots[1] = {};

    const int last = count > 0 ? firstSlot + count - 1 : headerId;
    // An id past the last entry selects the last entry. With no entries, last is the header, so
    // any positive id selects the header and 0 selects nothing.
    selected = std::clamp (idToSelect, 0, last);
    if (count == 0)
        playing = false;
}

void SubsetSequence::add (const SubsetEntry& entry)
{
    if (count >= capacity)
    {
        rebuild (0);
        return;
    }
    const int target = firstSlot + count;
    put (target, entry);
    rebuild (target);
}

void SubsetSequence::replace (const SubsetEntry& entry)
{
    const int sel = selected;
    if (sel >= firstSlot && sel < firstSlot + count)
        put (sel, entry);
    rebuild (sel);
}

void SubsetSequence::insert (const SubsetEntry& entry)
{
    // With the header or nothing selected the new entry goes first; moving the entries up must
    // not leave the old first one behind in slot 2 as a second copy.
    const int after = selected >= firstSlot ? selected : firstSlot - 1;
    const int target = after + 1;
    if (target > lastSlot)
    {
        rebuild (target);
        return;
    }
    // With 3 entries in slots 2..4 and slot 3 selected, target is 4 and lastKept is 4: slot 4
    // moves to 5 and the new entry goes into 4. In a full list lastKept stops at 98, so the shift
    // writes over slot 99.
    const int lastKept = std::min (firstSlot + count - 1, lastSlot - 1);   // slot 99's entry drops
    for (int k = lastKept; k >= target; --k)
        slots[(size_t) (k + 1)] = slots[(size_t) k];
    put (target, entry);
    rebuild (target);
}

void SubsetSequence::remove()
{
    playing = false;
    const int sel = selected;
    const int last = firstSlot + count - 1;
    if (sel < firstSlot || sel > last)
        return;

    for (int k = sel; k < last; ++k)
        slots[(size_t) k] = slots[(size_t) (k + 1)];
    slots[(size_t) last] = {};
    // Selecting the old slot number picks the follower that moved into it. When the last entry was
    // removed, rebuild clamps the selection to the new last entry, or to the header when no entry
    // is left.
    rebuild (sel);
}

void SubsetSequence::select (int id) noexcept
{
    // With 3 entries, ids 1..4 are kept; 0, 5 or more select nothing.
    selected = (id >= headerId && id < firstSlot + count) ? id : 0;
}

void SubsetSequence::clear()
{
    slots.fill ({});
    rebuild (headerId);
}

void SubsetSequence::load (const std::vector<SubsetEntry>& newEntries)
{
    slots.fill ({});
    const size_t n = std::min (newEntries.size(), (size_t) capacity);
    for (size_t i = 0; i < n; ++i)
        put (firstSlot + (int) i, newEntries[i]);
    // With no entries, the clamp in rebuild turns firstSlot into the header.
    rebuild (firstSlot);
}

void SubsetSequence::clickPlay() noexcept
{
    playing = count > 0 && ! playing;
}

int SubsetSequence::tick (std::int64_t loopMasterCounter) noexcept
{
    if (! playing)
        return 0;
    if (count < 1)
    {
        playing = false;
        return 0;
    }
    // The selection is overwritten on every tick, so a click made while playing is replaced at the
    // next tick.
    selected = subsetPlaybackId (playing, count, loopMasterCounter);
    return selected;
}

int subsetPlaybackId (bool playing, int length, std::int64_t loopMasterCounter) noexcept
{
    if (! playing || length < 1)
        return 0;
    // The length is capped at the capacity. A count of -1 over 3 entries gives position 2, which
    // is id 4.
    const std::int64_t n = std::min (length, SubsetSequence::capacity);
    const std::int64_t position = ((loopMasterCounter % n) + n) % n;   // a negative count still lands on an entry
    return SubsetSequence::firstSlot + (int) position;
}

const char* subsetReplaceButtonCaption (bool insertOn) noexcept
{
    return insertOn ? "insert sequence (after)" : "replace current sequence";
}
} // namespace tarvelin::patterns
