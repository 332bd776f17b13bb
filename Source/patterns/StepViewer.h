#pragma once

#include "patterns/LoopLength.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarvelin::patterns
{
// The Euclidean page's step viewer as data: one column per master step, eight bands of cells
// (ruler, sequencers I..IV, the drawn pattern, the composite pitch and rhythm streams), each
// cell an ARGB colour. The editor gathers the inputs, this decides every cell, the editor fills
// the rectangles. Every index is held inside its array whatever the inputs say.

constexpr int maxViewerColumns = 256;
constexpr int compositeStreamLength = 512;
constexpr int customPatternSteps = 96;     // the drawn pattern: six words of 16 steps
constexpr int viewerBands = 8;

using RhythmRow = std::array<int, maxPatternCells>;       // an editor-side sequencer rhythm
using CompositeStream = std::array<int, compositeStreamLength>;
using CustomPattern = std::array<int, customPatternSteps>;

enum ViewerBand { rulerBand, sequencerBand1, sequencerBand2, sequencerBand3, sequencerBand4, customBand, pitchBand, rhythmBand };

namespace viewerColour
{
constexpr std::uint32_t empty = 0x11d1d0d2;
constexpr std::uint32_t playing = 0xffffffff;
constexpr std::uint32_t playingEmpty = 0x33ffffff;   // custom, pitch and rhythm rows
constexpr std::uint32_t pitchOnly = 0xffff9933;      // also the lit cells of the pitch row
constexpr std::uint32_t rhythmOnly = 0xff00b7cb;
constexpr std::uint32_t pitchAndRhythm = 0xff8bac0f; // also the drawn pattern's steps
constexpr std::uint32_t uncovered = 0x998bac0f;      // drawn steps the Euclidean fit leaves out
constexpr std::uint32_t rhythm = 0xff02760b;
constexpr std::uint32_t rhythmMutedVelocity = 0x774fa25e;
} // namespace viewerColour

struct ViewerSequencerRow
{
    int type = 1;                      // activity type id: 1 not active, 2 pitch, 3 rhythm, 4 both
    const RhythmRow* cells = nullptr;  // its rhythm as last recomputed; nullptr reads as silent
    int cellCount = 1;                 // length at the last recompute x step speed: the row repeats after it
};

struct StepViewerInputs
{
    int columns = 16;                  // master steps shown
    int playingColumn = -1;            // 0-based; outside the grid marks nothing
    std::array<ViewerSequencerRow, 4> sequencers {};
    bool customRowLive = false;        // the drawn pattern plays (or a match is active) with a fixed master loop
    bool customPlays = false;          // the engine plays the drawn steps: switched on, unmuted, fixed master loop
    bool customMuted = false;
    bool sequencersMuted = false;      // the four sequencers are muted: their rhythm cells show grey
    const CustomPattern* customOriginal = nullptr;   // drawn steps (1 = on); nullptr reads as empty
    const CustomPattern* customRemainder = nullptr;  // drawn steps the fit leaves uncovered
    std::array<bool, 9> velocityMuted {};            // velocity steps 1..8; element 0 unused
    int velocitySteps = 8;             // "Velocity Sequencer Steps"
};

struct StepViewerFrame
{
    int columns = 0;                   // 1..256
    int columnPitch = 0;               // pixels from one column to the next
    bool renderCustomPitchStream = false;
    std::array<std::array<std::uint32_t, maxViewerColumns>, viewerBands> cells {};

    std::uint32_t cell (int band, int column) const noexcept;   // empty outside the grid
};

// Pixels from one column to the next: (width - 122) / columns, rounded half away from zero.
int viewerColumnPitch (int editorWidth, int columns) noexcept;

// Decides every cell of the grid and rebuilds the composite streams from what fires now: the
// active sequencers' cells and, only while the engine plays it, the drawn pattern. The pitch and
// rhythm rows thus light exactly the steps that play; a drawn step the engine does not play (the
// pattern switched off or muted, Master Loop "Off", an onset a match left uncovered) stays dark.
StepViewerFrame computeStepViewer (const StepViewerInputs& inputs, int editorWidth,
                                   CompositeStream& pitchStream, CompositeStream& rhythmStream) noexcept;

// " Composite Rhythm repeat: 3.0 BEATS | 48 x 16ths", followed with a fixed master loop by
// " | 1 and [16/32]  LOOP" and the like. The figures are the loop length's, in full 64 bits.
std::string compositeRhythmText (const LoopLengthFigures& figures, int masterLoopId, const std::string& metreDivision);
} // namespace tarvelin::patterns
