#include "patterns/StepViewer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

using namespace tarvelin::patterns;
namespace colour = viewerColour;

namespace
{
struct Streams
{
    CompositeStream pitch {}, rhythm {};
};

// A sequencer row as the editor keeps it: the shared generator's cells for the settings.
struct Row
{
    RhythmRow cells {};
    int count = 0;

    Row (int length, int pulses, int speed = 1)
    {
        PatternCells generated {};
        count = makeEuclideanPattern (EuclideanSettings { length, pulses, speed, 1, false, false }, generated);
        for (int i = 0; i < count; ++i)
            cells[(size_t) i] = generated[(size_t) i];
    }
};

StepViewerInputs withRows (int columns, std::initializer_list<std::pair<int, const Row*>> rows)
{
    StepViewerInputs in;
    in.columns = columns;
    int n = 0;
    for (const auto& [type, row] : rows)
        in.sequencers[(size_t) n++] = { type, &row->cells, row->count };
    return in;
}

std::vector<int> litColumns (const StepViewerFrame& f, int band)
{
    std::vector<int> columns;
    for (int k = 0; k < f.columns; ++k)
        if (f.cell (band, k) != colour::empty && f.cell (band, k) != colour::playingEmpty)
            columns.push_back (k);
    return columns;
}

std::vector<int> setEntries (const CompositeStream& s, int columns)
{
    std::vector<int> entries;
    for (int k = 0; k < columns; ++k)
        if (s[(size_t) k] != 0)
            entries.push_back (k);
    return entries;
}
} // namespace

TEST (StepViewer, ColumnPitchFillsTheGridWidth)
{
    struct Case { int columns, pitch; };
    for (auto c : { Case { 2, 377 }, Case { 16, 47 }, Case { 32, 24 }, Case { 96, 8 }, Case { 256, 3 } })
        EXPECT_EQ (viewerColumnPitch (875, c.columns), c.pitch) << c.columns;
}

// Each lit cell takes its sequencer's type colour and marks the streams of that type; a row
// shorter than the grid repeats from column 0; a "Not Active" row with triggers stays grey.
TEST (StepViewer, RowsAndCompositeStreamsFollowTheActivityTypes)
{
    const Row pitchAndRhythm (4, 1);       // 1 0 0 0
    const Row rhythmOnly (8, 3);           // 1 0 0 1 0 0 1 0
    const Row threeAtSpeedTwo (3, 1, 2);   // 1 0 0 0 0 0: six cells
    const Row idle (2, 1);

    Streams s;
    auto in = withRows (16, { { 4, &pitchAndRhythm }, { 3, &rhythmOnly }, { 2, &threeAtSpeedTwo }, { 1, &idle } });
    const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);

    EXPECT_EQ (litColumns (f, sequencerBand1), (std::vector<int> { 0, 4, 8, 12 }));
    EXPECT_EQ (f.cell (sequencerBand1, 4), colour::pitchAndRhythm);
    EXPECT_EQ (litColumns (f, sequencerBand2), (std::vector<int> { 0, 3, 6, 8, 11, 14 }));
    EXPECT_EQ (f.cell (sequencerBand2, 3), colour::rhythmOnly);
    EXPECT_EQ (litColumns (f, sequencerBand3), (std::vector<int> { 0, 6, 12 }));
    EXPECT_EQ (f.cell (sequencerBand3, 6), colour::pitchOnly);
    EXPECT_TRUE (litColumns (f, sequencerBand4).empty());

    EXPECT_EQ (setEntries (s.pitch, 16), (std::vector<int> { 0, 4, 6, 8, 12 }));
    EXPECT_EQ (setEntries (s.rhythm, 16), (std::vector<int> { 0, 3, 4, 6, 8, 11, 12, 14 }));
    EXPECT_EQ (litColumns (f, pitchBand), setEntries (s.pitch, 16));
    EXPECT_EQ (f.cell (pitchBand, 6), colour::pitchOnly);
    EXPECT_EQ (litColumns (f, rhythmBand), setEntries (s.rhythm, 16));
    EXPECT_EQ (f.cell (rhythmBand, 3), colour::rhythm);

    // Without a pitch-typed row the pitch band stays grey, whatever the stream holds.
    Streams only;
    const auto rhythmFrame = computeStepViewer (withRows (16, { { 3, &rhythmOnly } }), 875, only.pitch, only.rhythm);
    EXPECT_TRUE (litColumns (rhythmFrame, pitchBand).empty());
    EXPECT_TRUE (setEntries (only.pitch, 16).empty());
}

// The engine counts velocity steps on the steps that sound, drawn ones too, from each loop's
// start: the shade must fall on the steps it silences, not on columns counted blindly.
TEST (StepViewer, MutedVelocityShadeFallsOnTheFiringStepsTheEngineSilences)
{
    const Row everyOther (8, 4);  // columns 0, 2, 4, ..., 14 fire
    Streams s;
    auto in = withRows (16, { { 3, &everyOther } });
    in.velocitySteps = 3;
    in.velocityMuted[2] = true;   // the 2nd, 5th and 8th firing steps: columns 2, 8, 14
    const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);
    const auto firing = litColumns (f, rhythmBand);
    ASSERT_EQ (firing, (std::vector<int> { 0, 2, 4, 6, 8, 10, 12, 14 }));
    for (size_t j = 0; j < firing.size(); ++j)
        EXPECT_EQ (f.cell (rhythmBand, firing[j]), j % 3 == 1 ? colour::rhythmMutedVelocity : colour::rhythm) << firing[j];
}

TEST (StepViewer, PlayingColumnAndMutedVelocitySteps)
{
    const Row everyStep (4, 5);   // more pulses than steps: every step fires
    Streams s;
    auto in = withRows (9, { { 3, &everyStep } });
    in.playingColumn = 2;
    in.velocitySteps = 3;
    in.velocityMuted[2] = true;   // columns 1, 4, 7
    const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);

    EXPECT_EQ (f.cell (rulerBand, 2), colour::playing);
    EXPECT_EQ (f.cell (rulerBand, 3), colour::empty);
    EXPECT_EQ (f.cell (sequencerBand1, 2), colour::playing);
    EXPECT_EQ (f.cell (sequencerBand2, 2), colour::empty);      // an unlit cell carries no mark
    EXPECT_EQ (f.cell (pitchBand, 2), colour::empty);           // no pitch row at all
    for (int k : { 1, 4, 7 })
        EXPECT_EQ (f.cell (rhythmBand, k), colour::rhythmMutedVelocity) << k;
    for (int k : { 0, 3, 5, 6, 8 })
        EXPECT_EQ (f.cell (rhythmBand, k), colour::rhythm) << k;
    EXPECT_EQ (f.cell (rhythmBand, 2), colour::playing);

    // Muted sequencers leave their rhythm cells grey; the empty playing cell shows faintly.
    in.sequencersMuted = true;
    Streams muted;
    const auto m = computeStepViewer (in, 875, muted.pitch, muted.rhythm);
    EXPECT_EQ (m.cell (rhythmBand, 0), colour::empty);
    EXPECT_EQ (m.cell (rhythmBand, 2), colour::playingEmpty);

    // A playing column outside the grid marks nothing.
    for (int outside : { -1, 9, 5000 })
    {
        in.playingColumn = outside;
        Streams t;
        const auto o = computeStepViewer (in, 875, t.pitch, t.rhythm);
        for (int band = 0; band < viewerBands; ++band)
            for (int k = 0; k < o.columns; ++k)
                EXPECT_NE (o.cell (band, k), colour::playing) << outside << " band " << band << " column " << k;
    }
}

// The drawn pattern lights its row (uncovered steps fainter) while it plays or a match is in
// force with a fixed loop. The pitch and rhythm rows light its steps only while the engine plays
// them: switched on and unmuted. A match alone plays the drawn steps through its sequencers, an
// uncovered one not at all, and a muted or switched-off pattern plays none.
TEST (StepViewer, CustomRowShowsTheDrawnStepsAndTheFitsRemainder)
{
    CustomPattern drawn {}, remainder {};
    for (int k : { 0, 5, 10 })
        drawn[(size_t) k] = 1;
    remainder[5] = 1;
    remainder[7] = 1;

    StepViewerInputs in;
    in.columns = 16;
    in.customRowLive = true;
    in.customPlays = true;
    in.customOriginal = &drawn;
    in.customRemainder = &remainder;
    in.playingColumn = 3;
    Streams s;
    const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);

    EXPECT_TRUE (f.renderCustomPitchStream);
    EXPECT_EQ (f.cell (customBand, 0), colour::pitchAndRhythm);
    EXPECT_EQ (f.cell (customBand, 5), colour::uncovered);
    EXPECT_EQ (f.cell (customBand, 7), colour::uncovered);
    EXPECT_EQ (f.cell (customBand, 3), colour::playingEmpty);
    EXPECT_EQ (setEntries (s.pitch, 16), (std::vector<int> { 0, 5, 10 }));
    EXPECT_EQ (litColumns (f, pitchBand), (std::vector<int> { 0, 5, 10 }));
    EXPECT_EQ (litColumns (f, rhythmBand), (std::vector<int> { 0, 5, 10 }));

    in.customMuted = true;
    Streams m;
    const auto muted = computeStepViewer (in, 875, m.pitch, m.rhythm);
    EXPECT_TRUE (litColumns (muted, customBand).empty());
    EXPECT_EQ (muted.cell (customBand, 3), colour::empty);
    EXPECT_TRUE (litColumns (muted, rhythmBand).empty()) << "a muted pattern plays nothing";

    // A match in force, the pattern itself switched off: its sequencer plays the covered steps.
    const Row covering (4, 1);   // columns 0, 4, 8, 12: drawn step 0 is covered, 10 is not played
    in = withRows (16, { { 4, &covering } });
    in.customRowLive = true;
    in.customOriginal = &drawn;
    in.customRemainder = &remainder;
    Streams match;
    const auto matched = computeStepViewer (in, 875, match.pitch, match.rhythm);
    EXPECT_EQ (matched.cell (customBand, 5), colour::uncovered);
    EXPECT_EQ (litColumns (matched, rhythmBand), (std::vector<int> { 0, 4, 8, 12 })) << "only what the sequencer plays";
}

// Streams are rebuilt from what fires now: a frame after the pattern was switched off lights
// none of its steps, whatever the streams held before.
TEST (StepViewer, StepsThatStoppedPlayingLeaveTheCompositeRows)
{
    CustomPattern drawn {};
    for (int k : { 1, 6, 9 })
        drawn[(size_t) k] = 1;
    const Row sequencer (4, 1);   // columns 0, 4, 8, 12

    auto in = withRows (16, { { 4, &sequencer } });
    in.customRowLive = true;
    in.customPlays = true;
    in.customOriginal = &drawn;
    Streams s;
    const auto playing = computeStepViewer (in, 875, s.pitch, s.rhythm);
    EXPECT_EQ (litColumns (playing, rhythmBand), (std::vector<int> { 0, 1, 4, 6, 8, 9, 12 }));

    in.customRowLive = false;
    in.customPlays = false;   // switched off, or Master Loop "Off"
    const auto stopped = computeStepViewer (in, 875, s.pitch, s.rhythm);
    EXPECT_EQ (litColumns (stopped, rhythmBand), (std::vector<int> { 0, 4, 8, 12 }));
    EXPECT_EQ (litColumns (stopped, pitchBand), (std::vector<int> { 0, 4, 8, 12 }));
    EXPECT_EQ (setEntries (s.rhythm, 16), (std::vector<int> { 0, 4, 8, 12 }));
}

// The drawn pattern has 96 steps. A 256-column grid (Master Loop "Off", long loop) must find no
// step past them, whatever lies in memory after the pattern.
TEST (StepViewer, ColumnsPastTheDrawnPatternCountAsOff)
{
    struct PatternThenNoise
    {
        CustomPattern cells;
        std::array<int, 200> after;
    };
    PatternThenNoise drawn;
    drawn.cells.fill (1);
    drawn.after.fill (1);
    CustomPattern remainder {};

    StepViewerInputs in;
    in.columns = 256;
    in.customPlays = true;
    in.customOriginal = &drawn.cells;
    in.customRemainder = &remainder;
    Streams s;
    const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);
    const auto lit = litColumns (f, rhythmBand);
    ASSERT_EQ (lit.size(), 96u);
    EXPECT_EQ (lit.back(), 95);
}

// Whatever the lists or the state hold, every index stays inside its array.
TEST (StepViewer, OutOfRangeInputsStayInsideEveryArray)
{
    const Row row (34, 5, 16);
    struct Case { int columns; int type; int cellCount; int velocitySteps; int expectedColumns; };
    const Case cases[] = {
        { 0, 4, 544, 8, 1 },
        { -7, 4, 0, 0, 1 },
        { 1000, 4, 100000, 99, 256 },
        { 256, 9, -5, -3, 256 },
        { 256, 4, std::numeric_limits<int>::max(), 8, 256 },
    };
    for (const auto& c : cases)
    {
        StepViewerInputs in;
        in.columns = c.columns;
            in.customRowLive = true;
        in.velocitySteps = c.velocitySteps;
        for (auto& r : in.sequencers)
            r = { c.type, &row.cells, c.cellCount };
        in.sequencers[3].cells = nullptr;
        Streams s;
        const auto f = computeStepViewer (in, 875, s.pitch, s.rhythm);
        EXPECT_EQ (f.columns, c.expectedColumns) << c.columns;
        EXPECT_GE (f.columnPitch, 2) << c.columns;
    }
}

TEST (StepViewer, CompositeRhythmTextNamesBeatsAndLoops)
{
    auto rhythm = [] (int length, int speed) { return LoopSequencer { 3, EuclideanSettings { length, 1, speed, 1, false, false } }; };
    const LoopSequencer off { 1, {} };
    struct Case { LoopSequencers sequencers; int metre; int masterLoopId; const char* text; };
    const Case cases[] = {
        { { rhythm (16, 1), off, off, off }, 16, 1, " Composite Rhythm repeat: 1.0 BEATS | 16 x 16ths" },
        { { rhythm (16, 1), off, off, off }, 16, 17, " Composite Rhythm repeat: 1.0 BEATS | 16 x 16ths | 1 LOOP" },
        { { rhythm (15, 2), off, off, off }, 16, 13, " Composite Rhythm repeat: 1.3 BEATS | 30 x 16ths | 2 and [6/12]  LOOPS" },
        { { rhythm (16, 1), rhythm (12, 1), off, off }, 16, 33, " Composite Rhythm repeat: 3.0 BEATS | 48 x 16ths | 1 and [16/32]  LOOP" },
        { { rhythm (31, 16), rhythm (29, 15), rhythm (23, 13), rhythm (19, 11) }, 16, 1,
          " Composite Rhythm repeat: 842691135.0 BEATS | 13483058160 x 16ths" },
    };
    for (const auto& c : cases)
    {
        LoopLengthInputs in;
        in.sequencers = c.sequencers;
        in.metreId = c.metre;
        in.masterLoopId = c.masterLoopId;
        EXPECT_EQ (compositeRhythmText (computeLoopLength (in), c.masterLoopId, std::to_string (c.metre) + "ths"), c.text);
    }
}
