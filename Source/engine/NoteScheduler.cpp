/*
 * Queues note and controller events at absolute sample times in an unsorted array and removes them
 * by swapping with the last element. emitBlock takes out the events due in a block and sorts them
 * by time, then kind, then push order. It then writes MIDI bytes while the owner table records
 * which pair currently sounds on each note number. beginBlock sets the earliest time that push
 * clamps to, so call it before scheduling for a block. The capacity check before a note is
 * scheduled leaves a reserve that only releases and controllers may use.
 */
#include "engine/NoteScheduler.h"

#include <algorithm>

namespace tarvelin
{
namespace
{
std::uint8_t dataByte (int value) noexcept
{
    return (std::uint8_t) std::clamp (value, 0, 127);
}
} // namespace

NoteScheduler::PairId NoteScheduler::newPair() noexcept
{
    // Skips 0 on wraparound, so noPair never names a real pair.
    if (++lastPair == noPair)
        ++lastPair;
    return lastPair;
}

bool NoteScheduler::push (const Pending& e) noexcept
{
    if (count >= capacity)
        return false;
    auto& slot = pending[(size_t) count++];
    slot = e;
    // A time already in the past is moved up to the block start, so it sounds at sample 0 rather
    // than being lost.
    slot.time = std::max (slot.time, earliest);
    // removeAt reorders the array, so this stamp is what keeps events of equal time and kind in
    // the order they were pushed.
    slot.order = nextOrder++;
    return true;
}

int NoteScheduler::findPending (PairId pair, Kind kind) const noexcept
{
    for (int i = 0; i < count; ++i)
        if (pending[(size_t) i].pair == pair && pending[(size_t) i].kind == kind)
            return i;
    return -1;
}

void NoteScheduler::removeAt (int index) noexcept
{
    pending[(size_t) index] = pending[(size_t) (count - 1)];
    --count;
}

NoteScheduler::PairId NoteScheduler::scheduleNote (std::int64_t onTime, int note, int velocity,
                                                   std::int64_t offTime) noexcept
{
    // Both halves must fit below the reserve, so a note is never queued without its note-off.
    if (note < 0 || note > 127 || count + 2 > capacity - reserved)
        return noPair;
    onTime = std::max (onTime, earliest);
    const auto pair = newPair();
    push ({ onTime, 0, pair, noteOn, dataByte (note), dataByte (velocity) });
    // An offTime at or before the note-on becomes onTime + 1, so the off always sorts after its
    // on.
    push ({ std::max (offTime, onTime + 1), 0, pair, noteOff, dataByte (note), 0 });
    return pair;
}

NoteScheduler::PairId NoteScheduler::scheduleHeldNote (std::int64_t onTime, int note, int velocity) noexcept
{
    // Room for the release that must follow is kept as well.
    if (note < 0 || note > 127 || count + 2 > capacity - reserved)
        return noPair;
    const auto pair = newPair();
    push ({ std::max (onTime, earliest), 0, pair, noteOn, dataByte (note), dataByte (velocity) });
    return pair;
}

void NoteScheduler::release (PairId pair, std::int64_t offTime) noexcept
{
    // A pair whose note-off is already queued is released only once.
    if (pair == noPair || findPending (pair, noteOff) >= 0)
        return;

    const int waitingOn = findPending (pair, noteOn);
    int note = -1;
    if (waitingOn >= 0)
    {
        // A humanised note-on can lie later than the next step's release time.
        offTime = std::max (offTime, pending[(size_t) waitingOn].time + 1);
        note = pending[(size_t) waitingOn].data1;
    }
    else
    {
        // The note-on has already been sent. If the pair still owns a note number, that note is
        // the one to end. If it owns none, the note was cut and nothing is queued.
        for (int n = 0; n < 128 && note < 0; ++n)
            if (owner[(size_t) n] == pair)
                note = n;
    }
    if (note < 0)
        return;
    push ({ offTime, 0, pair, noteOff, (std::uint8_t) note, 0 });
}

void NoteScheduler::scheduleController (std::int64_t time, int number, int value) noexcept
{
    // Controllers may use half the reserve: notes stop at capacity - 32 and controllers at
    // capacity - 16, and the rest is kept for releases.
    if (count + 1 > capacity - reserved / 2)
        return;
    push ({ time, 0, noPair, controller, dataByte (number), dataByte (value) });
}

void NoteScheduler::append (BlockOutput& out, int sample, std::uint8_t status, std::uint8_t d1, std::uint8_t d2) noexcept
{
    // Events beyond the output's capacity are dropped without notice.
    if (out.numEvents >= BlockOutput::eventCapacity)
        return;
    auto& e = out.events[(size_t) out.numEvents++];
    e.sample = sample;
    e.bytes[0] = status;
    e.bytes[1] = d1;
    e.bytes[2] = d2;
    e.size = 3;
}

int NoteScheduler::soundingCount() const noexcept
{
    return (int) std::count_if (owner.begin(), owner.end(), [] (PairId p) { return p != noPair; });
}

void NoteScheduler::releaseEverything (BlockOutput& out) noexcept
{
    for (int n = 0; n < 128; ++n)
    {
        if (owner[(size_t) n] != noPair)
        {
            append (out, 0, 0x80, (std::uint8_t) n, 0);
            owner[(size_t) n] = noPair;
        }
    }

    // Compacts in place and keeps the controllers in their queue order; notes and note-offs still
    // waiting are discarded.
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (pending[(size_t) i].kind == controller)
            pending[(size_t) kept++] = pending[(size_t) i];
    count = kept;
}

void NoteScheduler::emitBlock (std::int64_t blockStart, int numSamples, BlockOutput& out) noexcept
{
    // A negative sample count is treated as an empty block, so only overdue events come out.
    const std::int64_t blockEnd = blockStart + std::max (0, numSamples);

    int numDue = 0;
    // i is not advanced after removeAt, because the last element is swapped into slot i and must
    // be checked too.
    for (int i = 0; i < count;)
    {
        if (pending[(size_t) i].time < blockEnd)
        {
            due[(size_t) numDue++] = pending[(size_t) i];
            removeAt (i);
        }
        else
        {
            ++i;
        }
    }

    // Kind noteOff is 0, so at one sample a note-off comes before a note-on and a controller comes
    // last.
    std::sort (due.begin(), due.begin() + numDue, [] (const Pending& a, const Pending& b) {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.order < b.order;
    });

    for (int i = 0; i < numDue; ++i)
    {
        const auto& e = due[(size_t) i];
        // Overdue events land on sample 0, and events past the end land on the last sample.
        const int sample = (int) std::clamp<std::int64_t> (e.time - blockStart, 0, std::max (0, numSamples - 1));
        if (e.kind == controller)
        {
            append (out, sample, 0xb0, e.data1, e.data2);
            continue;
        }

        auto& sounding = owner[(size_t) (e.data1 & 0x7f)];
        switch (e.kind)
        {
            case noteOn:
                if (sounding != noPair)
                {
                    // The same pitch again before its note-off: end the old note here, first.
                    append (out, sample, 0x80, e.data1, 0);
                    // The cut note's note-off is removed if it is still queued. If it fell in this
                    // block, it is already in due and the pair check below skips it.
                    const int oldOff = findPending (sounding, noteOff);
                    if (oldOff >= 0)
                        removeAt (oldOff);
                }
                append (out, sample, 0x90, e.data1, e.data2);
                sounding = e.pair;
                break;

            case noteOff:
                // A note-off whose note was already cut has nothing left to end.
                if (sounding == e.pair)
                {
                    append (out, sample, 0x80, e.data1, 0);
                    sounding = noPair;
                }
                break;

            case controller:
                break;
        }
    }
}
} // namespace tarvelin
