#include "PagesTestSupport.h"
#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/patternmatch/PatternMatchPage.h"

#include <functional>

using namespace pagestest;
using tarvelin::editor::numberedName;
namespace colour = tarvelin::patterns::viewerColour;
using tarvelin::patterns::ViewerBand;

namespace
{
std::string name (const char* stem, int n, const char* kind) { return numberedName (stem, n, kind); }

juce::ComboBox& list (TarvelinProcessorEditor& e, const char* stem, int n) { return e.combo (name (stem, n, "Combo")); }

std::string param (const char* stem, int n) { return numberedName (stem, n, ""); }

std::unique_ptr<TarvelinProcessorEditor> openOnEuclideanPage (TarvelinProcessor& p)
{
    editortest::keepSettingsAsPatchA (p);
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    editortest::showPageByTab (*editor, 3);
    return editor;
}

// A fixed master loop keeps the viewer on; the engine's own loop then does not depend on it.
void withViewerOn (TarvelinProcessorEditor& e, int masterLoopId = 17)
{
    userSelects (e.combo ("masterLoopCombo"), masterLoopId);
    editortest::deliverPendingMessages();
    userSelects (e.combo ("ViewerCombo"), 2);
}

void setSequencer (TarvelinProcessorEditor& e, int n, int type, int length, int pulses, int speed = 1)
{
    userSelects (list (e, "EuclideanType_", n), type);
    userSelects (list (e, "EuclideanBeats_", n), length);
    userSelects (list (e, "EuclideanSteps_", n), pulses);
    userSelects (list (e, "EuclideanSpeed_", n), speed);
}

std::vector<int> litColumns (const tarvelin::patterns::StepViewerFrame& f, int band)
{
    std::vector<int> columns;
    for (int k = 0; k < f.columns; ++k)
        if (f.cell (band, k) != colour::empty && f.cell (band, k) != colour::playingEmpty)
            columns.push_back (k);
    return columns;
}


std::vector<int> setEntries (const std::array<int, 512>& stream, int columns)
{
    std::vector<int> entries;
    for (int k = 0; k < columns; ++k)
        if (stream[(size_t) k] != 0)
            entries.push_back (k);
    return entries;
}
} // namespace

// Every control of the page where the layout puts it, with its caption or items and the state a
// window with the default settings opens with.
TEST (EuclideanPage, ControlsSitWhereTheLayoutPutsThem)
{
    TarvelinProcessor processor;
    setParameter (processor, "masterLoop", 17.0f);   // "Off" would switch the viewer off
    auto editor = editortest::openEditor (processor);

    struct Place { const char* stem; const char* kind; int dx, y, w, h; const char* caption; };
    const Place column[] = {
        { "EuclideanType_", "Label", 0, 60, 150, 20, nullptr },
        { "EuclideanType_", "Combo", 0, 90, 150, 20, nullptr },
        { "EuclideanBeats_", "Label", 0, 115, 150, 20, "Length in Steps" },
        { "EuclideanBeats_", "Combo", 0, 135, 150, 20, nullptr },
        { "EuclideanSteps_", "Label", 0, 160, 150, 20, "Triggers / Pulses" },
        { "EuclideanSteps_", "Combo", 0, 180, 150, 20, nullptr },
        { "EuclideanOffset_", "Label", 0, 205, 150, 20, "Offset" },
        { "EuclideanOffset_", "Combo", 0, 225, 120, 20, nullptr },
        { "EuclideanReversed_", "Label", 127, 205, 30, 20, "Rev" },
        { "EuclideanReversed_", "Button", 130, 225, 21, 21, nullptr },
        { "EuclideanSpeed_", "Label", 0, 250, 150, 20, "Step Speed" },
        { "EuclideanSpeed_", "Combo", 0, 270, 120, 20, nullptr },
        { "EuclideanInverted_", "Label", 127, 250, 30, 20, "Inv" },
        { "EuclideanInverted_", "Button", 130, 270, 21, 21, nullptr },
    };
    const char* sequencerNames[] = { "Sequencer I", "Sequencer II", "Sequencer III", "Sequencer IV" };
    for (int n = 1; n <= 4; ++n)
    {
        const int x0 = 61 + 200 * (n - 1);
        for (const auto& p : column)
        {
            const auto control = name (p.stem, n, p.kind);
            auto* c = editor->findControl (control);
            EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (x0 + p.dx, p.y, p.w, p.h)) << control;
            if (p.caption != nullptr)
            {
                EXPECT_EQ (text (editor->label (control)), p.caption) << control;
            }
        }
        EXPECT_EQ (text (editor->label (name ("EuclideanType_", n, "Label"))), sequencerNames[n - 1]);
    }

    struct Fixed { const char* control; int x, y, w, h; };
    for (auto f : { Fixed { "ViewerInfoLabel", 57, 30, 500, 20 }, Fixed { "ViewerInfo2Label", 57, 70, 500, 20 },
                    Fixed { "IncludePitch_LCMButton", 633, 28, 21, 25 }, Fixed { "IncludePitchLabel", 661, 30, 125, 20 },
                    Fixed { "ViewerLabel", 32, 460, 70, 20 }, Fixed { "ViewerCombo", 32, 480, 70, 18 } })
        EXPECT_EQ (editor->findControl (f.control)->getBounds(), juce::Rectangle<int> (f.x, f.y, f.w, f.h)) << f.control;
    EXPECT_EQ (text (editor->label ("IncludePitchLabel")), "Include Pitch");
    EXPECT_EQ (text (editor->label ("ViewerLabel")), "Viewer");

    // Items: first and last of each list, and how many.
    struct Items { const char* stem; int count; int firstId; const char* firstText; int lastId; const char* lastText; int selected1, selected2; };
    for (auto i : { Items { "EuclideanType_", 4, 1, "Not Active", 4, "Pitch and Rhythm", 4, 1 },
                    Items { "EuclideanBeats_", 33, 2, "2", 34, "34", 16, 16 },
                    Items { "EuclideanSteps_", 34, 1, "1", 34, "34", 4, 4 },
                    Items { "EuclideanOffset_", 34, 1, "No Offset", 34, "33", 1, 1 },
                    Items { "EuclideanSpeed_", 16, 1, "Trigger X 1", 16, "Trigger X 16", 1, 1 } })
        for (int n = 1; n <= 4; ++n)
        {
            auto& l = list (*editor, i.stem, n);
            EXPECT_EQ (l.getNumItems(), i.count) << i.stem;
            EXPECT_EQ (l.getItemText (0), i.firstText) << i.stem;
            EXPECT_EQ (l.getItemId (0), i.firstId) << i.stem;
            EXPECT_EQ (l.getItemText (i.count - 1), i.lastText) << i.stem;
            EXPECT_EQ (l.getItemId (i.count - 1), i.lastId) << i.stem;
            EXPECT_EQ (l.getSelectedId(), n == 1 ? i.selected1 : i.selected2) << i.stem << n;
        }
    EXPECT_EQ (list (*editor, "EuclideanOffset_", 1).getItemText (1), "1");
    EXPECT_FALSE (editor->button ("IncludePitch_LCMButton").getToggleState());
    auto& viewer = editor->combo ("ViewerCombo");
    ASSERT_EQ (viewer.getNumItems(), 2);
    EXPECT_EQ (viewer.getItemText (0), "OFF");
    EXPECT_EQ (viewer.getItemText (1), "Auto");
    EXPECT_EQ (viewer.getSelectedId(), 2);

    // With Master Loop "Off" there is no fixed length to show: the window opens with the viewer off.
    TarvelinProcessor loopOff;
    EXPECT_EQ (editortest::openEditor (loopOff)->combo ("ViewerCombo").getSelectedId(), 1);
}

// Length 8 under 12 pulses leaves 7; 16 pulses in 16 steps become 15; offset "20" in 16 steps
// becomes "15". The corrected list carries its parameter.
TEST (EuclideanPage, PulsesStayBelowTheLengthAndTheOffsetWithinIt)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);

    struct Case { const char* what; int length, pulses; const char* changed; int chosen; int pulsesAfter, offsetAfter; };
    const Case cases[] = {
        { "length under the pulses", 16, 12, "EuclideanBeats_", 8, 7, 1 },
        { "pulses up to the length", 16, 4, "EuclideanSteps_", 16, 15, 1 },
        { "offset beyond the length", 16, 5, "EuclideanOffset_", 21, 5, 16 },
        { "an offset within the length stays", 16, 5, "EuclideanOffset_", 16, 5, 16 },
    };
    for (int n = 1; n <= 4; ++n)
        for (const auto& c : cases)
        {
            userSelects (list (*editor, "EuclideanBeats_", n), 34);
            userSelects (list (*editor, "EuclideanOffset_", n), 1);
            userSelects (list (*editor, "EuclideanSteps_", n), c.pulses);
            userSelects (list (*editor, "EuclideanBeats_", n), c.length);
            userSelects (list (*editor, c.changed, n), c.chosen);
            EXPECT_EQ (list (*editor, "EuclideanSteps_", n).getSelectedId(), c.pulsesAfter) << c.what << ", sequencer " << n;
            EXPECT_EQ (list (*editor, "EuclideanOffset_", n).getSelectedId(), c.offsetAfter) << c.what << ", sequencer " << n;
            EXPECT_EQ (parameter (processor, param ("EuclideanSteps_", n).c_str()), (float) c.pulsesAfter) << c.what;
            EXPECT_EQ (parameter (processor, param ("EuclideanOffset_", n).c_str()), (float) c.offsetAfter) << c.what;
        }
}

// The host may hold pulses at or above the length and an offset beyond it; a window that opens
// shows them as they are and changes nothing.
TEST (EuclideanPage, OpeningKeepsSettingsTheHostLeftOutOfOrder)
{
    TarvelinProcessor processor;
    for (int n = 1; n <= 4; ++n)
    {
        setParameter (processor, param ("EuclideanBeats_", n).c_str(), 8.0f);
        setParameter (processor, param ("EuclideanSteps_", n).c_str(), 12.0f);
        setParameter (processor, param ("EuclideanOffset_", n).c_str(), 30.0f);
    }
    const auto before = editortest::allParameterValues (processor);
    for (int opening = 0; opening < 2; ++opening)
    {
        auto editor = openOnEuclideanPage (processor);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        EXPECT_EQ (list (*editor, "EuclideanSteps_", 2).getSelectedId(), 12);
        editor.reset();
        EXPECT_EQ (editortest::allParameterValues (processor), before) << "opening " << opening;
    }
}

// The loop length follows every setting it is made of: the sequencers, the metre, the master
// loop and, with "Include Pitch", the pitch sequence, also while the viewer is off.
TEST (LoopLength, FollowsEverySettingItIsMadeOf)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    auto& s = processor.getEditorState();
    userSelects (editor->combo ("masterLoopCombo"), 1);
    editortest::deliverPendingMessages();
    ASSERT_EQ (editor->combo ("ViewerCombo").getSelectedId(), 1);

    struct Figures { std::int64_t lcm, beatCount1, remainder1, beatCount3, remainder3; };
    struct Step { const char* what; std::function<void()> change; Figures expected; };
    auto& e = *editor;
    const Step steps[] = {
        { "sequencer 1 of 16, sequencer 2 rhythm of 12", [&] { setSequencer (e, 1, 4, 16, 4); setSequencer (e, 2, 3, 12, 5); }, { 48, 3, 0, 48, 0 } },
        { "sequencer 2 moves pitch only", [&] { userSelects (list (e, "EuclideanType_", 2), 2); }, { 16, 1, 0, 16, 0 } },
        { "back to rhythm, sequencer 1 at speed 2", [&] { userSelects (list (e, "EuclideanType_", 2), 3); userSelects (list (e, "EuclideanSpeed_", 1), 2); }, { 96, 6, 0, 96, 0 } },
        { "all four not active", [&] { for (int n = 1; n <= 4; ++n) userSelects (list (e, "EuclideanType_", n), 1); }, { 1, 0, 0, 1, 0 } },
        { "a loop of 20 in a metre of 12", [&] { setSequencer (e, 1, 4, 20, 3); userSelects (e.combo ("MetreCombo"), 12); }, { 20, 1, 2, 1, 8 } },
        { "master loop of 32", [&] { userSelects (e.combo ("masterLoopCombo"), 33); }, { 20, 1, 2, 0, 20 } },
        { "pitch included: 8 steps, path ->, one pulse in 4",
          [&] { userSelects (e.combo ("MetreCombo"), 16); userSelects (e.combo ("masterLoopCombo"), 1);
                userSets (e.slider ("midiControl2Slider"), 8.0); userSets (e.slider ("midiControl4Slider"), 1.0);
                userSelects (e.combo ("stepSizeCombo"), 1); setSequencer (e, 1, 4, 4, 1);
                userSets (e.button ("IncludePitch_LCMButton"), true); }, { 32, 2, 0, 32, 0 } },
        { "path < >", [&] { userSets (e.slider ("midiControl4Slider"), 3.0); }, { 56, 3, 2, 56, 0 } },
        { "path -> with step 3 killed", [&] { userSets (e.slider ("midiControl4Slider"), 1.0); userSets (e.controls.killFlag (3), true); }, { 28, 1, 3, 28, 0 } },
    };
    for (const auto& step : steps)
    {
        step.change();
        editortest::paint (*editor);
        EXPECT_EQ (s.LCM, step.expected.lcm) << step.what;
        EXPECT_EQ (s.BeatCount1, step.expected.beatCount1) << step.what;
        EXPECT_EQ (s.Remainder1, step.expected.remainder1) << step.what;
        EXPECT_EQ (s.BeatCount3, step.expected.beatCount3) << step.what;
        EXPECT_EQ (s.Remainder3, step.expected.remainder3) << step.what;
    }

    // Each recomputation refits the A/B sequence's indicator: one 31-pixel segment per target
    // after the first, a range of segments x base x multiplier ("LCM/2" halves the loop length).
    auto& indicator = editor->slider ("AutoMorph_AB_IndicatorSlider");
    userSelects (e.combo ("AutoMorph_AB_MultiplyCombo"), 3);
    userSelects (e.combo ("AutoMorph_AB_TimerCombo"), 98);
    editor->slider ("AutoMorph_AB_LengthSlider").setValue (2.0, juce::dontSendNotification);
    userSelects (list (e, "EuclideanBeats_", 1), 5); // pitch cycle of 7 live steps in 5 cells: 35
    editortest::paint (*editor);
    ASSERT_EQ (s.LCM, 35);
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (343, 308, 31, 10));
    EXPECT_EQ (indicator.getMaximum(), 17.0 * 3.0);
    editor->slider ("AutoMorph_AB_LengthSlider").setValue (3.0, juce::dontSendNotification);
    userSelects (e.combo ("AutoMorph_AB_TimerCombo"), 16);
    editortest::paint (*editor);
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (343, 308, 62, 10));
    EXPECT_EQ (indicator.getMaximum(), 2.0 * 16.0 * 3.0);
}

// With Master Loop "Off" the engine loops at the loop length the window shows, and a changed
// Euclidean setting changes that loop at once, although "Off" switches the viewer off.
TEST (LoopLength, EngineLoopsAtTheNewLengthWithMasterLoopOff)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    userSelects (editor->combo ("masterLoopCombo"), 1);
    editortest::deliverPendingMessages();
    ASSERT_EQ (editor->combo ("ViewerCombo").getSelectedId(), 1);
    Player player (processor);

    // The longest clock the engine reached after its first wrap.
    auto playedLoop = [&] {
        constexpr int blocksPerStep = 12;   // a 16th at 120 bpm, 500-sample blocks
        int longest = 0;
        bool wrapped = false;
        float previous = processor.clockMasterValue.load();
        for (int b = 0; b < blocksPerStep * 40; ++b)
        {
            player.play (1);
            const float clock = processor.clockMasterValue.load();
            wrapped = wrapped || clock < previous;
            if (wrapped)
                longest = std::max (longest, (int) clock);
            previous = clock;
        }
        return longest;
    };

    struct Case { const char* what; int type, length, speed; float handed; int loop; };
    for (auto c : { Case { "rhythm of 12", 3, 12, 1, 12.0f, 12 }, Case { "length 10", 3, 10, 1, 10.0f, 10 },
                    Case { "speed 2", 3, 10, 2, 20.0f, 20 } })
    {
        setSequencer (*editor, 1, c.type, c.length, 3, c.speed);
        editortest::paint (*editor);
        EXPECT_EQ (playedLoop(), c.loop) << c.what;
        EXPECT_EQ (processor.lcmValue.load(), c.handed) << c.what;
        EXPECT_EQ (processor.getEditorState().LCM, c.loop) << c.what;
    }

    // No sequencer active: a bar of 16.
    userSelects (list (*editor, "EuclideanType_", 1), 1);
    editortest::paint (*editor);
    EXPECT_EQ (playedLoop(), 16);
    EXPECT_EQ (processor.lcmValue.load(), 16.0f);
}

// With the window open too, a locate while stopped shows where that place stands in the loop
// the page shows, before the engine has played a step of it.
TEST (LoopLength, StoppedLocateShowsTheClockInTheLoopThePageShows)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    userSelects (editor->combo ("masterLoopCombo"), 1);
    editortest::deliverPendingMessages();
    setSequencer (*editor, 2, 3, 15, 4, 3);   // 45 cells beside sequencer 1's 16
    editortest::paint (*editor);
    ASSERT_EQ (processor.getEditorState().LCM, 720);

    Player player (processor);
    player.playHead.playing = false;
    player.playHead.ppq = 2000.0 / 4.0;
    player.play (1);
    EXPECT_EQ (processor.clockMasterValue.load(), 560.0f);
}

// The grid drawn from the settings: each sequencer's row, the composite streams, the engine's
// playing column as the timer copied it, and the line under the tabs.
TEST (StepViewer, PaintDrawsTheRowsOfTheSettingsAndThePlayingColumn)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    auto& s = processor.getEditorState();
    withViewerOn (*editor);
    setSequencer (*editor, 1, 4, 16, 4);
    setSequencer (*editor, 2, 3, 12, 5);
    setSequencer (*editor, 3, 2, 6, 2, 2);

    processor.clockMasterValue.store (5.0f);
    editor->tick();   // the timer copies the clock
    ASSERT_EQ (s.ER_Counter, 4);
    editortest::paint (*editor);

    const auto& f = editor->euclidean().stepViewerFrame();
    ASSERT_EQ (f.columns, 16);
    EXPECT_EQ (f.columnPitch, 47);
    EXPECT_EQ (litColumns (f, ViewerBand::sequencerBand1), (std::vector<int> { 0, 4, 8, 12 }));
    EXPECT_EQ (litColumns (f, ViewerBand::sequencerBand2), (std::vector<int> { 0, 3, 5, 8, 10, 12, 15 }));
    EXPECT_EQ (litColumns (f, ViewerBand::sequencerBand3), (std::vector<int> { 0, 6, 12 }));
    EXPECT_TRUE (litColumns (f, ViewerBand::sequencerBand4).empty());
    EXPECT_EQ (setEntries (s.PitchSequencer, 16), (std::vector<int> { 0, 4, 6, 8, 12 }));
    EXPECT_EQ (setEntries (s.RhythmSequencer, 16), (std::vector<int> { 0, 3, 4, 5, 8, 10, 12, 15 }));
    EXPECT_EQ (f.cell (ViewerBand::rulerBand, 4), colour::playing);
    EXPECT_EQ (f.cell (ViewerBand::sequencerBand1, 4), colour::playing);
    EXPECT_EQ (f.cell (ViewerBand::sequencerBand2, 3), colour::rhythmOnly);
    EXPECT_EQ (text (editor->label ("ViewerInfoLabel")), " Composite Rhythm repeat: 3.0 BEATS | 48 x 16ths | 3 LOOPS");

    // A sequencer switched off leaves the streams at the next paint.
    userSelects (list (*editor, "EuclideanType_", 3), 1);
    editortest::paint (*editor);
    EXPECT_EQ (setEntries (s.PitchSequencer, 16), (std::vector<int> { 0, 4, 8, 12 }));

    userSets (editor->button ("AnimationButton"), true);
    editortest::paint (*editor);
    EXPECT_EQ (text (editor->label ("ViewerInfoLabel")), "Calculation Unavailable Whilst Morphing");
    EXPECT_EQ (litColumns (editor->euclidean().stepViewerFrame(), ViewerBand::sequencerBand1).size(), 4u);
    userSets (editor->button ("AnimationButton"), false);

    userSelects (editor->combo ("ViewerCombo"), 1);
    editortest::paint (*editor);
    EXPECT_EQ (editor->euclidean().stepViewerFrame().columns, 0);
    EXPECT_EQ (text (editor->label ("ViewerInfoLabel")), "Viewer Not Active : Calculation Unavailable");
}

// Muting the sequencers sets their types to "Not Active"; a type chosen while the mute stays on
// plays, so the rhythm row lights its onsets.
TEST (StepViewer, ASequencerSwitchedOnWhileMutedShowsTheRhythmItPlays)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    withViewerOn (*editor);
    setSequencer (*editor, 1, 4, 16, 4);
    editor->euclidean().muteEuclidean();
    ASSERT_TRUE (processor.getEditorState().Euclidean_Sequencers_Muted);
    userSelects (list (*editor, "EuclideanType_", 2), 3);
    editortest::paint (*editor);
    editor->tick();
    editortest::paint (*editor);

    const auto& f = editor->euclidean().stepViewerFrame();
    ASSERT_EQ (parameter (processor, param ("EuclideanType_", 2).c_str()), 3.0f);
    const auto row = litColumns (f, ViewerBand::sequencerBand2);
    ASSERT_FALSE (row.empty());
    EXPECT_EQ (litColumns (f, ViewerBand::rhythmBand), row);
    EXPECT_EQ (stepsPlayedFromStart (processor, 16), row);
}

// With Master Loop "Off" and a loop of 300 the grid has 256 columns; the drawn pattern has 96
// steps, so the rhythm row shows nothing drawn past them.
TEST (StepViewer, ALongLoopReadsTheDrawnPatternOnlyAsFarAsItGoes)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    auto& s = processor.getEditorState();
    userSelects (editor->combo ("masterLoopCombo"), 1);
    editortest::deliverPendingMessages();
    userSelects (editor->combo ("ViewerCombo"), 2);
    setSequencer (*editor, 1, 2, 25, 1, 12);   // pitch only: 300 cells, counts nowhere
    setSequencer (*editor, 2, 3, 25, 1, 12);   // a rhythm of 300 steps
    s.PatternToMatch_Original.fill (1);
    s.PatternToMatch_Remainder.fill (0);
    s.User_Pattern_Active = true;
    editortest::paint (*editor);

    const auto& f = editor->euclidean().stepViewerFrame();
    EXPECT_EQ (s.LCM, 300);
    ASSERT_EQ (f.columns, 256);
    EXPECT_EQ (f.columnPitch, 3);
    // Without a fixed loop the drawn pattern does not play: the rhythm row shows sequencer 2's
    // one trigger and nothing drawn, in the first 96 columns or past them.
    EXPECT_EQ (litColumns (f, ViewerBand::rhythmBand), (std::vector<int> { 0 }));
    EXPECT_TRUE (litColumns (f, ViewerBand::customBand).empty());   // no fixed loop: the row is not live

    // The processor makes the same loop from its parameters at its next block.
    noteOnSamplesFromStart (processor, 1);
    EXPECT_EQ (processor.lcmValue.load(), 300.0f);
}

// The rhythm row lights what the engine plays over the loop: a drawn pattern only while it is
// switched on with a fixed master loop (a fresh instance has it off; "Off" gives it no loop).
TEST (StepViewer, RhythmRowLightsTheDrawnStepsOnlyWhileTheEnginePlaysThem)
{
    TarvelinProcessor processor;
    setParameter (processor, "midiControl8", 0.0f);   // no humanise: notes on their steps
    auto editor = openOnEuclideanPage (processor);
    auto& s = processor.getEditorState();
    withViewerOn (*editor);
    setSequencer (*editor, 1, 3, 16, 2);   // rhythm only: steps 0 and 8
    for (int n = 2; n <= 4; ++n)
        userSelects (list (*editor, "EuclideanType_", n), 1);
    for (const int step : { 3, 8, 13 })
        s.PatternToMatch_Original[(size_t) step] = 1;
    editor->patternMatchPage().Convert_FROM_Binary();   // as a click on the pad hands it over

    auto shownAndPlayed = [&] (const char* what, const std::vector<int>& expected) {
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        editortest::paint (*editor);
        const auto shown = litColumns (editor->euclidean().stepViewerFrame(), ViewerBand::rhythmBand);
        const int columns = editor->euclidean().stepViewerFrame().columns;
        std::vector<int> played;
        for (const int step : stepsPlayedFromStart (processor, columns))
            played.push_back (step);
        EXPECT_EQ (shown, expected) << what;
        EXPECT_EQ (played, expected) << what;
    };

    shownAndPlayed ("fresh instance, pattern switched off", { 0, 8 });

    auto& custom = editor->button ("Custom_PatternButton");
    custom.triggerClick();   // mute
    editortest::deliverPendingMessages();
    custom.triggerClick();   // unmute: the drawn pattern plays
    shownAndPlayed ("pattern switched on", { 0, 3, 8, 13 });

    userSelects (editor->combo ("masterLoopCombo"), 1);   // "Off": the engine's loop is the 16 of sequencer 1
    editortest::deliverPendingMessages();
    userSelects (editor->combo ("ViewerCombo"), 2);
    shownAndPlayed ("Master Loop Off", { 0, 8 });
}

// The settings page's starting modes leave morphing and the "sequence morph" tab as they are;
// turning "Morph Mode" off stops the animation with its parameter, so the engine stops too.
TEST (ViewerReconciliation, MorphModeOffStopsTheAnimationWithItsParameter)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    auto& s = processor.getEditorState();
    for (int n = 1; n <= 4; ++n)
        userSelects (list (*editor, "EuclideanType_", n), n);
    editortest::paint (*editor);

    EXPECT_TRUE (editor->pageButton (0).isVisible());
    EXPECT_TRUE (editor->button ("MorphModeButton").getToggleState());
    EXPECT_TRUE (editor->button ("ExpertModeButton").getToggleState());
    EXPECT_TRUE (s.InternalSequencer);
    EXPECT_FALSE (s.ExternalSequencer);
    const juce::uint32 captions[] = { 0xff999999, 0xffff9933, 0xff00b7cb, 0xff8bac0f };
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (ink (editor->label (name ("EuclideanType_", n, "Label"))), captions[n - 1]) << n;

    userSets (editor->button ("AnimationButton"), true);
    ASSERT_EQ (parameter (processor, "Animation"), 1.0f);
    userSets (editor->button ("MorphModeButton"), false);
    editortest::paint (*editor);
    EXPECT_FALSE (editor->button ("ExpertModeButton").getToggleState());
    EXPECT_FALSE (editor->button ("AnimationButton").getToggleState());
    EXPECT_EQ (parameter (processor, "Animation"), 0.0f);
    EXPECT_FALSE (editor->pageButton (0).isVisible());   // page 3 is shown

    // "Morph Mode" back on with "Internal" shows the tab again; "FX Only" turns it off once more.
    userSets (editor->button ("MorphModeButton"), true);
    editortest::paint (*editor);
    EXPECT_TRUE (editor->pageButton (0).isVisible());
    userSets (editor->button ("midiControl11Button"), true);
    editortest::paint (*editor);
    EXPECT_FALSE (editor->button ("MorphModeButton").getToggleState());
    EXPECT_EQ (s.StepViewChanged, 0);
}

TEST (EuclideanPage, MutingTwiceRestoresTheFourTypesExactly)
{
    TarvelinProcessor processor;
    auto editor = openOnEuclideanPage (processor);
    const int types[] = { 3, 1, 4, 2 };
    for (int n = 1; n <= 4; ++n)
        userSelects (list (*editor, "EuclideanType_", n), types[n - 1]);

    editor->euclidean().muteEuclidean();
    EXPECT_TRUE (processor.getEditorState().Euclidean_Sequencers_Muted);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (parameter (processor, param ("EuclideanType_", n).c_str()), 1.0f) << n;

    editor->euclidean().muteEuclidean();
    EXPECT_FALSE (processor.getEditorState().Euclidean_Sequencers_Muted);
    for (int n = 1; n <= 4; ++n)
    {
        EXPECT_EQ (list (*editor, "EuclideanType_", n).getSelectedId(), types[n - 1]) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanType_", n).c_str()), (float) types[n - 1]) << n;
    }
}
