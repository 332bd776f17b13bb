/*
 * Computes the Euclidean step viewer's grid of colours and the composite pitch and rhythm streams
 * together for each frame. computeStepViewer clears the frame and both caller-owned streams, then
 * marks the ruler. It paints each sequencer band while recording which columns fire pitch and
 * rhythm, and adds the drawn pattern's band and its playing steps to the streams. Only then does
 * it paint the pitch and rhythm bands from what was recorded. Each band marks the playing column
 * by its own rule.
 */
#include "patterns/StepViewer.h"

#include <algorithm>
#include <cmath>

namespace tarvelin::patterns
{
namespace
{
bool pitchTyped (int type) noexcept { return type == 2 || type == 4; }
bool rhythmTyped (int type) noexcept { return type == 3 || type == 4; }

std::uint32_t typeColour (int type) noexcept
{
    switch (type)
    {
        case 2: return viewerColour::pitchOnly;
        case 3: return viewerColour::rhythmOnly;
        default: return viewerColour::pitchAndRhythm;
    }
}

// The drawn pattern has 96 steps; a longer grid (master loop "Off" with a long loop) finds
// nothing drawn past them.
int customStep (const CustomPattern* pattern, int column) noexcept
{
    // A null pattern, or a column outside the drawn pattern, reads as 0, a step that is off.
    if (pattern == nullptr || column < 0 || column >= customPatternSteps)
        return 0;
    return (*pattern)[(size_t) column];
}
} // namespace

std::uint32_t StepViewerFrame::cell (int band, int column) const noexcept
{
    // A column at or past the frame's column count reads as empty, even though the array holds
    // 256.
    if (band < 0 || band >= viewerBands || column < 0 || column >= columns)
        return viewerColour::empty;
    return cells[(size_t) band][(size_t) column];
}

int viewerColumnPitch (int editorWidth, int columns) noexcept
{
    const int n = std::clamp (columns, 1, maxViewerColumns);
    // Width 922 over 16 columns gives 800 / 16 = 50; width 900 gives 778 / 16 = 48.625, rounded to
    // 49.
    return (int) std::round ((float) (editorWidth - 122) / (float) n);
}

StepViewerFrame computeStepViewer (const StepViewerInputs& in, int editorWidth,
                                   CompositeStream& pitchStream, CompositeStream& rhythmStream) noexcept
{
    StepViewerFrame f;
    f.columns = std::clamp (in.columns, 1, maxViewerColumns);
    f.columnPitch = viewerColumnPitch (editorWidth, f.columns);
    for (auto& band : f.cells)
        band.fill (viewerColour::empty);

    const int playing = in.playingColumn;
    auto at = [] (auto& band, int k) -> std::uint32_t& { return band[(size_t) k]; };

    for (int k = 0; k < f.columns; ++k)
        at (f.cells[rulerBand], k) = k == playing ? viewerColour::playing : viewerColour::empty;

    // Streams left from an earlier frame would keep steps lit that no longer play.
    pitchStream.fill (0);
    rhythmStream.fill (0);
    // Only sequencers typed rhythm or both set this flag. The rhythm band later uses it, together
    // with sequencersMuted, to decide which columns advance the velocity count.
    std::array<bool, maxViewerColumns> sequencersFire {};

    bool anyPitchTyped = false;
    for (int n = 0; n < 4; ++n)
    {
        const auto& row = in.sequencers[(size_t) n];
        anyPitchTyped = anyPitchTyped || pitchTyped (row.type);
        const bool active = row.type >= 2 && row.type <= 4;
        const int length = std::clamp (row.cellCount, 1, maxPatternCells);
        auto& band = f.cells[(size_t) (sequencerBand1 + n)];
        // i walks the row's cells and wraps at its length. With cellCount 3 over 8 columns it
        // reads cells 0,1,2,0,1,2,0,1, so the row repeats across the grid.
        for (int k = 0, i = 0; k < f.columns; ++k, i = (i + 1) % length)
        {
            const bool lit = active && row.cells != nullptr && (*row.cells)[(size_t) i] != 0;
            if (! lit)
                continue;
            // Unlit cells stay empty even in the playing column; a lit cell there turns white.
            at (band, k) = k == playing ? viewerColour::playing : typeColour (row.type);
            if (pitchTyped (row.type))
                pitchStream[(size_t) k] = 1;
            if (rhythmTyped (row.type))
            {
                rhythmStream[(size_t) k] = 1;
                sequencersFire[(size_t) k] = true;
            }
        }
    }

    if (in.customRowLive)
    {
        // This is set even while the pattern is muted, so the pitch band is still drawn.
        f.renderCustomPitchStream = true;
        if (! in.customMuted)
        {
            auto& band = f.cells[customBand];
            for (int k = 0; k < std::min (f.columns, customPatternSteps); ++k)
            {
                const bool drawn = customStep (in.customOriginal, k) == 1;
                const bool uncovered = customStep (in.customRemainder, k) == 1;
                // Any step equal to 1 in either pattern counts here. A step that is both drawn and
                // uncovered takes the uncovered colour.
                if (k == playing)
                    at (band, k) = drawn || uncovered ? viewerColour::playing : viewerColour::playingEmpty;
                else if (drawn || uncovered)
                    at (band, k) = uncovered ? viewerColour::uncovered : viewerColour::pitchAndRhythm;
            }
        }
    }

    // The engine plays a drawn step as a full step, pitch and rhythm, whatever the sequencers do.
    auto drawnPlays = [&in] (int k) { return in.customPlays && ! in.customMuted && customStep (in.customOriginal, k) != 0; };
    for (int k = 0; k < std::min (f.columns, customPatternSteps); ++k)
        if (drawnPlays (k))
        {
            pitchStream[(size_t) k] = 1;
            rhythmStream[(size_t) k] = 1;
        }

    // Without a pitch-typed sequencer or a live drawn pattern, the pitch band stays empty,
    // including the playing column.
    if (anyPitchTyped || f.renderCustomPitchStream)
    {
        auto& band = f.cells[pitchBand];
        for (int k = 0; k < f.columns; ++k)
        {
            const bool lit = pitchStream[(size_t) k] != 0;
            if (k == playing)
                at (band, k) = lit ? viewerColour::playing : viewerColour::playingEmpty;
            else if (lit)
                at (band, k) = viewerColour::pitchOnly;
        }
    }

    auto& rhythmCells = f.cells[rhythmBand];
    // The engine moves on one velocity step per sounding step, drawn ones included, and starts
    // again with every loop: the k-th firing column of the loop takes velocity step
    // ((k - 1) mod S) + 1, and a muted one stays silent whatever fired it.
    const int velocitySteps = std::clamp (in.velocitySteps, 1, 8);
    for (int k = 0, v = 0; k < f.columns; ++k)
    {
        // Drawn steps fire whatever sequencersMuted says. Muted sequencers fire nothing here, so
        // they do not advance the velocity count.
        const bool fires = drawnPlays (k) || (sequencersFire[(size_t) k] && ! in.sequencersMuted);
        std::uint32_t colour = viewerColour::empty;
        bool lit = true;
        if (fires)
        {
            // v runs from 1 to S and then wraps: with S = 3 the firing columns take steps 1, 2, 3,
            // 1 and so on. Because v never exceeds 8, velocityMuted is always read in range.
            v = v % velocitySteps + 1;
            colour = in.velocityMuted[(size_t) v] ? viewerColour::rhythmMutedVelocity : viewerColour::rhythm;
        }
        else
            lit = false;
        if (k == playing)
            colour = lit ? viewerColour::playing : viewerColour::playingEmpty;
        at (rhythmCells, k) = colour;
    }
    return f;
}

std::string compositeRhythmText (const LoopLengthFigures& figures, int masterLoopId, const std::string& metreDivision)
{
    auto text = " Composite Rhythm repeat: " + std::to_string (figures.beatCount1) + "." + std::to_string (figures.remainder1)
              + " BEATS | " + std::to_string (figures.lcm) + " x " + metreDivision;
    // Master loop ids below 2 end the text after the beat and lcm part.
    if (masterLoopId < 2)
        return text;

    text += " | " + std::to_string (figures.beatCount3);
    // A remainder of 16 with master loop id 33 adds " and [16/32] "; a zero remainder adds
    // nothing.
    if (figures.remainder3 > 0)
        text += " and [" + std::to_string (figures.remainder3) + "/" + std::to_string (masterLoopId - 1) + "] ";
    // A loop count of 0 or 1 reads LOOP; anything higher reads LOOPS.
    text += figures.beatCount3 <= 1 ? " LOOP" : " LOOPS";
    return text;
}
} // namespace tarvelin::patterns
