// What the paint pass draws and places for the step page: the row captions, the guide lines
// behind the pitch sliders, the step-count strip above the columns, and the flag-row refresh.
#include "editor/steps/StepPage.h"

#include <array>
#include <vector>

namespace
{
struct GuideLine
{
    float y;
    bool dim; // a black key in the octave views
};

// Full range: one line per octave, 0 at the bottom (y 300) to 120 at the top.
const std::vector<GuideLine> fullRangeLines { { 129, false }, { 145, false }, { 164, false }, { 180, false },
                                              { 196, false }, { 215, false }, { 232, false }, { 249, false },
                                              { 265, false }, { 282, false }, { 300, false } };

// One octave, top (semitone 12) to bottom (semitone 0), 15 pixels a semitone; black keys dim.
const std::vector<GuideLine> oneOctaveLines { { 120, false }, { 135, false }, { 150, true }, { 165, false },
                                              { 180, true }, { 195, false }, { 210, true }, { 225, false },
                                              { 240, false }, { 255, true }, { 270, false }, { 285, true },
                                              { 300, false } };

const std::vector<GuideLine> twoOctaveLines { { 120, false }, { 127, false }, { 134, true }, { 142, false }, { 150, true },
                                              { 157, false }, { 164, true }, { 172, false }, { 179, false }, { 187, true },
                                              { 194, false }, { 201, true }, { 209, false }, { 217, false }, { 225, true },
                                              { 232, false }, { 240, true }, { 247, false }, { 254, true }, { 262, false },
                                              { 270, false }, { 278, true }, { 285, false }, { 293, true }, { 301, false } };

void drawGuideLines (juce::Graphics& g, const std::vector<GuideLine>& lines, float thickness)
{
    for (const auto& line : lines)
    {
        g.setColour (juce::Colour (line.dim ? 0x11aaaaaa : 0x99aaaaaa));
        g.drawLine (70.0f, line.y, 805.0f, line.y, thickness);
    }
}
} // namespace

using tarvelin::editor::StepPage;

void StepPage::paintStepPageTexts (juce::Graphics& g)
{
    auto& stepCount = slider ("midiControl2Slider");
    if (! state.page_2)
    {
        stepCount.setSliderStyle (juce::Slider::LinearBar);
        stepCount.setBounds (50, 115, 175, 20);
        stepCount.setColour (juce::Slider::trackColourId, juce::Colour (0xff888888));
        return;
    }

    g.setFont (13.0f);
    g.setColour (juce::Colour (0xffffffff));
    const std::array<std::pair<const char*, const char*>, 3> rowCaptions { { { "ParallelButton", "/P/" },
                                                                             { "LegatoButton", "Leg." },
                                                                             { "RatchetButton", "Rat." } } };
    for (const auto& [selector, text] : rowCaptions)
        if (button (selector).getToggleState())
            g.drawFittedText (text, 30, 332, 30, 35, juce::Justification::centred, 1);
    g.drawFittedText ("Kill", 30, 357, 30, 35, juce::Justification::centred, 1);
    g.drawFittedText ("Mute", 30, 382, 30, 35, juce::Justification::centred, 1);

    // The octave-range list only means something in the window views.
    const bool windowView = button ("Octave_1Button").getToggleState() || button ("Octave_2Button").getToggleState();
    label ("rangeValueLabel").setVisible (windowView);
    combo ("rangeValueCombo").setVisible (windowView);

    // On this page the step count is a strip spanning the columns it counts.
    stepCount.setSliderStyle (juce::Slider::LinearHorizontal);
    stepCount.setBounds (78, 70, 712, 15);
    stepCount.setColour (juce::Slider::thumbColourId, juce::Colour (0xffff9933));
    stepCount.setColour (juce::Slider::trackColourId, juce::Colour (0x10ffffff));
    stepCount.setColour (juce::Slider::backgroundColourId, juce::Colour (0x20ffffff));
}

void StepPage::paintStepPageGuideLines (juce::Graphics& g)
{
    if (! state.page_2)
        return;
    if (button ("Octave_AllButton").getToggleState())
        drawGuideLines (g, fullRangeLines, 3.0f);
    if (button ("Octave_1Button").getToggleState())
        drawGuideLines (g, oneOctaveLines, 14.0f);
    if (button ("Octave_2Button").getToggleState())
        drawGuideLines (g, twoOctaveLines, 6.0f);
}

void StepPage::refreshRowSelectors()
{
    if (button ("LegatoButton").getToggleState())
        changeAUXView_L();
    else if (! button ("ParallelButton").getToggleState())
        changeAUXView_R();
}

// The sequencer settings, swing included, show on page 1, and on page 0 only while its
// "Sequencer Settings" view is on; the step count also shows on page 2 as the strip above the
// columns. The page switch shows the swing row with the velocity block on page 0; without the
// view it would stand there alone.
void StepPage::applySettingsOverlay()
{
    const bool overlay = state.page_0 && button ("View_SequencerButton").getToggleState();
    state.View_Sequencer_Settings = overlay;

    if (state.page_0 || state.page_1)
    {
        const bool shown = state.page_1 || overlay;
        for (const char* setting : { "midiControl1", "midiControl2", "midiControl3", "midiControl4", "midiControl5",
                                     "midiControl6", "midiControl8", "midiControl10", "midiSwing" })
        {
            slider (std::string (setting) + "Slider").setVisible (shown);
            label (std::string (setting) + "ValueLabel").setVisible (shown);
        }
        for (const char* caption : { "VelocitySequencerStepsLabel", "PitchSequencerStepsLabel", "GateLengthLabel",
                                     "PitchSequencerPathLabel", "PitchSequencerRangeLabel", "TransposeLabel",
                                     "HumaniseLabel", "CIPivotLabel", "SwingLabel" })
            label (caption).setVisible (shown);
        label ("midiControl10OctaveLabel").setVisible (shown);
    }
    button ("midiControl7Button").setVisible (state.page_1 || overlay);

    // The lock beside each row: only while "Override Selected" says which settings a morph skips.
    // Off the two pages the nine rows' locks go with their rows; the step-size and invert locks
    // stay as the page switch left them.
    const bool locksShown = (state.page_1 || overlay) && button ("Morph_OveriderButton").getToggleState();
    for (const char* lock : { "VelocitySteps", "PitchSequencerLength", "PitchSequencerPath", "PitchSequencerRange",
                              "PitchSequencerTranspose", "CompressInvert", "Humanise", "Swing", "GateLength" })
        button (std::string (lock) + "_OverideButton").setVisible (locksShown);
    if (state.page_0 || state.page_1)
        for (const char* lock : { "StepSize", "PitchInvert" })
            button (std::string (lock) + "_OverideButton").setVisible (locksShown);

    slider ("midiControl2Slider").setVisible (state.page_2 || state.page_1 || overlay);
}

void StepPage::paint (juce::Graphics& g)
{
    paintStepPageTexts (g);
    paintStepPageGuideLines (g);
    refreshRowSelectors();
    applySettingsOverlay();
}
