#pragma once

#include "engine/EngineTypes.h"

#include <array>
#include <cstdint>

namespace tarvelin
{
// Holds every note and controller event the steps compute, at absolute sample times, and hands
// each one out in the block that contains it. It keeps the output safe for an instrument:
// per note number, note-ons and note-offs strictly alternate and every note-on is paired with
// exactly one note-off.
class NoteScheduler
{
public:
    // Sized for the busiest case: 999 bpm at 32 steps a bar in 8192-sample blocks puts some
    // 25 steps in one block at 44.1 kHz, each with up to 8 ratchet notes (16 events) and a
    // legato release, and gates of 9000 samples plus humanise keep note-offs waiting for
    // dozens of steps more. When full, a new note is dropped whole, never a note-off alone.
    static constexpr int capacity = 4096;

    // A note-on with its note-off; the pair is what a later release or cut refers to.
    using PairId = std::uint32_t;
    static constexpr PairId noPair = 0;

    // Schedules a note and its note-off. The note-off comes at least one sample after the
    // note-on. Returns noPair (and schedules nothing) when the queue cannot take both.
    PairId scheduleNote (std::int64_t onTime, int note, int velocity, std::int64_t offTime) noexcept;

    // Schedules a note-on whose note-off comes later through release().
    PairId scheduleHeldNote (std::int64_t onTime, int note, int velocity) noexcept;

    // Schedules the note-off of a held note, at least one sample after its note-on. Nothing
    // happens when the note has already ended (cut by a same-pitch note-on or by a stop).
    void release (PairId pair, std::int64_t offTime) noexcept;

    void scheduleController (std::int64_t time, int number, int value) noexcept;

    // Transport stopped: a note-off at the block's first sample for every sounding note, and
    // every note still waiting is dropped with its note-off. Controller repeats stay.
    void releaseEverything (BlockOutput& out) noexcept;

    // Moves every event that falls inside [blockStart, blockStart + numSamples) into the
    // output, in time order (note-offs before note-ons at one sample). A note-on for a note
    // that still sounds first ends it at the same sample and cancels its later note-off.
    void emitBlock (std::int64_t blockStart, int numSamples, BlockOutput& out) noexcept;

    // Events are never placed before the start of the block being built.
    void beginBlock (std::int64_t blockStart) noexcept { earliest = blockStart; }

    int pendingCount() const noexcept { return count; }
    bool isSounding (int note) const noexcept { return note >= 0 && note < 128 && owner[(size_t) note] != noPair; }
    int soundingCount() const noexcept;

private:
    enum Kind : std::uint8_t { noteOff = 0, noteOn = 1, controller = 2 };

    struct Pending
    {
        std::int64_t time = 0;
        std::uint64_t order = 0;
        PairId pair = noPair;
        Kind kind = noteOff;
        std::uint8_t data1 = 0;
        std::uint8_t data2 = 0;
    };

    // Releases and controller repeats may still be queued once notes are refused.
    static constexpr int reserved = 32;

    bool push (const Pending& e) noexcept;
    PairId newPair() noexcept;
    int findPending (PairId pair, Kind kind) const noexcept;
    void removeAt (int index) noexcept;
    static void append (BlockOutput& out, int sample, std::uint8_t status, std::uint8_t d1, std::uint8_t d2) noexcept;

    std::array<Pending, capacity> pending {};
    int count = 0;
    std::array<Pending, capacity> due {};
    std::array<PairId, 128> owner {};
    PairId lastPair = noPair;
    std::uint64_t nextOrder = 0;
    std::int64_t earliest = 0;
};
} // namespace tarvelin
