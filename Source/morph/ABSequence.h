#pragma once

#include <array>
#include <cstdint>

namespace tarvelin::morph
{
// The automatic A/B sequence of "Morph 2D" animation: up to seven targets on the A/B axis,
// played segment by segment in step with the song position. The position is all it depends on,
// so a jump of the host's transport jumps the sequence. All step arithmetic is 64-bit: a
// segment of "LCM" steps times 21 passes 2^32 easily.

// The sequence's controls on the morph page, as the editor reads them on every tick.
struct ABSequenceSettings
{
    double length = 2.0;                 // AutoMorph_AB_LengthSlider: N targets, N - 1 segments
    std::array<double, 7> targets {};    // AutoMorph_AB_0Slider .. AutoMorph_AB_6Slider, 0..100
    int timerId = 16;                    // AutoMorph_AB_TimerCombo: 1..96 steps, 97 "LCM",
                                         // 98 "LCM/2", 0 nothing selected
    int multiplyId = 1;                  // AutoMorph_AB_MultiplyCombo: 1..21, 0 nothing selected
    bool loops = true;                   // AutoMorph_AB_PathCombo on id 2 " On  "
    std::array<bool, 6> jumps {};        // MorphJump_1Button .. 6: segment 0..5 holds its first target
};

// What the sequence remembers between ticks; the editor's state owns one.
struct ABSequenceState
{
    int segment = 0;                     // the playing segment, or the segment count once a
                                         // one-shot sequence has ended (the live colouring reads it)
    std::int64_t counter = 1;            // the step inside the segment, 1..segment length
};

// Steps of one segment: the timer's steps ("LCM" the loop length, "LCM/2" half of it, the
// remainder dropped) times the multiplier. 0 when no length can be formed: no timer or
// multiplier selected, an id outside the lists, or half of a one-step loop. Saturates instead
// of overflowing.
std::int64_t abSegmentLength (int timerId, int multiplyId, std::int64_t loopLength) noexcept;

// Number of segments, N - 1 with N the whole part of the length slider held to 0..7; 0 for a
// value that is not a number.
int abSegmentCount (double lengthSliderValue) noexcept;

struct ABSequenceTick
{
    // No segment can be played (fewer than one segment, or a segment length of 0): the A/B
    // slider, the indicator and the state stay as they are.
    bool holds = true;
    ABSequenceState state;               // the state from now on
    bool ended = false;                  // a one-shot sequence has played to its end
    float abValue = 0.0f;                // Sequencer_Morph_ABSlider
    double indicator = 0.0;              // AutoMorph_AB_IndicatorSlider, inside its range
};

// One timer tick of the sequence at song position `songStep` (whole steps; a negative position
// before the song's start is allowed) with loop length `loopLength`.
//
// Inside segment s the A/B slider moves in L equal steps from target s to target s + 1, reaching
// it on the segment's last step; a segment whose jump toggle is on holds target s instead. A
// looping sequence starts again at target 0; a one-shot sequence stays on its last target and
// waits at its first step while the position lies before the song's start.
//
// The editor sets the A/B slider to `abValue` and the indicator to `indicator` (both notified
// asynchronously), keeps `state`, and raises AutoMorph_AB_LiveCheck_Active, unless `holds`.
ABSequenceTick abSequenceTick (const ABSequenceSettings& settings, std::int64_t songStep,
                               std::int64_t loopLength, const ABSequenceState& previous) noexcept;

// The live colouring of the sequence's columns (ARGB), with `lengthSliderValue` the length
// slider's value and `playingSegment` the state's segment. Target column k is 0..6; segment
// column k is 1..6, the segment from target k - 1 to target k.
std::uint32_t abTargetColour (int k, double lengthSliderValue, int playingSegment) noexcept;

struct ABSegmentColours
{
    std::uint32_t letters = 0;           // text colour of AutoMorphA<k>Label and AutoMorphB<k>Label
    std::uint32_t jumpBox = 0;           // MorphJump_<k>Button's box (its disabled-tick colour)
    bool setsTick = false;               // when false the tick colour stays as it is
    std::uint32_t tick = 0;
    bool switchJumpOff = false;          // a segment beyond the length: its jump toggle goes off,
                                         // without notification
};

ABSegmentColours abSegmentColours (int k, double lengthSliderValue, int playingSegment) noexcept;
} // namespace tarvelin::morph
