// The block that pages 0 and 1 share: the velocity sequence (eight steps with mutes, master level
// and compression), the quantiser keyboard, the bar division and the swing bar.
#include "editor/settings/SequencerSettings.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/steps/StepPage.h"
#include "editor/window/PageSwitch.h"

#include "patterns/StepReadouts.h"

#include <array>

using tarvelin::editor::numberedName;

namespace
{
// One volume slider's placement and range, so that set-up and layout both walk the same ten
// controls from one table.
struct VelocitySlider
{
    int number;         // midiVolume<number>: 0 master, 1..8 steps, 9 compression
    int x;              // of the slider; its label starts a few pixels left
    int labelX;
    const char* suffix; // shown in the pop-up while dragging
    // Upper end of the slider's range: 100 for the master and compression sliders, 127 for the
    // eight steps.
    double maximum;
};

// Entry 0 is the master at x 565, entry 9 the compression slider at 605, and entries 1 to 8 the
// steps, 25 pixels apart from 635; step 8, for example, lands at 635 + 25 * 7 = 810.
std::array<VelocitySlider, 10> velocitySliders()
{
    std::array<VelocitySlider, 10> v {};
    v[0] = { 0, 565, 560, "  Volume Master", 100.0 };
    for (int n = 1; n <= 8; ++n)
        v[(size_t) n] = { n, 635 + 25 * (n - 1), 630 + 25 * (n - 1), nullptr, 127.0 };
    v[9] = { 9, 605, 603, "  Velocity Compress", 100.0 };
    return v;
}

// The twelve keys as a keyboard octave: naturals in the lower row, sharps and flats above, with
// a gap between E and F.
struct QuantiserKey
{
    int x, y;
};

// Indexed by key number minus one. The y value 140 is the lower row and 115 the upper; x grows by
// 20 pixels, except for the 40-pixel jump from the fifth entry to the sixth.
constexpr std::array<QuantiserKey, 12> quantiserKeys { {
    { 560, 140 }, { 580, 115 }, { 600, 140 }, { 620, 115 }, { 640, 140 }, { 680, 140 },
    { 700, 115 }, { 720, 140 }, { 740, 115 }, { 760, 140 }, { 780, 115 }, { 800, 140 },
} };

// Sets the text without notifying, then the font height, centring and text colour.
void styleLabel (juce::Label& l, const juce::String& text, float height, juce::uint32 colour)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height));
    l.setJustificationType (juce::Justification::centred);
    l.setColour (juce::Label::textColourId, juce::Colour (colour));
}
} // namespace

using tarvelin::editor::SequencerSettings;

// Styles the controls, sets their starting values and connects their handlers;
// layOutVelocityAndQuantiser places the same controls.
void SequencerSettings::setUpVelocityAndQuantiser()
{
    for (const auto& v : velocitySliders())
    {
        auto& velocity = slider (numberedName ("midiVolume", v.number, "Slider"));
        velocity.setSliderStyle (juce::Slider::LinearVertical);
        velocity.setRange (0.0, v.maximum, 1.0);
        velocity.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
        velocity.setPopupDisplayEnabled (true, false, &parts.window, 2000);
        // A step has no suffix in the table, so one is built from its number: step 3 shows "
        // Velocity Step [3]".
        velocity.setTextValueSuffix (v.suffix != nullptr ? juce::String (v.suffix) : "  Velocity Step [" + juce::String (v.number) + "]");
        velocity.setColour (juce::Slider::thumbColourId, juce::Colour (0xffc3c3c3));

        auto& caption = label (numberedName ("midiVolume", v.number, "Label"));
        // Only the step captions show a number; the master and compression captions are left
        // empty, and MasterLabel and CompLabel name those two sliders.
        const bool isStep = v.number >= 1 && v.number <= 8;
        caption.setText (isStep ? juce::String (v.number) : juce::String(), juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    }
    // Muting a velocity step only marks the viewer for a refresh.
    for (int n = 1; n <= 8; ++n)
        button (numberedName ("midiVelocityMute_", n, "Button")).onStateChange = [this] { state.viewerChanged_Active = true; };

    styleLabel (label ("MasterLabel"), "Master", 11.0f, 0xffaaaaaa);
    styleLabel (label ("CompLabel"), "Comp", 11.0f, 0xffaaaaaa);

    // Quantiser: its switch and keys change the notes the step names show.
    styleLabel (label ("QuantiserLabel"), "Quantiser", 13.0f, 0xffffffff);
    // The quantiser switch and all twelve keys share this handler. It flags the quantiser table
    // for an update and rewrites the note names, unless a realisation is already running.
    auto quantiserChanged = [this] {
        state.updateQuantised_Active = true;
        pitchSteps.realiseIfUnlocked();
    };
    auto& quantiserOn = button ("midiControl9Button");
    quantiserOn.setButtonText ({});
    quantiserOn.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
    quantiserOn.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
    quantiserOn.onStateChange = quantiserChanged;
    for (int k = 1; k <= 12; ++k)
    {
        auto& key = button (numberedName ("midiQuantiser", k, "Button"));
        key.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffff9933));
        key.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
        key.onStateChange = quantiserChanged;
    }

    // Bar division: the master loop follows it, one bar long.
    styleLabel (label ("PolyrhythmicDivLabel"), "polyRHYTHMIC Div.", 12.0f, 0xffffffff);
    auto& metre = combo ("MetreCombo");
    // Each item's id equals its division, from 4 to 32, so getSelectedId gives the division
    // directly.
    for (int division = 4; division <= 32; ++division)
        metre.addItem (juce::String (division), division);
    metre.setSelectedId (16, juce::dontSendNotification);
    // Choosing 16 stores "16ths" and moves the master loop list to item 17, which is the division
    // plus one. The lowest common multiple is recalculated on every change.
    metre.onChange = [this] {
        const int division = combo ("MetreCombo").getSelectedId();
        state.MetreDivision = std::to_string (division) + "ths";
        auto& masterLoop = combo ("masterLoopCombo");
        // The loop is left alone while the window opens or a full preset is applied, and when it
        // already matches. The test division >= 1 excludes id 0, which means no item is selected.
        if (! openingWindow && ! parts.applyingFullPreset && division >= 1 && masterLoop.getSelectedId() != division + 1)
        {
            setBoundCombo (masterLoop, division + 1);
            masterLoopChanged();
        }
        rhythms.LowestCommonMultiple();
    };

    // Swing: whole percentages only.
    auto& swing = slider ("midiSwingSlider");
    swing.setSliderStyle (juce::Slider::LinearBar);
    // The swing range runs from 0 to 34 percent in whole steps.
    swing.setRange (0.0, 34.0, 1.0);
    swing.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    // The pop-up is off because midiSwingValueLabel shows the value beside the bar.
    swing.setPopupDisplayEnabled (false, false, &parts.window, 2000);
    swing.setColour (juce::Slider::trackColourId, juce::Colour (0xff888888));
    styleLabel (label ("midiSwingValueLabel"), "0", 15.0f, 0xffeeeeee);
    label ("SwingLabel").setText ("Swing", juce::dontSendNotification);
    // A host value with a fraction is written back as its whole part, unless the window is
    // opening. The label then shows that whole part, for example "12%".
    swing.onValueChange = [this] {
        auto& s = slider ("midiSwingSlider");
        const int whole = wholeSettingOf (s);
        if (! openingWindow && s.getValue() != (double) whole)
            setBoundSlider (s, whole);
        label ("midiSwingValueLabel").setText (juce::String (whole) + "%", juce::dontSendNotification);
    };
}

void SequencerSettings::layOutVelocityAndQuantiser()
{
    for (const auto& v : velocitySliders())
    {
        // Every label in the row sits at y 190, directly above its 90-pixel slider, which starts
        // at y 210.
        label (numberedName ("midiVolume", v.number, "Label")).setBounds (v.labelX, 190, 20, 20);
        slider (numberedName ("midiVolume", v.number, "Slider")).setBounds (v.x, 210, 10, 90);
    }
    for (int n = 1; n <= 8; ++n)
        button (numberedName ("midiVelocityMute_", n, "Button")).setBounds (627 + 25 * (n - 1), 305, 23, 20);
    label ("MasterLabel").setBounds (552, 190, 35, 20);
    label ("CompLabel").setBounds (592, 190, 35, 20);

    label ("QuantiserLabel").setBounds (578, 65, 70, 20);
    button ("midiControl9Button").setBounds (600, 85, 25, 25);
    for (int k = 1; k <= 12; ++k)
        button (numberedName ("midiQuantiser", k, "Button")).setBounds (quantiserKeys[(size_t) k - 1].x, quantiserKeys[(size_t) k - 1].y, 25, 20);

    label ("PolyrhythmicDivLabel").setBounds (700, 65, 110, 20);
    combo ("MetreCombo").setBounds (725, 87, 60, 18);

    slider ("midiSwingSlider").setBounds (50, 265, 175, 20);
    label ("midiSwingValueLabel").setBounds (225, 265, 50, 20);
    label ("SwingLabel").setBounds (275, 265, 200, 20);
}
