#pragma once

#include <array>

namespace tarvelin::patterns
{
// Which of the twelve pitch classes the quantiser may land on, C first.
using QuantiserKeys = std::array<bool, 12>;

// The pitch-sequence settings that turn a step's pitch into the note that sounds.
struct PitchSettings
{
    int pivot = 60;           // "Compress / Invert About"
    int rangePercent = 100;   // "Pitch Sequencer Range": 100 keeps distances, 50 halves, 1 collapses
    bool invert = false;      // mirror about the pivot
    int transpose = 0;        // semitones
    bool quantiserOn = true;
    QuantiserKeys keys { true, true, true, true, true, true, true, true, true, true, true, true };
};

// Compresses or expands the pitch's distance from the pivot, mirrors it when inverted, then
// transposes. The distance is scaled in single precision and truncated toward zero, which is
// what the user hears (range 70 turns a distance of 4 into 2).
int transformAboutPivot (int pitch, int pivot, int rangePercent, bool invert, int transpose) noexcept;

// Brings a note into 0..127 by whole octaves: above 127 it lands in 116..127, below 0 in 0..11.
int foldIntoMidiRange (int note) noexcept;

// Moves the note to the nearest enabled pitch class, trying 0, +1, -1, +2, -2 ... -5, +6, so at
// equal distance the upper note wins. A candidate must lie in 0..131; when none qualifies the
// note comes back unchanged.
int QuantiseThisNote (int note, const QuantiserKeys& keys) noexcept;

// The note a step's pitch sounds as: transformed, folded and, with the quantiser on and at least
// one key enabled, quantised and folded again.
int realiseNote (int pitch, const PitchSettings& settings) noexcept;
} // namespace tarvelin::patterns
