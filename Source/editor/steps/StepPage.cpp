// The step-sequencer page: 21 step columns (number, pitch slider in one of three views, note
// name, one flag row of three, kill and mute), the row and view selectors at the edges, and the
// handlers that keep a step's three sliders, its parameter and its note name together.
#include "editor/steps/StepPage.h"

#include "editor/ControlStyle.h"

#include "patterns/PitchDrawing.h"
#include "patterns/StepReadouts.h"

#include <array>

using tarvelin::editor::numberedName;
using tarvelin::patterns::wholeToward0;

using tarvelin::editor::styleCaption;

namespace
{
constexpr int numSteps = 21;

int columnX (int step) { return 40 + 35 * step; }

// The edge selectors: caption above its toggle. Left: the flag row and "PPV"; right: the views.
struct Selector
{
    const char* button;
    const char* caption;
    const char* text;
    int x;        // of the toggle; its caption starts 12 pixels further left
    int y;        // of the caption; the toggle sits 20 pixels below
    int radioGroup;
    bool initiallyOn;
};

constexpr std::array<Selector, 7> selectors { {
    { "ParallelButton", "ParallelLabel", "/P/", 33, 140, 72, false },
    { "LegatoButton", "LegatoLabel", "Legato", 33, 185, 72, true },
    { "RatchetButton", "RatchetLabel", "Ratchet", 33, 230, 72, false },
    { "RealNoteNameButton", "RealNoteNameLabel", "PPV", 33, 275, 0, false },
    { "Octave_AllButton", "Octave_AllLabel", "10 8ve.", 820, 140, 73, true },
    { "Octave_2Button", "Octave_2Label", "2 8ve.", 820, 185, 73, false },
    { "Octave_1Button", "Octave_1Label", "1 8ve.", 820, 230, 73, false },
} };

// The three flag rows share one place under the sliders; one is shown at a time.
struct FlagRow
{
    const char* selector;
    const char* caption;
    const char* family; // numbered "<family><n>Button"
};

constexpr std::array<FlagRow, 3> flagRows { {
    { "ParallelButton", "ParallelLabel", "midiParallel_" },
    { "LegatoButton", "LegatoLabel", "midiLegato_" },
    { "RatchetButton", "RatchetLabel", "midiRatchet_" },
} };

const juce::Colour idleThumb { 0x11c5c5c5 };

void stylePitchSlider (juce::Slider& s, double maximum, juce::Component& editor)
{
    s.setSliderStyle (juce::Slider::LinearVertical);
    s.setRange (0.0, maximum, 1.0);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    s.setPopupDisplayEnabled (false, false, &editor, 2000);
    s.setColour (juce::Slider::thumbColourId, idleThumb);
    s.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (0x00000000));
}

} // namespace

using tarvelin::editor::StepPage;

void StepPage::trackDrags (juce::Slider& control)
{
    control.onDragStart = [this, &control] { draggedControl = &control; };
    control.onDragEnd = [this] {
        const bool windowDrag = draggingWindowSlider();
        draggedControl = nullptr;
        // While a window slider was dragged its copies stayed inside their sliders' ranges; now
        // the view shows the steps whose pitches ended inside the window.
        if (windowDrag)
            for (int n = 1; n <= numSteps; ++n)
                fitToShownWindow (n);
    };
}

bool StepPage::draggingWindowSlider() const
{
    return draggedControl != nullptr && draggedControl->getComponentID().startsWith ("Octave");
}

//==============================================================================
void StepPage::setUp()
{
    for (int n = 1; n <= numSteps; ++n)
    {
        label (numberedName ("midiPitch", n, "Label")).setText (juce::String (n), juce::dontSendNotification);

        auto& full = midiPitchSlider (n);
        stylePitchSlider (full, 127.0, parts.window);
        if (n == 1)
            full.setDoubleClickReturnValue (true, 60.0, juce::ModifierKeys::altModifier);
        full.onValueChange = [this, n] { pitchChanged (n); };
        trackDrags (full);

        for (int octaves : { 1, 2 })
        {
            auto& window = windowPitchSlider (octaves, n);
            stylePitchSlider (window, 12.0 * octaves, parts.window);
            window.onValueChange = [this, octaves, n] { windowPitchChanged (octaves, n); };
            trackDrags (window);
        }

        auto& note = label (numberedName ("StepNote", n, "Label"));
        note.setFont (juce::Font (21.0f));
        note.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
        note.setJustificationType (juce::Justification::centred);

        auto& octave = label (numberedName ("StepOctave", n, "Label"));
        octave.setFont (juce::Font (12.0f));
        octave.setColour (juce::Label::textColourId, juce::Colour (0xff999999));
        octave.setJustificationType (juce::Justification::centred);

        killFlag (n).onStateChange = [this] {
            state.SequencerLiveCheck_Active = true;
            state.viewerChanged_Active = true;
        };
        // A muted step still moves the path, so the viewer's rows stay as they are.
        muteFlag (n).onStateChange = [this] { state.SequencerLiveCheck_Active = true; };
    }

    // Initial states first, handlers after: setting up the page runs none of them.
    for (const auto& s : selectors)
    {
        styleCaption (label (s.caption), s.text, 11.0f, 0xffaaaaaa);
        auto& toggleButton = button (s.button);
        toggleButton.setButtonText ({});
        toggleButton.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
        toggleButton.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
        if (s.radioGroup != 0)
            toggleButton.setRadioGroupId (s.radioGroup, juce::dontSendNotification);
        toggleButton.setToggleState (s.initiallyOn, juce::dontSendNotification);
    }
    styleCaption (label ("rangeValueLabel"), "8ve Range", 11.0f, 0xffaaaaaa);

    // The selectors' handlers also run when the pointer passes over them; each acts on the state
    // it reads, so a repeat only applies the same view again.
    button ("ParallelButton").onStateChange = [this] {
        storeCurrentSequence();
        changeAUXView_P();
        state.viewerChanged_Active = true;
    };
    button ("LegatoButton").onStateChange = [this] {
        changeAUXView_L();
        state.viewerChanged_Active = true;
    };
    WindowParts::toggleChangedSinceSeen (button ("RatchetButton"));
    button ("RatchetButton").onStateChange = [this] {
        changeAUXView_R();
        state.viewerChanged_Active = true;
        if (WindowParts::toggleChangedSinceSeen (button ("RatchetButton")) && ! openingWindow && onRatchetRowChange != nullptr)
            onRatchetRowChange();
    };
    button ("RealNoteNameButton").onStateChange = [this] {
        if (! state.RealityLock)
            realiseSequencer();
        state.viewerChanged_Active = true;
    };
    button ("Octave_AllButton").onStateChange = [this] {
        if (button ("Octave_AllButton").getToggleState())
            checkCroppedView_All();
    };
    button ("Octave_2Button").onStateChange = [this] {
        if (button ("Octave_2Button").getToggleState())
            checkCroppedView_2();
    };
    button ("Octave_1Button").onStateChange = [this] {
        if (button ("Octave_1Button").getToggleState())
            checkCroppedView_1();
    };

    auto& range = combo ("rangeValueCombo");
    for (int octave = 0; octave <= 10; ++octave)
        range.addItem (juce::String (octave), octave + 1);
    range.setSelectedId (6, juce::dontSendNotification);
    range.onChange = [this] {
        if (button ("Octave_1Button").getToggleState())
            checkCroppedView_1();
        if (button ("Octave_2Button").getToggleState())
            checkCroppedView_2();
        if (button ("Octave_AllButton").getToggleState())
            checkCroppedView_All();
    };
}

void StepPage::layOut()
{
    for (int n = 1; n <= numSteps; ++n)
    {
        const int x = columnX (n);
        // Two-digit step numbers get a wider label, centred over the same column.
        label (numberedName ("midiPitch", n, "Label")).setBounds (n <= 9 ? x : x - 5, 90, n <= 9 ? 20 : 30, 20);
        midiPitchSlider (n).setBounds (x, 110, 20, 200);
        windowPitchSlider (1, n).setBounds (x, 110, 20, 200);
        windowPitchSlider (2, n).setBounds (x, 110, 20, 200);
        label (numberedName ("StepNote", n, "Label")).setBounds (x - 10, 305, 40, 40);
        label (numberedName ("StepOctave", n, "Label")).setBounds (x + 10, 305, 30, 20);
        for (const auto& row : flagRows)
            button (numberedName (row.family, n, "Button")).setBounds (x - 3, 340, 23, 20);
        killFlag (n).setBounds (x - 3, 365, 23, 20);
        muteFlag (n).setBounds (x - 3, 390, 23, 20);
    }

    for (const auto& s : selectors)
    {
        label (s.caption).setBounds (s.x - 12, s.y, 47, 20);
        button (s.button).setBounds (s.x, s.y + 20, 21, 21);
    }
    label ("rangeValueLabel").setBounds (808, 294, 47, 20);
    combo ("rangeValueCombo").setBounds (810, 317, 47, 18);
}

//==============================================================================
// Pitch handlers. A step's value lives in its full-range slider (bound to midiPitch<n>); the two
// window sliders only show it.

void StepPage::pitchChanged (int step)
{
    auto& full = midiPitchSlider (step);
    const int pitch = wholeToward0 (full.getValue());
    // A host value with a fraction plays as its whole part; show and store that.
    if (! openingWindow && full.getValue() != (double) pitch)
        setBoundSlider (full, pitch);

    followPitch (step, pitch);

    if (isBeingDragged (full) && parallelFlag (step).getToggleState() && button ("Octave_AllButton").getToggleState())
        copyMySetting (step, pitch);

    realiseIfUnlocked();
}

void StepPage::windowPitchChanged (int octaves, int step)
{
    if (openingWindow || ! button (octaves == 1 ? "Octave_1Button" : "Octave_2Button").getToggleState())
        return;

    auto& window = windowPitchSlider (octaves, step);
    const int pitch = wholeToward0 (window.getValue());
    window.setValue (pitch, juce::dontSendNotification);

    if (isBeingDragged (window) && parallelFlag (step).getToggleState())
    {
        if (octaves == 1)
            copyMySetting_Octave_1 (step, pitch);
        else
            copyMySetting_Octave_2 (step, pitch);
    }
    setPitchStep (step, pitch);
}

// The window sliders follow without notifying: a pitch outside the window is held at the
// window's edge but keeps its value. Only the window slider's own handler (a drag) writes back.
// In a window view the step's slider comes and goes with its pitch, as a new window would show
// it; during a window drag that waits for the drag's end.
void StepPage::followPitch (int step, int pitch)
{
    for (int octaves : { 1, 2 })
        windowPitchSlider (octaves, step).setValue (pitch, juce::dontSendNotification);
    if (! draggingWindowSlider())
        fitToShownWindow (step);
}

void StepPage::fitToShownWindow (int step)
{
    if (! state.page_2)
        return;
    for (int octaves : { 1, 2 })
        if (button (octaves == 1 ? "Octave_1Button" : "Octave_2Button").getToggleState())
            showInWindow (octaves, step, tarvelin::patterns::pitchWindow (combo ("rangeValueCombo").getSelectedId(), octaves));
}

void StepPage::setPitchStep (int step, double pitch)
{
    const int whole = juce::jlimit (0, 127, wholeToward0 (pitch));
    auto& full = midiPitchSlider (step);
    if (full.getValue() != (double) whole)
        setBoundSlider (full, whole);
    followPitch (step, whole);
    realiseIfUnlocked();
}

// A drag that began on the window's background draws a pitch curve over the full-range view:
// the step column under each drag event takes the pitch at the pointer's height, through its
// slider and parameter together. A fast drag can skip columns. No step slider is being dragged,
// so nothing is copied to the /P/ steps.
void StepPage::pitchCurveDragged (int x, int y)
{
    if (! state.page_2 || ! button ("Octave_AllButton").getToggleState())
        return;
    if (const auto drawn = tarvelin::patterns::pitchDrawnAt (x, y))
        setPitchStep (drawn->step, drawn->pitch);
}

void StepPage::copyMySetting (int step, int value)
{
    for (int k = 1; k <= numSteps; ++k)
        if (k != step && parallelFlag (k).getToggleState())
        {
            setBoundSlider (midiPitchSlider (k), juce::jlimit (0, 127, value));
            followPitch (k, juce::jlimit (0, 127, value));
        }
}

void StepPage::copyMySetting_Octave_1 (int step, int value) { copyToWindowSliders (1, step, value); }
void StepPage::copyMySetting_Octave_2 (int step, int value) { copyToWindowSliders (2, step, value); }

// A drag in a window view goes to the flagged steps through their own window sliders, which hold
// it inside their ranges: the current window for a step shown in it, for a hidden one the last
// window it was shown in (or the starting range). The step's pitch then takes the held value.
void StepPage::copyToWindowSliders (int octaves, int step, int value)
{
    for (int k = 1; k <= numSteps; ++k)
        if (k != step && parallelFlag (k).getToggleState())
        {
            auto& window = windowPitchSlider (octaves, k);
            window.setValue (value, juce::dontSendNotification);
            setPitchStep (k, wholeToward0 (window.getValue()));
        }
}

void StepPage::storeCurrentSequence()
{
    for (int n = 1; n <= numSteps; ++n)
        state.Pitch_Previous[(size_t) n] = wholeToward0 (midiPitchSlider (n).getValue());
}

//==============================================================================
// Views. Each applies only while the step page is shown.

void StepPage::changeAUXView_P() { showFlagRow (0); }
void StepPage::changeAUXView_L() { showFlagRow (1); }
void StepPage::changeAUXView_R() { showFlagRow (2); }

void StepPage::showFlagRow (int row)
{
    if (! state.page_2 || ! button (flagRows[(size_t) row].selector).getToggleState())
        return;

    for (int other = 0; other < (int) flagRows.size(); ++other)
        if (other != row)
            button (flagRows[(size_t) other].selector).setToggleState (false, juce::sendNotificationSync);

    for (int r = 0; r < (int) flagRows.size(); ++r)
    {
        for (int n = 1; n <= numSteps; ++n)
            button (numberedName (flagRows[(size_t) r].family, n, "Button")).setVisible (r == row);
        label (flagRows[(size_t) r].caption).setColour (juce::Label::textColourId, juce::Colour (r == row ? 0xffffffff : 0xffeeeeee));
    }
}

void StepPage::checkCroppedView_All()
{
    if (! state.page_2)
        return;
    for (int n = 1; n <= numSteps; ++n)
    {
        midiPitchSlider (n).setVisible (true);
        windowPitchSlider (1, n).setVisible (false);
        windowPitchSlider (2, n).setVisible (false);
    }
    state.viewerChanged_Active = true;
}

void StepPage::checkCroppedView_1() { showWindowView (1); }
void StepPage::checkCroppedView_2() { showWindowView (2); }

// Only the steps whose pitch lies in the window get a slider; the window is the slider's range.
void StepPage::showWindowView (int octaves)
{
    if (! state.page_2)
        return;

    for (int n = 1; n <= numSteps; ++n)
    {
        midiPitchSlider (n).setVisible (false);
        windowPitchSlider (1, n).setVisible (false);
        windowPitchSlider (2, n).setVisible (false);
    }

    const auto window = tarvelin::patterns::pitchWindow (combo ("rangeValueCombo").getSelectedId(), octaves);
    for (int n = 1; n <= numSteps; ++n)
        showInWindow (octaves, n, window);
    state.viewerChanged_Active = true;
}

// A step outside the window has no slider in the view; its hidden slider keeps the last window
// it was shown in.
void StepPage::showInWindow (int octaves, int step, const tarvelin::patterns::PitchWindow& window)
{
    auto& slider = windowPitchSlider (octaves, step);
    const double pitch = midiPitchSlider (step).getValue();
    if (! window.contains (pitch))
    {
        slider.setVisible (false);
        return;
    }
    slider.setRange (window.low, window.high, 0.0); // continuous: the handler takes the whole part
    slider.setValue (pitch, juce::dontSendNotification);
    slider.setVisible (true);
}

StepPage::StepPage (WindowParts& windowParts, const CurrentPitchStep& pitchStep, const CurrentVelocityStep& velocityStep)
    : Feature (windowParts), currentPitchStep (pitchStep), currentVelocityStep (velocityStep)
{
}

// The range list's starting item is set silently; its handler fits the window views to it.
void StepPage::show()
{
    if (auto& range = combo ("rangeValueCombo"); range.onChange != nullptr)
        range.onChange();
}

// A window view shows only the steps whose pitch lies in the window; showing the whole family
// would offer sliders at the window's edge for pitches far outside it.
void StepPage::followPage()
{
    if (state.page_2b)
        checkCroppedView_1();
    else if (state.page_2c)
        checkCroppedView_2();
}

void StepPage::pointerDragged (int x, int y)
{
    pitchCurveDragged (x, y);
}
