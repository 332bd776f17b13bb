// The sequencer-settings page: eight bar sliders with a read-out and a caption each, and the
// "Pitch Invert" toggle. The handlers keep whole-number settings whole, write the read-outs, keep
// the step size legal for the step count and path, and refresh the note names.
#include "editor/settings/SequencerSettings.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/steps/StepPage.h"
#include "editor/window/PageSwitch.h"

#include "editor/ControlStyle.h"

#include "patterns/StepReadouts.h"
#include "patterns/StepSizeRules.h"

#include <array>
#include <cmath>

using tarvelin::patterns::wholeToward0;

namespace
{
struct SettingRow
{
    const char* slider;
    const char* readout;
    const char* caption;
    const char* captionText;
    const char* initialReadout;
    int y;
    double minimum, maximum, interval; // the attachment replaces these with the parameter's range
};

// Top to bottom as on screen; the swing row (y 265) belongs to the swing controls.
constexpr std::array<SettingRow, 8> rows { {
    { "midiControl1Slider", "midiControl1ValueLabel", "VelocitySequencerStepsLabel", "Velocity Sequencer Steps", "4", 90, 1, 8, 0.1 },
    { "midiControl2Slider", "midiControl2ValueLabel", "PitchSequencerStepsLabel", "Pitch Sequencer Steps", "8", 115, 1, 21, 0.1 },
    { "midiControl4Slider", "midiControl4ValueLabel", "PitchSequencerPathLabel", "Pitch Sequencer Path", "->", 140, 1, 9, 1 },
    { "midiControl5Slider", "midiControl5ValueLabel", "PitchSequencerRangeLabel", "Pitch Sequencer Range", "100%", 165, 1, 200, 1 },
    { "midiControl6Slider", "midiControl6ValueLabel", "TransposeLabel", "Transpose", "0", 190, -36, 36, 0.1 },
    { "midiControl10Slider", "midiControl10ValueLabel", "CIPivotLabel", "C&IPivot", "C", 215, 36, 84, 1 },
    { "midiControl8Slider", "midiControl8ValueLabel", "HumaniseLabel", "Humanise", "100", 240, 0, 1000, 1 },
    { "midiControl3Slider", "midiControl3ValueLabel", "GateLengthLabel", "Gate Length", "3000", 290, 100, 9000, 100 },
} };

// The short captions the page shows beside the read-outs, with the widths that keep them clear
// of the velocity block.
struct ShortCaption
{
    const char* caption;
    const char* text; // nullptr keeps the caption's own text
    int width;
};

constexpr std::array<ShortCaption, 9> shortCaptions { {
    { "VelocitySequencerStepsLabel", "Steps [V]", 130 },
    { "PitchSequencerStepsLabel", "Steps [P]", 120 },
    { "PitchSequencerPathLabel", "Path", 100 },
    { "PitchSequencerRangeLabel", "Range", 90 },
    { "TransposeLabel", "Transpose", 80 },
    { "CIPivotLabel", "C&I Pivot", 80 },
    { "HumaniseLabel", nullptr, 75 },
    { "SwingLabel", nullptr, 55 },
    { "GateLengthLabel", "Gate", 45 },
} };
} // namespace

using tarvelin::editor::SequencerSettings;

void SequencerSettings::setUpSettingsPage()
{
    for (const auto& row : rows)
    {
        auto& readout = label (row.readout);
        readout.setText (row.initialReadout, juce::dontSendNotification);
        readout.setFont (juce::Font (15.0f, row.readout == std::string_view ("midiControl4ValueLabel") ? juce::Font::bold : juce::Font::plain));
        readout.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
        readout.setJustificationType (juce::Justification::centred);

        label (row.caption).setText (row.captionText, juce::dontSendNotification);

        auto& bar = slider (row.slider);
        bar.setSliderStyle (juce::Slider::LinearBar);
        bar.setRange (row.minimum, row.maximum, row.interval);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
        bar.setPopupDisplayEnabled (false, false, &parts.window, 2000);
        bar.setColour (juce::Slider::trackColourId, juce::Colour (0xff888888));
    }

    tarvelin::editor::styleCaption (label ("midiControl10OctaveLabel"), "C", 11.0f, 0xffeeeeee);

    auto& invert = button ("midiControl7Button");
    invert.setButtonText ("Pitch Invert");
    invert.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
    invert.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));

    // Whole-number settings: a value between whole numbers (host automation, a morph) is put on
    // the nearest one, so the read-out, the parameter and the engine agree. Not while the window
    // opens: opening never changes a parameter, so the read-out shows the whole number the engine
    // plays for the value as it stands, which is the same nearest one.
    auto wholeSetting = [this] (const char* name) {
        auto& s = slider (name);
        const int whole = wholeSettingOf (s);
        if (! openingWindow && s.getValue() != (double) whole)
            setBoundSlider (s, whole);
        return whole;
    };
    auto showReadout = [this] (const char* name, const juce::String& text) { label (name).setText (text, juce::dontSendNotification); };
    auto pitchStepsIncludedInLoop = [this] {
        if (state.IncludePitchSequenceLCM)
            state.Euclidean_Changed_1 = true;
    };

    slider ("midiControl1Slider").onValueChange = [=] {
        showReadout ("midiControl1ValueLabel", juce::String (wholeSetting ("midiControl1Slider")));
        state.VelocityLiveCheck_Active = true;
        state.viewerChanged_Active = true;
    };
    slider ("midiControl2Slider").onValueChange = [=] {
        const int steps = wholeSetting ("midiControl2Slider");
        showReadout ("midiControl2ValueLabel", juce::String (steps));
        const int path = wholeSettingOf (slider ("midiControl4Slider"));
        applyStepSize (tarvelin::patterns::stepSizeAfterStepCountChange (combo ("stepSizeCombo").getSelectedId(), steps, path));
        state.SequencerLiveCheck_Active = true;
        state.viewerChanged_Active = true;
        pitchStepsIncludedInLoop();
    };
    slider ("midiControl3Slider").onValueChange = [=] {
        showReadout ("midiControl3ValueLabel", juce::String (wholeToward0 (slider ("midiControl3Slider").getValue())));
        state.viewerChanged_Active = true;
    };
    slider ("midiControl4Slider").onValueChange = [=] {
        const int path = wholeSetting ("midiControl4Slider");
        showReadout ("midiControl4ValueLabel", tarvelin::patterns::SequencerPathway (path));
        const int steps = wholeSettingOf (slider ("midiControl2Slider"));
        applyStepSize (tarvelin::patterns::stepSizeAfterPathChange (combo ("stepSizeCombo").getSelectedId(), steps, path));
        state.viewerChanged_Active = true;
        pitchStepsIncludedInLoop();
    };
    slider ("midiControl5Slider").onValueChange = [=] {
        showReadout ("midiControl5ValueLabel", tarvelin::patterns::NumberToNumber_P (wholeSetting ("midiControl5Slider")));
        pitchSteps.realiseIfUnlocked();
        state.viewerChanged_Active = true;
    };
    slider ("midiControl6Slider").onValueChange = [=] {
        showReadout ("midiControl6ValueLabel", juce::String (wholeSetting ("midiControl6Slider")));
        pitchSteps.realiseIfUnlocked();
        state.viewerChanged_Active = true;
    };
    slider ("midiControl8Slider").onValueChange = [=] {
        showReadout ("midiControl8ValueLabel", juce::String (wholeToward0 (slider ("midiControl8Slider").getValue())));
        state.viewerChanged_Active = true;
    };
    slider ("midiControl10Slider").onValueChange = [=] {
        const int pivot = wholeSetting ("midiControl10Slider");
        showReadout ("midiControl10ValueLabel", tarvelin::patterns::NumberToNote (pivot, button ("midiControl17Button").getToggleState()));
        showReadout ("midiControl10OctaveLabel", tarvelin::patterns::octaveText (pivot));
        pitchSteps.realiseIfUnlocked();
        state.viewerChanged_Active = true;
    };
    invert.onStateChange = [this] {
        if (! state.RealityLock)
            pitchSteps.realiseSequencer();
    };
}

// A read-out is written by its slider's handler, which an attachment runs only when it moves the
// slider; a parameter at the slider's starting value (a swing of 0) would leave the starting text.
void SequencerSettings::refreshSettingReadouts()
{
    for (const auto& row : rows)
        if (auto& s = slider (row.slider); s.onValueChange != nullptr)
            s.onValueChange();
    if (auto& swing = slider ("midiSwingSlider"); swing.onValueChange != nullptr)
        swing.onValueChange();
}

void SequencerSettings::layOutSettingsPage()
{
    for (const auto& row : rows)
    {
        label (row.readout).setBounds (225, row.y, 50, 20);
        label (row.caption).setBounds (275, row.y, 200, 20);
        slider (row.slider).setBounds (50, row.y, 175, 20);
    }
    // The pivot's octave sits over the right of its note name, a little raised.
    label ("midiControl10OctaveLabel").setBounds (247, 207, 30, 20);
    button ("midiControl7Button").setBounds (48, 313, 100, 25);
}

// The step-size list says what the engine plays: a change goes to the list and its parameter at
// once, with what the list's own handler would do after it.
void SequencerSettings::applyStepSize (int stepSize)
{
    auto& list = combo ("stepSizeCombo");
    if (openingWindow || list.getSelectedId() == stepSize)
        return;
    setBoundCombo (list, stepSize);
    state.viewerChanged_Active = true;
    state.Euclidean_Changed_1 = true;
}

void SequencerSettings::paintSettingsCaptions (juce::Graphics& g)
{
    if (! state.page_0 && ! state.page_1)
        return;

    g.setFont (12.0f);
    g.setColour (juce::Colour (0xfff5f5f5));
    g.drawFittedText ("Mute", 600, 298, 50, 35, juce::Justification::left, 1);

    shortenSettingCaptions();
}

// The settings captions are shown only on the morph and settings pages, always in their short
// form. The layout gives them their short form too, so a window opened on any page holds the same
// captions as one that has painted those pages.
void SequencerSettings::shortenSettingCaptions()
{
    for (const auto& c : shortCaptions)
    {
        auto& caption = label (c.caption);
        const auto bounds = caption.getBounds();
        caption.setBounds (bounds.getX(), bounds.getY(), c.width, bounds.getHeight());
        if (c.text != nullptr)
            caption.setText (c.text, juce::dontSendNotification);
    }
}

SequencerSettings::SequencerSettings (WindowParts& windowParts, StepPage& stepPage, EuclideanRhythms& euclidean,
                                                        PatternMatchPage& patternMatch, PageSwitch& pages)
    : Feature (windowParts), pitchSteps (stepPage), rhythms (euclidean), matcher (patternMatch), pageSwitch (pages)
{
}

void SequencerSettings::setUp()
{
    setUpSettingsPage();
    setUpVelocityAndQuantiser();
    setUpSequenceLists();
    setUpModeSettingsPage();
}

void SequencerSettings::layOut()
{
    layOutSettingsPage();
    layOutVelocityAndQuantiser();
    layOutSequenceLists();
    layOutModeSettingsPage();
    shortenSettingCaptions();
}

// The lists get their starting items silently, so the work a first selection sets off runs
// here, once per window (a host resize does not repeat it). The handlers hold back what would
// move another setting while the window opens: opening never changes a parameter.
void SequencerSettings::show()
{
    refreshSettingReadouts();
    for (const char* name : { "MetreCombo", "masterLoopCombo", "stepSizeCombo" })
        if (auto& list = combo (name); list.onChange != nullptr)
            list.onChange();
    showMorphTab();
}

void SequencerSettings::paint (juce::Graphics& g)
{
    label ("LoopMasterLabel").setText ("Loop Master [" + juce::String (state.Loop_Master_Counter) + "]", juce::dontSendNotification);
    paintSettingsCaptions (g);
}
