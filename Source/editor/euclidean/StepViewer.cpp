// The loop length's hand-off to the engine and the Euclidean page's step viewer: the band
// captions, the grid of the four sequencer rows, the drawn pattern and the composite pitch and
// rhythm streams, and the line that says when the composite rhythm repeats. All from the paint
// pass; the cells themselves are decided in patterns/StepViewer.
#include "editor/euclidean/EuclideanRhythms.h"

#include "editor/steps/StepPage.h"

#include "patterns/StepReadouts.h"

#include <algorithm>
#include <array>

using tarvelin::editor::numberedName;
namespace patterns = tarvelin::patterns;

namespace
{
constexpr int viewerLeft = 61;

struct BandPlace
{
    int y, height;
};

constexpr std::array<BandPlace, patterns::viewerBands> bandPlaces { {
    { 307, 5 }, { 313, 18 }, { 333, 18 }, { 353, 18 }, { 373, 18 }, { 393, 18 }, { 413, 18 }, { 433, 18 },
} };

constexpr int viewerOnId = 2; // "Auto"
} // namespace

using tarvelin::editor::EuclideanRhythms;

bool EuclideanRhythms::anyEuclideanSequencerActive()
{
    for (int n = 1; n <= 4; ++n)
        if (euclideanList ("EuclideanType_", n).getSelectedId() > 1)
            return true;
    return false;
}

// The viewer's width: the fixed loop, or with Master Loop "Off" the loop length while a sequencer
// is active and one bar of 16 otherwise, at most 256 steps of it. The processor makes the same
// loop from its own parameters, so the loop played never waits for a window.
void EuclideanRhythms::publishLoopLength()
{
    refreshLoopLength();

    const int masterLoopId = combo ("masterLoopCombo").getSelectedId();
    if (masterLoopId >= 2)
        state.EuclideanViewer = masterLoopId - 1;
    else if (anyEuclideanSequencerActive())
        state.EuclideanViewer = (int) std::min<std::int64_t> (state.LCM, patterns::maxViewerColumns);
    else
        state.EuclideanViewer = 16;
}

void EuclideanRhythms::paintStepViewerCaptions (juce::Graphics& g)
{
    if (! state.page_3)
        return;

    if (combo ("ViewerCombo").getSelectedId() == viewerOnId)
    {
        g.setFont (10.0f);
        g.setColour (juce::Colour (0xffffffff));
        auto caption = [&g] (const juce::String& text, int y) { g.drawFittedText (text, 25, y, 30, 10, juce::Justification::right, 1); };
        caption ("S I", 314);
        caption ("S II", 334);
        caption ("S III", 354);
        caption ("S IV", 374);
        if (state.User_Pattern_Active)
            caption ("Custom", 394);
        else if (state.Pattern_Match_Active)
            caption ("Match", 394);
        caption ("Pitch", 414);
        caption ("Rhythm", 434);
    }
    label ("ViewerInfoLabel").setVisible (true);
    label ("IncludePitchLabel").setVisible (true);
}

void EuclideanRhythms::paintStepViewer (juce::Graphics& g)
{
    if (! state.page_3)
        return;

    const int columns = std::clamp (state.EuclideanViewer, 1, patterns::maxViewerColumns);
    if (state.New_Custom_Pattern || ! anyEuclideanSequencerActive())
    {
        std::fill_n (state.PitchSequencer.begin(), columns, 0);
        std::fill_n (state.RhythmSequencer.begin(), columns, 0);
        state.New_Custom_Pattern = false;
    }
    state.Render_Custom_Pitch_Stream = false;

    auto& info = label ("ViewerInfoLabel");
    if (combo ("ViewerCombo").getSelectedId() < viewerOnId)
    {
        viewerFrame = {};
        info.setText ("Viewer Not Active : Calculation Unavailable", juce::dontSendNotification);
        return;
    }

    bool recomputed = false;
    for (int n = 1; n <= 4; ++n)
        if (state.StepViewChanged == 1 && state.euclideanChanged (n))
        {
            changeEuclid (n);
            recomputed = true;
        }
    if (recomputed)
    {
        LowestCommonMultiple();
        state.PitchSequencer.fill (0);
        state.RhythmSequencer.fill (0);
    }

    patterns::StepViewerInputs in;
    in.columns = columns;
    in.playingColumn = state.ER_Counter;
    for (int n = 1; n <= 4; ++n)
    {
        auto& row = in.sequencers[(size_t) n - 1];
        row.type = euclideanList ("EuclideanType_", n).getSelectedId();
        row.cells = &state.EuclideanRhythm[(size_t) n];
        row.cellCount = state.EuclideanBeats[(size_t) n] * euclideanList ("EuclideanSpeed_", n).getSelectedId();
    }
    const int masterLoopId = combo ("masterLoopCombo").getSelectedId();
    in.customRowLive = (state.User_Pattern_Active || state.Pattern_Match_Active) && masterLoopId >= 2;
    // The processor gets the drawn steps inside a fixed loop only, and plays them only while the
    // pattern is switched on.
    in.customPlays = state.User_Pattern_Active && masterLoopId >= 2;
    in.customMuted = state.Custom_Sequence_Muted;
    // Muting sets the four types to "Not Active"; a type chosen since (by the user, the host or a
    // preset) plays while the mute button still reads muted, so the types decide.
    in.sequencersMuted = state.Euclidean_Sequencers_Muted && ! anyEuclideanSequencerActive();
    in.customOriginal = &state.PatternToMatch_Original;
    in.customRemainder = &state.PatternToMatch_Remainder;
    for (int v = 1; v <= 8; ++v)
        in.velocityMuted[(size_t) v] = pitchSteps.checkVelocityMute (v);
    in.velocitySteps = wholeSettingOf (slider ("midiControl1Slider"));

    viewerFrame = patterns::computeStepViewer (in, getWidth(), state.PitchSequencer, state.RhythmSequencer);
    state.Render_Custom_Pitch_Stream = viewerFrame.renderCustomPitchStream;

    const int pitch = viewerFrame.columnPitch;
    for (int band = 0; band < patterns::viewerBands; ++band)
        for (int k = 0; k < viewerFrame.columns; ++k)
        {
            g.setColour (juce::Colour (viewerFrame.cell (band, k)));
            g.fillRect (viewerLeft + k * pitch, bandPlaces[(size_t) band].y, pitch - 1, bandPlaces[(size_t) band].height);
        }

    // The subsets page's vectors follow sequencer 1 while its rows are shown (the map is rebuilt
    // only when that changes anything).
    if (! state.Load_Base_Vectors_Active && listeners.onSequencer1Drawn != nullptr)
        listeners.onSequencer1Drawn();

    if (state.StepViewChanged == 1)
        state.StepViewChanged = 0;

    if (button ("AnimationButton").getToggleState() || button ("MSlider_1Button").getToggleState())
    {
        info.setText ("Calculation Unavailable Whilst Morphing", juce::dontSendNotification);
        return;
    }
    patterns::LoopLengthFigures figures;
    figures.lcm = state.LCM;
    figures.beatCount1 = state.BeatCount1;
    figures.remainder1 = state.Remainder1;
    figures.beatCount3 = state.BeatCount3;
    figures.remainder3 = state.Remainder3;
    info.setText (patterns::compositeRhythmText (figures, masterLoopId, state.MetreDivision), juce::dontSendNotification);
}
