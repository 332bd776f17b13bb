// What drives the morph: the A/B slider with its end toggles, the triangle pad (X and Y sliders
// with their locks), the animation and its modes, and the morph pass that shows the blend of the
// stored patches in the controls.
#include "editor/morph/PatchesAndMorphing.h"

#include "editor/ControlTable.h"
#include "editor/settings/SequencerSettings.h"
#include "editor/window/PageSwitch.h"
#include "morph/BlendCurve.h"
#include "morph/Morph.h"
#include "morph/MorphPad.h"
#include "patterns/StepReadouts.h"

#include <functional>

using tarvelin::morph::MorphTriangle;

namespace
{
// Runs `changed` when the toggle's state really changes. A button's state handler also runs when
// the pointer passes over it; acting on that would repeat a rule at every hover.
void onToggleChange (juce::Button& b, std::function<void()> changed)
{
    tarvelin::editor::WindowParts::toggleChangedSinceSeen (b);
    b.onStateChange = [&b, changed = std::move (changed)] {
        if (tarvelin::editor::WindowParts::toggleChangedSinceSeen (b))
            changed();
    };
}

MorphTriangle triangleOf (const tarvelin::EditorState& s)
{
    MorphTriangle t;
    t.x1 = s.T1_x1; t.y1 = s.T1_y1; t.x2 = s.T1_x2; t.y2 = s.T1_y2; t.x3 = s.T1_x3; t.y3 = s.T1_y3;
    t.innerX1 = s.Adjusted_T1_x1; t.innerY1 = s.Adjusted_T1_y1;
    t.innerX2 = s.Adjusted_T1_x2; t.innerY2 = s.Adjusted_T1_y2;
    t.innerX3 = s.Adjusted_T1_x3; t.innerY3 = s.Adjusted_T1_y3;
    return t;
}

constexpr const char* lockToggles[] = {
    "VelocitySteps_OverideButton", "GateLength_OverideButton", "Humanise_OverideButton",
    "PitchSequencerTranspose_OverideButton", "Swing_OverideButton", "PitchSequencerLength_OverideButton",
    "StepSize_OverideButton", "PitchSequencerRange_OverideButton", "CompressInvert_OverideButton",
    "PitchSequencerPath_OverideButton", "PitchInvert_OverideButton"
};
} // namespace

using tarvelin::editor::PatchesAndMorphing;
using tarvelin::editor::Shown;

void PatchesAndMorphing::setUpMorphDrivers()
{
    // The attachment moving the A/B slider while a window opens is no move: the instance keeps
    // playing the patch it played.
    slider ("Sequencer_Morph_ABSlider").onValueChange = [this] {
        if (! openingWindow)
            state.Orbelle_Solo = false;
    };
    slider ("Sequencer_Morph_XSlider").onValueChange = [this] { padXChanged(); };
    slider ("Sequencer_Morph_YSlider").onValueChange = [this] { padYChanged(); };

    onToggleChange (button ("Lock_Morph_XButton"), [this] {
        state.Lock_Morph_X_Value = (float) slider ("Sequencer_Morph_XSlider").getValue();
    });
    onToggleChange (button ("Lock_Morph_YButton"), [this] {
        state.Lock_Morph_Y_Value = (float) slider ("Sequencer_Morph_YSlider").getValue();
    });

    // The animation and the A/B end toggles exclude each other. All are bound: what one switches
    // off goes off with its parameter. Not while the window opens, which changes no parameter.
    // An animation the drive modes leave no room for goes off again at once, by the rule every
    // window applies, and stops nothing. The rule holds whatever state the toggle was left in
    // silently, so it runs on every state message (a pointer passing over finds it kept).
    button ("AnimationButton").onStateChange = [this] {
        if (openingWindow || ! button ("AnimationButton").getToggleState())
            return;
        driveModes.reconcileModesWithMorphing();
        if (! button ("AnimationButton").getToggleState())
            return;
        setBoundToggle (button ("MSlider_1Button"), false);
        setBoundToggle (button ("MSlider_2Button"), false);
    };
    for (const auto& [name, other] : { std::pair { "MSlider_1Button", "MSlider_2Button" },
                                       std::pair { "MSlider_2Button", "MSlider_1Button" } })
        onToggleChange (button (name), [this, name = name, other = other] {
            if (openingWindow)
                return;
            const bool on = button (name).getToggleState();
            if (button (other).getToggleState() != on)
                setBoundToggle (button (other), on);
            if (on)
                setBoundToggle (button ("AnimationButton"), false);
        });

    slider ("AnimationSpeedSlider").onValueChange = [this] {
        state.Slider_Velocity_Inc_X = state.Slider_Velocity_Inc_Y = (float) slider ("AnimationSpeedSlider").getValue() / 100.0f;
    };
    slider ("Morph_SensitivitySlider").onValueChange = [this] {
        state.Adjust_Blend_Percentage = (float) slider ("Morph_SensitivitySlider").getValue();
        if (! state.Auto_Moving_On_3D && ! openingWindow)
            state.sliderToMouse_Activate = true;
    };

    // A click on the mode that is not selected selects it and stops the animation.
    noteMorphModes();
    for (const auto& [name, other, caption] : { std::tuple { "Morph_2DButton", "Morph_3DButton", "Animate 2D" },
                                                std::tuple { "Morph_3DButton", "Morph_2DButton", "Animate 3D" } })
        button (name).onClick = [this, name = name, other = other, caption = caption] {
            const auto seen = morphModesSeen;
            noteMorphModes();
            if (openingWindow || seen != morphModesSeen)
                return;
            if (! button (name).getToggleState())
            {
                setBoundToggle (button ("AnimationButton"), false);
                setBoundToggle (button (name), true);
                setBoundToggle (button (other), false);
                label ("AnimateLabel").setText (caption, juce::dontSendNotification);
                noteMorphModes();
            }
            pageSwitch.page_Visibility();
        };

    // A mode set by the host, a preset or a recall reaches the buttons through their state, not
    // through a click: the caption and the tuning controls follow it there.
    for (const char* mode : { "Morph_2DButton", "Morph_3DButton" })
        onToggleChange (button (mode), [this] { followMorphMode(); });
}

void PatchesAndMorphing::noteMorphModes()
{
    morphModesSeen = { button ("Morph_2DButton").getToggleState(), button ("Morph_3DButton").getToggleState() };
}

// The mode the animation runs in: 2D wins when a host has switched both on.
bool PatchesAndMorphing::morph3DSelected()
{
    return button ("Morph_3DButton").getToggleState() && ! button ("Morph_2DButton").getToggleState();
}

bool PatchesAndMorphing::morphTuningShown()
{
    return (state.page_0 || state.page_1) && morph3DSelected();
}

// The "Animate" caption shows the mode the buttons hold now.
void PatchesAndMorphing::showMorphModeCaption()
{
    label ("AnimateLabel").setText (morph3DSelected() ? "Animate 3D" : "Animate 2D", juce::dontSendNotification);
}

// The caption and the 3D tuning controls, when the mode changes without a page switch.
void PatchesAndMorphing::followMorphMode()
{
    showMorphModeCaption();
    const bool tuning = morphTuningShown();
    for (const int index : tarvelin::editor::addOrder())
        if (controls.spec (index).shown == Shown::morphTuning)
            controls.component (index).setVisible (tuning);
}

// The pad sliders hold their lock value, or keep to the triangle (bouncing off its edges while
// the 3D animation runs). The correction lands inside at once and is made without notification,
// so the handler does not run again on its own correction.
void PatchesAndMorphing::padXChanged()
{
    auto& x = slider ("Sequencer_Morph_XSlider");
    if (! openingWindow && (padMovedByEditor || x.isMouseButtonDown()))
    {
        double value = state.Lock_Morph_X_Value;
        if (! button ("Lock_Morph_XButton").getToggleState())
        {
            const auto c = tarvelin::morph::correctPadX (x.getValue(), slider ("Sequencer_Morph_YSlider").getValue(),
                                                         state.Auto_Moving_On_3D, (unsigned) state.patternRandom());
            value = c.value;
            if (c.direction != 0)
                state.Auto_Velocity_X_Slider = c.direction;
        }
        if (x.getValue() != value)
            setBoundSlider (x, value);
    }
    // The attachments moving the pad while the window opens is no move of the user's: opening
    // the window never starts a morph.
    if (openingWindow)
        return;
    state.sliderToMouse_Activate = true;
    state.Orbelle_Solo = false;
}

void PatchesAndMorphing::padYChanged()
{
    auto& y = slider ("Sequencer_Morph_YSlider");
    if (! openingWindow && (padMovedByEditor || y.isMouseButtonDown()))
    {
        double value = state.Lock_Morph_Y_Value;
        if (! button ("Lock_Morph_YButton").getToggleState())
        {
            const auto c = tarvelin::morph::correctPadY (slider ("Sequencer_Morph_XSlider").getValue(), y.getValue(),
                                                         state.Auto_Moving_On_3D, (unsigned) state.patternRandom());
            value = c.value;
            if (c.direction != 0)
                state.Auto_Velocity_Y_Slider = c.direction;
        }
        if (y.getValue() != value)
            setBoundSlider (y, value);
    }
    // The attachments moving the pad while the window opens is no move of the user's: opening
    // the window never starts a morph.
    if (openingWindow)
        return;
    state.sliderToMouse_Activate = true;
    state.Orbelle_Solo = false;
}

tarvelin::morph::MorphSettings PatchesAndMorphing::morphSettingsFromControls()
{
    auto isOn = [this] (const char* name) { return button (name).getToggleState(); };
    tarvelin::morph::MorphSettings s;
    s.divisor = tarvelin::morph::blendDivisor (isOn ("Morph_2DButton"), slider ("Morph_SensitivitySlider").getValue());
    bool* locks[] = { &s.locks.velocitySteps, &s.locks.gateLength, &s.locks.humanise, &s.locks.transpose,
                      &s.locks.swing, &s.locks.pitchSteps, &s.locks.stepSize, &s.locks.range,
                      &s.locks.compress, &s.locks.path, &s.locks.pitchInvert };
    for (size_t i = 0; i < std::size (lockToggles); ++i)
        *locks[i] = isOn (lockToggles[i]);
    s.excludeRhythm = isOn ("ExcludeRhythmButton");
    s.excludePrimary = isOn ("ExcludePrimaryButton");
    s.excludeDynamics = isOn ("ExcludeRhythmDynamicsButton");
    return s;
}

void PatchesAndMorphing::Morph_Sequencer_States()
{
    const auto settings = morphSettingsFromControls();
    const auto shown = shownPatchValues();
    if (state.Pathway_2 == 1)
        showPatchValues (tarvelin::morph::morphTriangle (state.P1, state.P2, state.P3,
                                                         { state.distance_Aa_1, state.distance_Bb_1 }, settings, shown));
    else
        showPatchValues (tarvelin::morph::morphAB (state.P1, state.P2, state.P3,
                                                   (float) slider ("Sequencer_Morph_ABSlider").getValue(), settings, shown));
}

// Every point of the triangle morphs, corners and edges included; the test is made on the pad
// position, not on the indicator's whole pixels.
void PatchesAndMorphing::Indicator_Moving (double padX, double padY)
{
    checkButtonState (0);
    if (! tarvelin::morph::padInsideTriangle (padX, padY))
        return;
    const auto at = tarvelin::morph::padToPixel (triangleOf (state), padX, padY);
    state.currentX_i = (float) at.x;
    state.currentY_i = (float) at.y;
    const auto drives = tarvelin::morph::trianglePosition (padX, padY);
    state.distance_Aa_1 = drives.fromA;
    state.distance_Bb_1 = drives.fromB;

    if (button ("MorphModeButton").getToggleState() && ! state.Orbelle_Solo)
    {
        state.Pathway_2 = 1;
        Morph_Sequencer_States();
    }
}

void PatchesAndMorphing::moveIndicatorToPad()
{
    Indicator_Moving (slider ("Sequencer_Morph_XSlider").getValue(), slider ("Sequencer_Morph_YSlider").getValue());
}

// The timer's part of the morph: the A/B morph while its end toggles are on, the animation step,
// the pad read-outs and the marking of the patch the A/B slider stands on.
void PatchesAndMorphing::runMorphTick()
{
    // Nothing to morph between before the first paint has chosen this instance's patches.
    if (state.First_Run)
        return;
    auto isOn = [this] (const char* name) { return button (name).getToggleState(); };
    const bool abToggles = isOn ("MSlider_1Button") || isOn ("MSlider_2Button");
    // The A/B toggles and the animation exclude each other: switching one on switches the other
    // off. A project saved with both on plays the A/B morph, so "Animate" goes off with its
    // parameter: a ticked box that animates nothing would say something the morph does not do.
    if (abToggles)
    {
        state.Auto_Moving_On_2D = state.Auto_Moving_On_3D = false;
        if (isOn ("AnimationButton"))
            setBoundToggle (button ("AnimationButton"), false);
    }
    if (abToggles || state.Auto_Moving_On_2D)
    {
        state.Pathway_2 = 0;
        Morph_Sequencer_States();
    }

    auto& x = slider ("Sequencer_Morph_XSlider");
    auto& y = slider ("Sequencer_Morph_YSlider");
    state.sliderValue_X = (float) x.getValue();
    state.sliderValue_Y = (float) y.getValue();

    if (isOn ("AnimationButton") && ! abToggles)
    {
        if (isOn ("Morph_3DButton"))
        {
            state.Auto_Moving_On_3D = true;
            state.Auto_Moving_On_2D = false;
        }
        if (isOn ("Morph_2DButton"))
        {
            state.Auto_Moving_On_3D = false;
            state.Auto_Moving_On_2D = true;
        }
        if (state.Auto_Moving_On_2D)
            AutoMove2D();
        if (state.Auto_Moving_On_3D)
        {
            state.sliderValue_X += (float) state.Auto_Velocity_X_Slider * state.Slider_Velocity_Inc_X;
            state.sliderValue_Y += (float) state.Auto_Velocity_Y_Slider * state.Slider_Velocity_Inc_Y;
            // As a hand would move them: the handlers keep the point in the triangle, once each.
            const juce::ScopedValueSetter<bool> byEditor (padMovedByEditor, true);
            x.setValue (state.sliderValue_X, juce::sendNotificationSync);
            y.setValue (state.sliderValue_Y, juce::sendNotificationSync);
            moveIndicatorToPad();
        }
    }
    else if (! isOn ("AnimationButton"))
    {
        state.Auto_Moving_On_2D = state.Auto_Moving_On_3D = false;
    }

    showPadReadouts();

    if (abToggles || state.Auto_Moving_On_2D)
    {
        state.Pathway_2 = 0;
        const double ab = slider ("Sequencer_Morph_ABSlider").getValue();
        if (ab == 100.0)
            checkButtonState (2);
        else if (ab == 0.0)
            checkButtonState (1);
        else if (ab > 0.0 && ab < 100.0)
            checkButtonState (0);
    }
}

// The pad's X and Y read-outs, from the instance's pad position.
void PatchesAndMorphing::showPadReadouts()
{
    label ("Sequencer_Morph_XValueLabel").setText ("[" + juce::String (tarvelin::patterns::wholeToward0 (state.sliderValue_X)) + "]", juce::dontSendNotification);
    label ("Sequencer_Morph_YValueLabel").setText ("[" + juce::String (tarvelin::patterns::wholeToward0 (state.sliderValue_Y)) + "]", juce::dontSendNotification);
}

// The morph-mode buttons belong to the morph page only: a window opened on another page must not
// show them over that page's own controls. The tuning controls show with "Morph 3D" selected.
void PatchesAndMorphing::followPage()
{
    const bool tuningShown = morphTuningShown();
    for (const int index : addOrder())
        if (controls.spec (index).shown == Shown::morphTuning)
            controls.component (index).setVisible (tuningShown);
    button ("Morph_2DButton").setVisible (state.page_0);
    button ("Morph_3DButton").setVisible (state.page_0);
    showMorphModeCaption();
}
