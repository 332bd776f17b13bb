/*
 * Turns a step's pitch into the sounding note. The pitch is scaled and mirrored about the pivot,
 * then transposed and folded into 0..127 by octaves. When the quantiser applies, the note is then
 * moved to an enabled pitch class and folded again. Every function is pure.
 */
#include "patterns/PitchTransforms.h"

#include "patterns/ConstantTables.h"

#include <algorithm>
#include <cstdlib>

namespace tarvelin::patterns
{
int transformAboutPivot (int pitch, int pivot, int rangePercent, bool invert, int transpose) noexcept
{
    const int distance = pitch - pivot;
    // A note on the pivot is only transposed, whatever the range or inversion.
    if (distance == 0)
        return pitch + transpose;

    // A range of exactly 1 % puts every note on the pivot.
    const float factor = rangePercent == 1 ? 0.0f : (float) rangePercent / 100.0f;
    // Example: with pivot 60 and range 150, pitch 55 has distance -5, and 5 x 1.5 = 7.5 truncates
    // to 7. The result is 53, or 67 when inverted, since inversion flips which side the note lands
    // on.
    const int scaled = (int) ((float) std::abs (distance) * factor);
    const bool above = (distance > 0) != invert;
    return (above ? pivot + scaled : pivot - scaled) + transpose;
}

int foldIntoMidiRange (int note) noexcept
{
    // Example: 140 drops (140 - 127 + 11) / 12 = 2 octaves and becomes 116; -1 rises (1 + 11) / 12
    // = 1 octave and becomes 11.
    if (note > 127)
        note -= 12 * ((note - 127 + 11) / 12);
    if (note < 0)
        note += 12 * ((-note + 11) / 12);
    return note;
}

int QuantiseThisNote (int note, const QuantiserKeys& keys) noexcept
{
    for (int k = 1; k <= 12; ++k)
    {
        const int candidate = note + constants::QuantiserAction[(size_t) k];
        // A candidate can reach 131, above MIDI range, which is why realiseNote folds again. A
        // candidate of at least 0 also keeps % 12 non-negative.
        if (candidate >= 0 && candidate <= 131 && keys[(size_t) (candidate % 12)])
            return candidate;
    }
    return note;
}

int realiseNote (int pitch, const PitchSettings& settings) noexcept
{
    int note = foldIntoMidiRange (transformAboutPivot (pitch, settings.pivot, settings.rangePercent,
                                                       settings.invert, settings.transpose));
    // With no key enabled, no candidate could ever match, so quantising is skipped.
    const bool anyKey = std::any_of (settings.keys.begin(), settings.keys.end(), [] (bool k) { return k; });
    if (settings.quantiserOn && anyKey)
        note = foldIntoMidiRange (QuantiseThisNote (note, settings.keys));
    return note;
}
} // namespace tarvelin::patterns
