#include "PagesTestSupport.h"
#include "editor/steps/StepPage.h"

using namespace pagestest;
using tarvelin::editor::numberedName;

namespace
{
std::vector<double> pitches (TarvelinProcessorEditor& editor)
{
    std::vector<double> p { 0.0 };
    for (int n = 1; n <= 21; ++n)
        p.push_back (editor.controls.midiPitchSlider (n).getValue());
    return p;
}

std::vector<int> visibleWindowSliders (TarvelinProcessorEditor& editor, int octaves)
{
    std::vector<int> steps;
    for (int n = 1; n <= 21; ++n)
        if (editor.controls.windowPitchSlider (octaves, n).isVisible())
            steps.push_back (n);
    return steps;
}

// A gesture that begins on the window's background: press at the first point, drag through the
// others, release at the last; then the queued notifications and a paint.
void stroke (TarvelinProcessorEditor& editor, const std::vector<juce::Point<int>>& path)
{
    editor.mouseDown (pointerAt (editor, path.front().x, path.front().y, false));
    for (size_t i = 1; i < path.size(); ++i)
        editor.mouseDrag (pointerAt (editor, path[i].x, path[i].y, true));
    editor.mouseUp (pointerAt (editor, path.back().x, path.back().y, true));
    editortest::deliverPendingMessages();
    editortest::paint (editor);
}

int columnMiddle (int step) { return 85 + 35 * (step - 1); }

// The whole note drawn at height y: 200 pixels for the pitch range, top highest.
int drawnNote (int y) { return (int) (float) ((311 - y) * 0.635); }

std::vector<float> pitchParameters (TarvelinProcessor& processor)
{
    std::vector<float> p { 0.0f };
    for (int n = 1; n <= 21; ++n)
        p.push_back (parameter (processor, numberedName ("midiPitch", n, "").c_str()));
    return p;
}
} // namespace

// A drag on a step whose /P/ flag is on moves every flagged step with it, in the full-range view
// and in a window view; a drag on an unflagged step, or a change that is not a drag, moves only
// that step.
TEST (ParallelCopy, ADragOnAFlaggedStepMovesEveryFlaggedStep)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    for (int n : { 2, 5, 9 })
        userSets (editor->controls.parallelFlag (n), true);

    const auto before = pitches (*editor);
    drag (editor->controls.midiPitchSlider (5), 100.0f, 40.0f);
    auto after = pitches (*editor);
    ASSERT_NE (after[5], before[5]);
    for (int n = 1; n <= 21; ++n)
    {
        const double expected = (n == 2 || n == 5 || n == 9) ? after[5] : before[(size_t) n];
        EXPECT_EQ (after[(size_t) n], expected) << "step " << n;
        EXPECT_EQ (parameter (processor, numberedName ("midiPitch", n, "").c_str()), (float) expected) << "step " << n;
    }

    // Step 4 has no flag: only it moves.
    drag (editor->controls.midiPitchSlider (4), 150.0f, 20.0f);
    auto afterUnflagged = pitches (*editor);
    EXPECT_NE (afterUnflagged[4], after[4]);
    for (int n = 1; n <= 21; ++n)
    {
        if (n != 4)
        {
            EXPECT_EQ (afterUnflagged[(size_t) n], after[(size_t) n]) << "step " << n;
        }
    }

    // The host, a recall or a morph moving step 5 is not a drag: the flagged steps stay.
    setParameter (processor, "midiPitch5", 30.0f);
    editortest::deliverPendingMessages();
    EXPECT_EQ (editor->controls.midiPitchSlider (5).getValue(), 30.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (2).getValue(), after[2]);
    EXPECT_EQ (editor->controls.midiPitchSlider (9).getValue(), after[9]);

    // One-octave view at "5" (60..72): step 5 is dragged inside the window; step 9, flagged but
    // outside the window and so without a slider there, follows only as far as its own hidden
    // window slider reaches (never shown: 0..12).
    editor->stepPage().setPitchStep (5, 64);
    editor->stepPage().setPitchStep (2, 70);
    editor->stepPage().setPitchStep (9, 20);
    userSets (editor->button ("Octave_1Button"), true);
    ASSERT_TRUE (editor->controls.windowPitchSlider (1, 5).isVisible());
    ASSERT_FALSE (editor->controls.windowPitchSlider (1, 9).isVisible());
    drag (editor->controls.windowPitchSlider (1, 5), 180.0f, 100.0f);
    const double dragged = editor->controls.midiPitchSlider (5).getValue();
    EXPECT_NE (dragged, 64.0);
    EXPECT_GE (dragged, 60.0);
    EXPECT_LE (dragged, 72.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (2).getValue(), dragged);
    EXPECT_EQ (editor->controls.midiPitchSlider (9).getValue(), 12.0);
    EXPECT_EQ (editor->controls.windowPitchSlider (1, 2).getValue(), dragged);
    EXPECT_EQ (parameter (processor, "midiPitch9"), 12.0f);
}

// A drag in a window view reaches each flagged step through that step's own window slider, so
// the copy is held inside the slider's range: the current window for a step shown in it, the
// last window it was shown in for a hidden one, the starting range for one never shown. The
// step's pitch and its parameter then hold the held value.
TEST (ParallelCopy, AWindowDragHoldsEachFlaggedStepInsideItsWindowSlider)
{
    for (int octaves : { 1, 2 })
    {
        TarvelinProcessor processor;
        auto editor = openOnStepPage (processor);
        const auto view = octaves == 1 ? "Octave_1Button" : "Octave_2Button";
        for (int n = 1; n <= 21; ++n)
            editor->stepPage().setPitchStep (n, 100); // out of every window used here
        editor->stepPage().setPitchStep (5, 64);  // dragged
        editor->stepPage().setPitchStep (2, 70);  // shown in the window
        editor->stepPage().setPitchStep (9, 50);  // shown at "4", hidden at "5"
        editor->stepPage().setPitchStep (12, 20); // never shown
        for (int n : { 2, 5, 9, 12 })
            userSets (editor->controls.parallelFlag (n), true);

        userSets (editor->button (view), true);
        userSelects (editor->combo ("rangeValueCombo"), 5);
        ASSERT_TRUE (editor->controls.windowPitchSlider (octaves, 9).isVisible());
        userSelects (editor->combo ("rangeValueCombo"), 6);
        ASSERT_EQ (visibleWindowSliders (*editor, octaves), (std::vector<int> { 2, 5 })) << octaves;

        struct Target { int step; double low, high; };
        const double top = 60.0 + 12.0 * octaves;
        const Target targets[] = { { 2, 60.0, top }, { 9, 48.0, 48.0 + 12.0 * octaves }, { 12, 0.0, 12.0 * octaves } };
        for (const auto& t : targets)
        {
            EXPECT_EQ (editor->controls.windowPitchSlider (octaves, t.step).getMinimum(), t.low) << octaves << " step " << t.step;
            EXPECT_EQ (editor->controls.windowPitchSlider (octaves, t.step).getMaximum(), t.high) << octaves << " step " << t.step;
        }

        drag (editor->controls.windowPitchSlider (octaves, 5), 180.0f, 15.0f);
        const double dragged = editor->controls.midiPitchSlider (5).getValue();
        ASSERT_GT (dragged, 48.0 + 12.0 * octaves) << octaves; // above step 9's last window
        ASSERT_LE (dragged, top);

        for (const auto& t : targets)
        {
            const double held = juce::jlimit (t.low, t.high, dragged);
            const auto id = numberedName ("midiPitch", t.step, "");
            EXPECT_EQ (editor->controls.midiPitchSlider (t.step).getValue(), held) << octaves << " step " << t.step;
            EXPECT_EQ (editor->controls.windowPitchSlider (octaves, t.step).getValue(), held) << octaves << " step " << t.step;
            EXPECT_EQ (parameter (processor, id.c_str()), (float) held) << octaves << " step " << t.step;
        }
        EXPECT_EQ (parameter (processor, "midiPitch5"), (float) dragged);
        // Step 9 was held at its last window's top, which lies in the current window: once the
        // drag ends it shows there, as a window opened now shows it.
        EXPECT_TRUE (editor->controls.windowPitchSlider (octaves, 9).isVisible()) << octaves;
    }
}

// In a window view a step's pitch set by code keeps its value, even far outside the window; only
// a drag on the window slider is held inside the window.
TEST (WindowViews, APitchSetByCodeKeepsItsValue)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    userSets (editor->button ("Octave_1Button"), true);
    ASSERT_TRUE (editor->controls.windowPitchSlider (1, 1).isVisible() && editor->controls.windowPitchSlider (1, 3).isVisible());

    struct Case { const char* how; int step; double value; };
    for (auto c : { Case { "the host", 1, 96.0 }, Case { "a recall", 3, 12.0 }, Case { "the host with a fraction", 6, 100.75 } })
    {
        if (std::string (c.how) == "a recall")
            editor->stepPage().setPitchStep (c.step, c.value);
        else
            setParameter (processor, numberedName ("midiPitch", c.step, "").c_str(), (float) c.value);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        const double whole = std::floor (c.value);
        EXPECT_EQ (editor->controls.midiPitchSlider (c.step).getValue(), whole) << c.how;
        EXPECT_EQ (parameter (processor, numberedName ("midiPitch", c.step, "").c_str()), (float) whole) << c.how;
    }

    // The two-octave view gives the same steps their own window; their pitches still stand.
    userSets (editor->button ("Octave_2Button"), true);
    editortest::deliverPendingMessages();
    EXPECT_EQ (editor->controls.midiPitchSlider (1).getValue(), 96.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (3).getValue(), 12.0);
}

// A window slider moves continuously and the step takes the whole part of where it stops: 66.8
// is 66, not the 67 a whole-number slider would round to.
TEST (WindowViews, AWindowSliderGivesTheWholePartOfItsPosition)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    editor->stepPage().setPitchStep (5, 64);
    userSets (editor->button ("Octave_1Button"), true);
    ASSERT_TRUE (editor->controls.windowPitchSlider (1, 5).isVisible());

    editor->controls.windowPitchSlider (1, 5).setValue (66.8, juce::sendNotificationSync);
    editortest::deliverPendingMessages();
    EXPECT_EQ (editor->controls.midiPitchSlider (5).getValue(), 66.0);
    EXPECT_EQ (parameter (processor, "midiPitch5"), 66.0f);
}

// Coming back to the step page in a window view shows only the steps inside the window, as the
// view itself does, not the whole row at the window's edges.
TEST (WindowViews, ReturningToTheStepPageKeepsTheWindowCheck)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    for (int n = 1; n <= 21; ++n)
        editor->stepPage().setPitchStep (n, n % 3 == 0 ? 66 : 90);
    const std::vector<int> inWindow { 3, 6, 9, 12, 15, 18, 21 };

    for (int octaves : { 1, 2 })
    {
        userSets (editor->button (octaves == 1 ? "Octave_1Button" : "Octave_2Button"), true);
        EXPECT_EQ (visibleWindowSliders (*editor, octaves), inWindow);

        editortest::showPageByTab (*editor, 3);
        EXPECT_TRUE (visibleWindowSliders (*editor, octaves).empty());
        editortest::showPageByTab (*editor, 2);
        EXPECT_EQ (visibleWindowSliders (*editor, octaves), inWindow) << octaves << " octave(s)";
        for (int n = 1; n <= 21; ++n)
            EXPECT_FALSE (editor->controls.midiPitchSlider (n).isVisible());
        EXPECT_TRUE (editor->combo ("rangeValueCombo").isVisible());
    }

    userSets (editor->button ("Octave_AllButton"), true);
    editortest::paint (*editor);
    EXPECT_TRUE (visibleWindowSliders (*editor, 1).empty());
    EXPECT_TRUE (visibleWindowSliders (*editor, 2).empty());
    EXPECT_TRUE (editor->controls.midiPitchSlider (7).isVisible());
    EXPECT_FALSE (editor->combo ("rangeValueCombo").isVisible());
}

// Dragging across the step columns in the full-range view draws a pitch curve: each column under
// a drag event takes the pitch at the pointer's height, as a whole note, in its slider, its
// parameter and its window sliders. A column the drag jumps over keeps its pitch, and no /P/ copy
// follows, since no step slider is being dragged.
TEST (PitchCurve, ADragAcrossTheColumnsSetsEachCrossedStep)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    for (int n = 1; n <= 21; ++n)
        editor->stepPage().setPitchStep (n, 30);
    for (int n : { 3, 4 })
        userSets (editor->controls.parallelFlag (n), true);

    std::vector<juce::Point<int>> path { { 100, 300 } }; // between the first two columns
    for (int n = 1; n <= 21; ++n)
        if (n != 4)
            path.push_back ({ columnMiddle (n), 305 - 9 * n });
    stroke (*editor, path);

    for (int n = 1; n <= 21; ++n)
    {
        const int expected = n == 4 ? 30 : drawnNote (305 - 9 * n);
        EXPECT_EQ (editor->controls.midiPitchSlider (n).getValue(), (double) expected) << "step " << n;
        EXPECT_EQ (parameter (processor, numberedName ("midiPitch", n, "").c_str()), (float) expected) << "step " << n;
        EXPECT_EQ (editor->controls.windowPitchSlider (2, n).getValue(), juce::jlimit (0.0, 24.0, (double) expected)) << "step " << n;
    }
    EXPECT_EQ (editor->controls.midiPitchSlider (21).getValue(), 123.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (1).getValue(), 9.0);

    // The edges of a column and of the height: the first and last pixel inside draw, the next
    // ones out do not.
    stroke (*editor, { { 100, 300 }, { 76, 310 }, { 794, 112 }, { 75, 200 }, { 95, 200 }, { 811, 200 } });
    EXPECT_EQ (editor->controls.midiPitchSlider (1).getValue(), 0.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (21).getValue(), 126.0);
    EXPECT_EQ (editor->controls.midiPitchSlider (2).getValue(), (double) drawnNote (305 - 18));
}

// Positions far off the window, on the drawing's top and bottom rows or between the columns
// change no step, and neither does a drag in a window view or on another page.
TEST (PitchCurve, OnlyTheFullRangeViewOfTheStepPageDraws)
{
    constexpr int far = 2000000000;
    struct Case { const char* what; int page; const char* view; std::vector<juce::Point<int>> path; };
    std::vector<juce::Point<int>> acrossAll { { 100, 300 } };
    for (int n = 1; n <= 21; ++n)
        acrossAll.push_back ({ columnMiddle (n), 150 });

    const Case cases[] = {
        { "far off", 2, "Octave_AllButton", { { 100, 300 }, { -far, far }, { far, -far }, { columnMiddle (5), far },
                                              { columnMiddle (5), -far }, { -far, 200 }, { far, 200 }, { -far, -far } } },
        { "top and bottom rows", 2, "Octave_AllButton", { { 100, 300 }, { columnMiddle (3), 111 }, { columnMiddle (4), 311 } } },
        { "between columns", 2, "Octave_AllButton", { { 100, 300 }, { 100, 150 }, { 810, 150 }, { 60, 150 } } },
        { "one-octave view", 2, "Octave_1Button", acrossAll },
        { "two-octave view", 2, "Octave_2Button", acrossAll },
        { "another page", 3, "Octave_AllButton", acrossAll },
    };
    for (const auto& c : cases)
    {
        TarvelinProcessor processor;
        auto editor = openOnStepPage (processor);
        for (int n = 1; n <= 21; ++n)
            editor->stepPage().setPitchStep (n, 60 + n % 5);
        userSets (editor->button (c.view), true);
        if (c.page != 2)
            editortest::showPageByTab (*editor, c.page);
        editortest::deliverPendingMessages();
        const auto before = pitches (*editor);
        const auto parametersBefore = pitchParameters (processor);

        stroke (*editor, c.path);
        EXPECT_EQ (pitches (*editor), before) << c.what;
        EXPECT_EQ (pitchParameters (processor), parametersBefore) << c.what;
    }
}

// The step-size list through the editor: item k plays step size k, and a size that does not suit
// the step count or the path falls back at once, with the parameter following.
TEST (StepSizeList, ItemKPlaysStepSizeKAndIllegalSizesFallBack)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    auto& list = editor->combo ("stepSizeCombo");
    auto& steps = editor->slider ("midiControl2Slider");
    auto& path = editor->slider ("midiControl4Slider");

    struct Case { const char* what; double steps, path; int chosen, stepSize; };
    const Case cases[] = {
        { "item 20 with 21 steps", 21, 1, 20, 20 },
        { "item 21 is the step count itself", 21, 1, 21, 1 },
        { "item 8 with 8 steps", 8, 1, 8, 1 },
        { "item 2 on a rolling path", 8, 6, 2, 3 },
        { "item 5 on the random path", 8, 9, 5, 1 },
        { "item 2 on a rolling path over 3 steps", 3, 6, 2, 2 },
        { "item 3 on a rolling path over 3 steps", 3, 6, 3, 1 },
    };
    for (const auto& c : cases)
    {
        userSets (steps, c.steps);
        userSets (path, c.path);
        userSelects (list, c.chosen);
        editortest::deliverPendingMessages();
        EXPECT_EQ (list.getSelectedId(), c.stepSize) << c.what;
        EXPECT_EQ (parameter (processor, "stepSize"), (float) c.stepSize) << c.what;
    }

    // The step count and the path correct the list too.
    userSets (steps, 21);
    userSets (path, 1);
    userSelects (list, 8);
    userSets (steps, 6);
    EXPECT_EQ (list.getSelectedId(), 1);
    userSets (path, 7);
    EXPECT_EQ (list.getSelectedId(), 3);
    EXPECT_EQ (parameter (processor, "stepSize"), 3.0f);
    userSets (path, 9);
    EXPECT_EQ (list.getSelectedId(), 1);
    EXPECT_EQ (text (editor->label ("midiControl4ValueLabel")), "???");
}

// Settings read-outs and whole numbers, as a host that sends fractions sees them.
TEST (SettingsPage, WholeNumberSettingsAndTheirReadouts)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);

    struct Case { const char* slider; double sent; float kept; const char* readout; std::string shown; };
    const Case cases[] = {
        { "midiControl2Slider", 7.6, 8.0f, "midiControl2ValueLabel", "8" },
        { "midiControl6Slider", 3.5, 4.0f, "midiControl6ValueLabel", "4" },
        { "midiControl6Slider", 2.5, 2.0f, "midiControl6ValueLabel", "2" },     // an exact half: the even number
        { "midiControl6Slider", -2.5, -2.0f, "midiControl6ValueLabel", "-2" },
        { "midiControl5Slider", 49.5, 49.0f, "midiControl5ValueLabel", "49%" },
        { "midiControl10Slider", 61.0, 61.0f, "midiControl10OctaveLabel", "5" },
        { "midiControl10Slider", 36.0, 36.0f, "midiControl10ValueLabel", "C" },
        { "midiControl3Slider", 2999.5, 2999.5f, "midiControl3ValueLabel", "2999" },
        { "midiControl8Slider", 10.75, 10.75f, "midiControl8ValueLabel", "10" },
        { "midiSwingSlider", 7.6, 8.0f, "midiSwingValueLabel", "8%" },
    };
    for (const auto& c : cases)
    {
        const std::string id = std::string (c.slider).substr (0, std::string (c.slider).size() - 6);
        setParameter (processor, id.c_str(), (float) c.sent);
        editortest::deliverPendingMessages();
        EXPECT_NEAR (parameter (processor, id.c_str()), c.kept, 0.001f) << c.slider << " " << c.sent;
        EXPECT_EQ (text (editor->label (c.readout)), c.shown) << c.slider << " " << c.sent;
    }

    // The bar division sets the master loop to one bar.
    userSelects (editor->combo ("MetreCombo"), 12);
    EXPECT_EQ (editor->combo ("masterLoopCombo").getSelectedId(), 13);
    EXPECT_EQ (parameter (processor, "masterLoop"), 13.0f);
    EXPECT_EQ (processor.getEditorState().MetreDivision, "12ths");

    // A division the host changed while the window was closed is what a reopened window shows,
    // also when it is the list's starting item, and reopening leaves the master loop alone.
    editor.reset();
    setParameter (processor, "Metre", 16.0f);
    setParameter (processor, "masterLoop", 5.0f);
    editor = openOnStepPage (processor);
    EXPECT_EQ (editor->combo ("MetreCombo").getSelectedId(), 16);
    EXPECT_EQ (processor.getEditorState().MetreDivision, "16ths");
    EXPECT_EQ (parameter (processor, "masterLoop"), 5.0f);
}

// The velocity columns on the morph and settings pages: steps beyond the count are grey, the
// playing one lit.
TEST (Highlighting, VelocityColumnsFollowTheCountAndThePlayingStep)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor);
    editortest::showPageByTab (*editor, 1);

    setParameter (processor, "midiControl1", 5.0f);
    processor.velocityStepValue.store (7.0f);
    processor.getEditorState().VelocityLiveCheck_Active = true;
    editortest::paint (*editor);

    for (int n = 1; n <= 8; ++n)
    {
        auto& label = editor->label (numberedName ("midiVolume", n, "Label"));
        auto& slider = editor->slider (numberedName ("midiVolume", n, "Slider"));
        const juce::uint32 base = n <= 5 ? 0xffd1d0d2u : 0xff777777u;
        EXPECT_EQ (ink (label), n == 7 ? 0xffff9933u : base) << n;
        EXPECT_EQ (thumb (slider), n == 7 ? 0xffffffffu : base) << n;
    }
    EXPECT_FALSE (processor.getEditorState().VelocityLiveCheck_Active);

    userSets (editor->button ("midiVelocityMute_3Button"), true);
    EXPECT_TRUE (editor->stepPage().checkVelocityMute (3));
    EXPECT_FALSE (editor->stepPage().checkVelocityMute (0));
    EXPECT_FALSE (editor->stepPage().checkVelocityMute (9));
}

// A killed step is never lit, a muted playing step is lit grey, and with the step page hidden
// the columns keep their colours while the request is still taken.
TEST (Highlighting, KilledAndMutedPlayingStepsShowTheirColours)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    auto& s = processor.getEditorState();
    userSets (editor->controls.killFlag (3), true);
    userSets (editor->controls.muteFlag (4), true);

    struct Case { float published; int column; juce::uint32 thumbColour; };
    for (auto c : { Case { 4.0f, 3, 0x11c5c5c5u }, Case { 5.0f, 4, 0xffaaaaaau }, Case { 6.0f, 5, 0xffffffffu } })
    {
        processor.pitchStepValue.store (c.published);
        s.SequencerLiveCheck_Active = true;
        editortest::paint (*editor);
        EXPECT_EQ (thumb (editor->controls.midiPitchSlider (c.column)), c.thumbColour) << c.published;
        EXPECT_EQ (thumb (editor->controls.windowPitchSlider (2, c.column)), c.thumbColour) << c.published;
    }

    editortest::showPageByTab (*editor, 0);
    processor.pitchStepValue.store (8.0f);
    s.SequencerLiveCheck_Active = true;
    editortest::paint (*editor);
    EXPECT_FALSE (s.SequencerLiveCheck_Active);
    EXPECT_EQ (thumb (editor->controls.midiPitchSlider (7)), 0xffc5c5c5u);
    EXPECT_EQ (thumb (editor->controls.midiPitchSlider (5)), 0xffffffffu);
}
