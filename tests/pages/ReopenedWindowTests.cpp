// A window is built from the instance: what a reopened window, or the window of a second
// instance restored from the first, shows must not depend on what an earlier window saw.
#include "PagesTestSupport.h"

#include "editor/ControlTable.h"
#include "editor/steps/StepPage.h"
#include "patterns/RhythmVector.h"
#include "editor/presets/PresetsPage.h"

using namespace pagestest;
using tarvelin::editor::numberedName;
namespace patterns = tarvelin::patterns;

namespace
{
// Closes the window and builds a new one on the same instance.
void reopen (std::unique_ptr<TarvelinProcessorEditor>& editor, TarvelinProcessor& p)
{
    editor.reset();
    editor = openPainted (p);
}

const char* const morphTuning[] = { "Morph_SensitivitySlider", "MorphSensitivityLabel", "Sensitivity50Label",
                                    "Sensitivity150Label", "AnimationSpeedSlider", "AnimationSpeedLabel" };
} // namespace

TEST (ReopenedWindow, MorphModeButtonsShowOnlyOnTheMorphPage)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);

    for (int page : { 3, 0, 1, 2, 7, 5, 6, 0 })
    {
        editortest::showPageByTab (*editor, page);
        for (const char* mode : { "Morph_2DButton", "Morph_3DButton" })
            ASSERT_EQ (editor->button (mode).isVisible(), page == 0) << mode << " on page " << page;

        reopen (editor, processor);
        for (const char* mode : { "Morph_2DButton", "Morph_3DButton" })
            EXPECT_EQ (editor->button (mode).isVisible(), page == 0) << mode << " reopened on page " << page;
    }
}

// The caption and the 3D tuning controls show the mode the buttons hold, whoever set it.
TEST (ReopenedWindow, AnimateCaptionAndTuningFollowTheMorphModeFromEverySource)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);
    editortest::showPageByTab (*editor, 0);

    auto expectMode = [] (TarvelinProcessorEditor& e, bool threeD, const char* where) {
        EXPECT_EQ (text (e.label ("AnimateLabel")), threeD ? "Animate 3D" : "Animate 2D") << where;
        for (const char* name : morphTuning)
            EXPECT_EQ (e.findControl (name)->isVisible(), threeD) << name << ", " << where;
    };
    auto hostSelects = [&processor] (bool threeD) {
        setParameter (processor, threeD ? "Morph_3D" : "Morph_2D", 1.0f);
        setParameter (processor, threeD ? "Morph_2D" : "Morph_3D", 0.0f);
    };

    expectMode (*editor, false, "opened");
    hostSelects (true);
    expectMode (*editor, true, "host chose 3D");
    reopen (editor, processor);
    expectMode (*editor, true, "reopened in 3D");
    hostSelects (false);
    expectMode (*editor, false, "host chose 2D");
    editor->button ("Morph_3DButton").onClick();
    expectMode (*editor, true, "clicked 3D");
    const auto savedIn3D = editor->presets().CreateNewPresetFileData();
    hostSelects (false);
    editor->presets().applyFullPreset (savedIn3D);
    expectMode (*editor, true, "preset loaded");

    // A second instance restored from this one opens in the same mode.
    TarvelinProcessor second;
    editortest::restoreStateInto (second, processor);
    auto other = openPainted (second);
    expectMode (*other, true, "second instance");
}

// The A/B morph and the animation exclude each other; a project saved with both on plays the A/B
// morph, and the window says so: "Animate" shows off, with its parameter.
TEST (ReopenedWindow, RestoredABMorphWithAnimationShowsTheAnimationOff)
{
    TarvelinProcessor source;
    for (const char* id : { "MSlider_1", "MSlider_2", "Animation" })
        setParameter (source, id, 1.0f);
    TarvelinProcessor processor;
    editortest::restoreStateInto (processor, source);
    auto& state = processor.getEditorState();

    auto editor = openPainted (processor);
    for (int tick = 0; tick < 3; ++tick)
        editor->tick();
    EXPECT_FALSE (editor->button ("AnimationButton").getToggleState());
    EXPECT_EQ (parameter (processor, "Animation"), 0.0f);
    EXPECT_TRUE (editor->button ("MSlider_1Button").getToggleState());
    EXPECT_EQ (parameter (processor, "MSlider_1"), 1.0f);
    EXPECT_FALSE (state.Auto_Moving_On_2D || state.Auto_Moving_On_3D);

    reopen (editor, processor);
    editor->tick();
    EXPECT_FALSE (editor->button ("AnimationButton").getToggleState());
    EXPECT_EQ (parameter (processor, "Animation"), 0.0f);
}

// The step viewer is on whenever the master loop is a fixed length: in the first window of a
// fresh instance (whose first run picks 16 steps) as in every later one.
TEST (ReopenedWindow, ViewerFollowsTheMasterLoopInEveryWindow)
{
    constexpr int viewerOff = 1, viewerAuto = 2;
    struct Case { const char* what; float restoredMasterLoop; int viewer; };
    for (auto c : { Case { "fresh instance", 0.0f, viewerAuto }, Case { "restored, loop off", 1.0f, viewerOff },
                    Case { "restored, loop 32", 33.0f, viewerAuto } })
    {
        SCOPED_TRACE (c.what);
        TarvelinProcessor processor;
        if (c.restoredMasterLoop > 0.0f)
        {
            setParameter (processor, "masterLoop", c.restoredMasterLoop);
            editortest::keepSettingsAsPatchA (processor);
        }
        auto editor = openPainted (processor);
        editortest::showPageByTab (*editor, 3);
        EXPECT_EQ (editor->combo ("ViewerCombo").getSelectedId(), c.viewer) << "first window";
        const auto info = text (editor->label ("ViewerInfoLabel"));

        reopen (editor, processor);
        EXPECT_EQ (editor->combo ("ViewerCombo").getSelectedId(), c.viewer) << "reopened";
        editortest::paint (*editor);
        EXPECT_EQ (text (editor->label ("ViewerInfoLabel")), info);
    }

    // Within a window the viewer goes off with the loop and comes back with a fixed one.
    TarvelinProcessor processor;
    auto editor = openPainted (processor);
    userSelects (editor->combo ("masterLoopCombo"), 1);
    EXPECT_EQ (editor->combo ("ViewerCombo").getSelectedId(), viewerOff);
    userSelects (editor->combo ("masterLoopCombo"), 9);
    EXPECT_EQ (editor->combo ("ViewerCombo").getSelectedId(), viewerAuto);
}

// Sequencer 1 moved by the host while another page shows: entering the subsets page, the map,
// its set lines and the K-Matrix sets describe what sequencer 1 holds.
TEST (ReopenedWindow, SubsetsPageEntryDescribesSequencer1)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto& state = processor.getEditorState();
    auto editor = openPainted (processor);
    editortest::showPageByTab (*editor, 5);
    userSelects (editor->combo ("subSetsCombo"), patterns::mapView::autoKomplex);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    ASSERT_EQ (text (editor->label ("CurrentSubsetLabel")), "E(16,4)p");

    editortest::showPageByTab (*editor, 2);
    setParameter (processor, "EuclideanBeats_1", 8.0f);
    setParameter (processor, "EuclideanSteps_1", 3.0f);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    ASSERT_EQ (editor->combo ("EuclideanBeats_1Combo").getSelectedId(), 8);
    ASSERT_EQ (editor->combo ("EuclideanSteps_1Combo").getSelectedId(), 3);

    editortest::showPageByTab (*editor, 5);
    const patterns::RhythmVector held { 8, 3, 0, 0 };
    EXPECT_EQ (state.mapVectors.base, held);
    EXPECT_EQ (state.mapVectors.playing, held);
    EXPECT_EQ (state.mapVectors.setA, held);
    EXPECT_EQ (state.mapVectors.setB, held);
    EXPECT_EQ (text (editor->label ("KomplexLabel")), "CURRENT SET : E(8,3) p");
    EXPECT_EQ (text (editor->label ("CurrentSubsetLabel")), "E(8,3)p");
    EXPECT_EQ (text (editor->label ("SelectSetALabel")).rfind ("E( 8,3.", 0), 0u) << text (editor->label ("SelectSetALabel"));
    EXPECT_EQ (text (editor->label ("PrimeLabel")), "Prime [" + std::to_string (state.vectorMap.counters.forms[0]) + "]");

    // A reopened window on the page (its view list and threshold as the user left them)
    // describes the same vector.
    reopen (editor, processor);
    editortest::paint (*editor);
    const auto& counters = state.vectorMap.counters;
    EXPECT_EQ (editor->combo ("subSetsCombo").getSelectedId(), patterns::mapView::autoKomplex);
    EXPECT_EQ (text (editor->label ("KomplexLabel")), "CURRENT SET : E(8,3) p");
    EXPECT_EQ (text (editor->label ("CurrentSubsetLabel")), "E(8,3)p");
    EXPECT_EQ (text (editor->label ("PrimeLabel")), "Prime [" + std::to_string (counters.forms[0]) + "]");
    EXPECT_EQ (state.mapVectors.base, held);
    const auto setLine = text (editor->label ("KomplexLabel"));

    // The static views' longer set line stays inside the map's panel (x 265 to 595).
    userSelects (editor->combo ("subSetsCombo"), patterns::mapView::komplexStatic);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    const auto line = editor->findControl ("KomplexLabel")->getBounds();
    EXPECT_GE (line.getX(), 265);
    EXPECT_LE (line.getRight(), 595);
    EXPECT_NE (setLine, text (editor->label ("KomplexLabel")));
}

TEST (ReopenedWindow, IntervalMapLabelsCarryTheirCaptionAndStayHidden)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);
    for (int page : { 0, 3, 5 })
    {
        editortest::showPageByTab (*editor, page);
        for (int n = 1; n <= 4; ++n)
        {
            auto& caption = editor->label ("IntervalMap" + std::to_string (n) + "Label");
            EXPECT_EQ (text (caption), "[ Rhythm | Vectors ]  ( Interval.Map )") << n;
            EXPECT_FALSE (caption.isVisible()) << n << " on page " << page;
        }
    }
}

// The pad read-outs and the bounds of every control come from the instance, not from the page
// or the tick the window happened to open on.
TEST (ReopenedWindow, PadReadoutsAndBoundsMatchTheClosedWindowOnEveryPage)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);
    editor->tick();
    editortest::paint (*editor);

    const auto& table = tarvelin::editor::controlTable();
    for (int page : { 1, 5, 0, 2 })
    {
        editortest::showPageByTab (*editor, page);
        std::vector<juce::Rectangle<int>> bounds;
        for (int i = 0; i < (int) table.size(); ++i)
            bounds.push_back (editor->controls.component (i).getBounds());
        const auto x = text (editor->label ("Sequencer_Morph_XValueLabel"));
        const auto y = text (editor->label ("Sequencer_Morph_YValueLabel"));

        editor.reset();
        editor = editortest::openEditor (processor);
        EXPECT_EQ (text (editor->label ("Sequencer_Morph_XValueLabel")), x) << "page " << page;
        EXPECT_EQ (text (editor->label ("Sequencer_Morph_YValueLabel")), y) << "page " << page;
        editortest::paint (*editor);
        for (int i = 0; i < (int) table.size(); ++i)
            EXPECT_EQ (editor->controls.component (i).getBounds(), bounds[(size_t) i]) << table[(size_t) i].name << " reopened on page " << page;
    }
}

// The patch letters say which patch is selected: a new window colours them from the instance's
// selection, not from the colours a window starts with.
TEST (ReopenedWindow, PatchLettersShowTheInstancesSelection)
{
    constexpr juce::uint32 white = 0xffffffff, grey = 0xffaaaaaa;
    const char* const letters[] = { "PatchALabel", "PatchBLabel", "PatchCLabel", "TriangleALabel", "TriangleBLabel", "TriangleCLabel" };
    // A release on a bottom-left circle selects its patch; a move of the pad selects none.
    struct Case { const char* what; int circle; int selected; };
    for (auto c : { Case { "circle A", 1, 1 }, Case { "circle B", 2, 2 }, Case { "circle C", 3, 3 }, Case { "pad moved", 0, 0 } })
    {
        SCOPED_TRACE (c.what);
        TarvelinProcessor processor;
        editortest::keepSettingsAsPatchA (processor);
        auto editor = openPainted (processor);
        if (c.circle != 0)
        {
            const int x = 65 + 50 * (c.circle - 1);
            editor->mouseDown (pointerAt (*editor, x, 525, false));
            editor->mouseUp (pointerAt (*editor, x, 525, false));
        }
        else
        {
            userSets (editor->slider ("Sequencer_Morph_YSlider"), 60.0);
        }
        editortest::deliverPendingMessages();
        editortest::paint (*editor);

        auto expectLetters = [&] (const char* where) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ (ink (editor->label (letters[i])), i % 3 + 1 == c.selected ? white : grey) << letters[i] << ", " << where;
        };
        expectLetters ("open window");
        reopen (editor, processor);
        expectLetters ("reopened window");
        editortest::showPageByTab (*editor, 2);
        reopen (editor, processor);
        expectLetters ("reopened on another page");
    }
}

// Modes that do not use the patches leave no animation running: the toggle and its parameter go
// off at once, whichever comes first, the mode or the click on "Animate", so a reopened window
// finds nothing to change. Modes that use the patches let it run, in this window and the next.
TEST (ReopenedWindow, AnimateObeysTheDriveModesAtOnceAndReopeningMovesNothing)
{
    struct Case { const char* toggle; bool on; bool animates; };
    for (auto c : { Case { "midiControl11Button", true, false }, Case { "midiControl17Button", true, false },
                    Case { "Arpeggiator_1Button", true, false }, Case { "Arpeggiator_2Button", true, false },
                    Case { "MorphModeButton", false, false }, Case { "midiControl14Button", true, true } })
    {
        for (const bool modeFirst : { true, false })
        {
            SCOPED_TRACE (std::string (c.toggle) + (c.on ? " on" : " off") + (modeFirst ? ", then Animate" : ", after Animate"));
            TarvelinProcessor processor;
            auto editor = openPainted (processor);
            auto& animate = editor->button ("AnimationButton");
            juce::Button* first = &editor->button (c.toggle);
            juce::Button* then = &animate;
            if (! modeFirst)
                std::swap (first, then);
            userSets (*first, first == &animate || c.on);
            editortest::paint (*editor);
            userSets (*then, then == &animate || c.on);

            EXPECT_EQ (animate.getToggleState(), c.animates) << "at once";
            EXPECT_EQ (parameter (processor, "Animation"), c.animates ? 1.0f : 0.0f) << "at once";
            const auto parameters = editortest::allParameterValues (processor);
            reopen (editor, processor);
            EXPECT_EQ (editortest::allParameterValues (processor), parameters) << "reopening moved a parameter";
            EXPECT_EQ (editor->button ("AnimationButton").getToggleState(), c.animates) << "reopened";
        }
    }
}

// The "sequence morph" tab depends on the drive modes and the page shown, not on the page that
// was shown when a mode last changed: the same in the open window as in one opened later.
TEST (ReopenedWindow, MorphTabFollowsTheModesAndThePage)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);
    auto tab = [&]() -> juce::Button& { return editor->pageButton (0); };
    editortest::showPageByTab (*editor, 0);
    userSets (editor->button ("midiControl11Button"), true);
    editortest::paint (*editor);
    EXPECT_TRUE (tab().isVisible()) << "its page is shown";

    for (int page : { 3, 2 })
    {
        editortest::showPageByTab (*editor, page);
        EXPECT_FALSE (tab().isVisible()) << "page " << page;
        reopen (editor, processor);
        EXPECT_FALSE (tab().isVisible()) << "reopened on page " << page;
    }

    userSets (editor->button ("midiControl13Button"), true);
    userSets (editor->button ("MorphModeButton"), true);
    editortest::paint (*editor);
    EXPECT_TRUE (tab().isVisible()) << "morphing again";
    reopen (editor, processor);
    EXPECT_TRUE (tab().isVisible()) << "reopened, morphing again";
}

// "Add CC" shows pitches as numbers: the step names and the pivot's read-out change with it at
// once, as a window opened now shows them.
TEST (ReopenedWindow, AddCCRenamesTheStepsAtOnce)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    userSets (editor->controls.midiPitchSlider (1), 61.0);
    userSets (editor->slider ("midiControl10Slider"), 69.0);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    const auto names = text (editor->label ("StepNote1Label"));
    const auto pivotName = text (editor->label ("midiControl10ValueLabel"));
    ASSERT_EQ (names, "C#");

    for (const char* mode : { "midiControl17Button", "midiControl13Button" })
    {
        SCOPED_TRACE (mode);
        const bool numbers = std::string (mode) == "midiControl17Button";
        userSets (editor->button (mode), true);
        EXPECT_EQ (text (editor->label ("StepNote1Label")), numbers ? "61" : names);
        EXPECT_EQ (text (editor->label ("midiControl10ValueLabel")), numbers ? "69" : pivotName);
        reopen (editor, processor);
        EXPECT_EQ (text (editor->label ("StepNote1Label")), numbers ? "61" : names) << "reopened";
        EXPECT_EQ (text (editor->label ("midiControl10ValueLabel")), numbers ? "69" : pivotName) << "reopened";
    }
}

// In a window view a step has a slider only while its pitch lies in the window. A pitch the host
// or code moves across the window's edge takes the slider out of the open window, or into it, as
// a window opened now shows it.
TEST (ReopenedWindow, WindowViewFollowsPitchesMovedAcrossItsEdge)
{
    struct Move { const char* how; int step; int from, to; };
    const Move moves[] = { { "host", 3, 66, 0 },  { "code", 4, 66, 100 }, // out of the window
                           { "host", 7, 110, 62 }, { "code", 8, 10, 70 } }; // into it
    for (int octaves : { 1, 2 })
    {
        SCOPED_TRACE (std::to_string (octaves) + " octave(s)");
        TarvelinProcessor processor;
        auto editor = openOnStepPage (processor);
        for (int n = 1; n <= 21; ++n)
            editor->stepPage().setPitchStep (n, 66);
        for (const auto& m : moves)
            editor->stepPage().setPitchStep (m.step, m.from);
        userSets (editor->button (octaves == 1 ? "Octave_1Button" : "Octave_2Button"), true);

        for (const auto& m : moves)
        {
            if (std::string (m.how) == "host")
                setParameter (processor, numberedName ("midiPitch", m.step, "").c_str(), (float) m.to);
            else
                editor->stepPage().setPitchStep (m.step, m.to);
        }
        editortest::deliverPendingMessages();
        editortest::paint (*editor);

        auto shown = [&] {
            std::vector<std::pair<int, double>> steps;
            for (int n = 1; n <= 21; ++n)
                if (auto& s = editor->controls.windowPitchSlider (octaves, n); s.isVisible())
                    steps.emplace_back (n, s.getValue());
            return steps;
        };
        const auto open = shown();
        for (const auto& m : moves)
        {
            const bool inside = m.to >= 60 && m.to <= 60 + 12 * octaves;
            const bool visible = std::find_if (open.begin(), open.end(), [&] (auto& s) { return s.first == m.step; }) != open.end();
            EXPECT_EQ (visible, inside) << m.how << " moved step " << m.step << " to " << m.to;
        }
        reopen (editor, processor);
        EXPECT_EQ (shown(), open) << "steps shown, with their values: reopened / open";
    }
}

// The ratchet row's selector announces a change of the page's make-up only when its state really
// changes. A window reopened with the row on takes it as seen: the pointer passing over the
// selector, or a click on it while on, announces nothing there either.
TEST (ReopenedWindow, RatchetRowAnnouncesOnlyRealChanges)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    int announced = 0;
    auto count = [&] {
        auto& hook = editor->stepPage().onRatchetRowChange;
        hook = [&announced, own = hook] { ++announced; own(); };
    };
    count();
    userSets (editor->button ("RatchetButton"), true);
    editortest::paint (*editor);
    ASSERT_EQ (announced, 1) << "the row switched on";

    for (const bool reopened : { false, true })
    {
        SCOPED_TRACE (reopened ? "reopened window" : "open window");
        if (reopened)
        {
            reopen (editor, processor);
            count();
        }
        announced = 0;
        auto& ratchet = editor->button ("RatchetButton");
        ratchet.setState (juce::Button::buttonOver);
        ratchet.setState (juce::Button::buttonNormal);
        ratchet.triggerClick();
        editortest::deliverPendingMessages();
        EXPECT_EQ (announced, 0) << "hover and click on the row already shown";
        EXPECT_TRUE (ratchet.getToggleState());
    }

    userSets (editor->button ("LegatoButton"), true);
    EXPECT_EQ (announced, 1) << "another row took its place";
}
