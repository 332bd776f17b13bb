#pragma once

#include <string>

namespace tarvelin::patterns
{
// Texts and whole numbers the step and settings pages show. Plain C++, shared by the editor's
// read-outs and their tests.

// Whole number nearest to v, halves away from zero (2.5 -> 3, -2.5 -> -3); 0 for a value that is
// not a finite number or does not fit an int.
int nearestWhole (double v) noexcept;

// v without its fraction (63.6 -> 63, -1.7 -> -1), through single precision as the pitch handlers
// read their sliders; 0 for a value that is not a finite number or does not fit an int.
int wholeToward0 (double v) noexcept;

// A note number's name, "C" to "B"; with `showNumbers` (the "Add CC" mode) the number itself.
std::string NumberToNote (int note, bool showNumbers);

// The octave a note lies in, 60 -> "5".
std::string octaveText (int note);

// The caption of a pitch path: 1 "->" ... 9 "???"; empty for any other value.
std::string SequencerPathway (double path);

// "100%".
std::string NumberToNumber_P (int value);

// The window of a one- or two-octave pitch view. "8ve Range" item k (list id k + 1) starts the
// window at note 12k; both ends belong to it.
struct PitchWindow
{
    float low = 0.0f;
    float high = 12.0f;
    bool contains (double pitch) const noexcept { return pitch >= (double) low && pitch <= (double) high; }
};

PitchWindow pitchWindow (int rangeListId, int octaves) noexcept;
} // namespace tarvelin::patterns
