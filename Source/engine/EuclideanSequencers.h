#pragma once

#include "parameters/StepSnapshot.h"
#include "patterns/EuclideanRhythm.h"

#include <array>
#include <cstdint>

namespace tarvelin
{
// Trigger codes of a step: what advances and whether a note sounds.
namespace Trigger
{
    constexpr int none = 0;
    constexpr int pitchOnly = 24;       // the pitch step advances, no note
    constexpr int pitchAndRhythm = 36;  // pitch and velocity advance, a note sounds
    constexpr int rhythmOnly = 48;      // the velocity advances, the current pitch sounds
    constexpr int rest = 60;            // nothing advances, no note
} // namespace Trigger

// Activity Types of a Euclidean sequencer.
namespace ActivityType
{
    constexpr int notActive = 1;
    constexpr int pitchOnly = 2;
    constexpr int rhythmOnly = 3;
    constexpr int pitchAndRhythm = 4;
} // namespace ActivityType

// One of the four Euclidean sequencers: its settings as last loaded, its cells and where it is.
struct EuclideanRecord
{
    patterns::PatternCells pattern {};
    int type = ActivityType::notActive;
    int position = 0;
    // The offset starts below its smallest setting, so the first snapshot always builds the pattern.
    patterns::EuclideanSettings settings { 16, 4, 1, 0, false, false };
    bool changed = false;

    int cellCount() const noexcept { return patterns::patternCellCount (settings.length, settings.speed); }
};

// The four sequencers and the user pattern, which together decide each step's trigger code.
class EuclideanSequencers
{
public:
    // Takes the sequencers' settings from a new snapshot and marks those that changed. A mark
    // stays until the pattern is rebuilt, however many snapshots come in between.
    void takeSettings (const StepSnapshot& snapshot) noexcept;

    // Rebuilds sequencer n's pattern if its settings changed, adds its weight to the trigger sum
    // when its current cell fires, and moves it on one cell. Only for types 2 and above.
    void sortEuclideanSequencer (int n) noexcept;

    // Back to the first cell, as at the start of the song or of a master-loop pass.
    void rewind() noexcept;

    const EuclideanRecord& record (int n) const noexcept { return records[(size_t) n]; }
    int triggerSum = 0;

    // Weight of a firing sequencer of the given type in the trigger sum.
    static int weightOf (int type) noexcept;
    // The trigger code for a trigger sum.
    static int triggerFromSum (int sum) noexcept;

private:
    std::array<EuclideanRecord, 5> records {};   // element 0 unused
};

// The hand-drawn 96-step pattern, as six 16-step words from the editor.
class UserPattern
{
public:
    // Splits one word into the flags of its sixteen clock steps; word k covers clock steps
    // 16(k-1)+1 .. 16k. A word of 32768 or more sets the last flag and fills the rest from the
    // word's low fifteen bits; a negative word sets none.
    void convertToBinary (int k, int word) noexcept;

    // Whether clock step s (1..96) is drawn; steps beyond 96 never are.
    bool isStepOn (std::int64_t clockStep) const noexcept;

private:
    std::array<std::array<int, 16>, 7> bits {};   // element 0 unused
};
} // namespace tarvelin
