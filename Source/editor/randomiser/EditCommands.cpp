// The step-sequence edit commands: rotate the active pitch steps, reset the sequencer controls,
// reset the Euclidean sequencers, set every step to middle C. Each goes through the controls, and
// every control it moves takes its parameter along before the command returns: what the window
// shows after an edit is what the engine plays.
#include "editor/randomiser/RandomiserAndEdits.h"

#include "editor/steps/StepPage.h"
#include "editor/subsets/SubsetsPage.h"

#include "patterns/SequenceEdits.h"
#include "patterns/StepReadouts.h"

using tarvelin::patterns::ControlReset;
using tarvelin::patterns::ResetKind;
using tarvelin::patterns::ResetNotification;

using tarvelin::editor::RandomiserAndEdits;

void RandomiserAndEdits::CycleSequencer (int id)
{
    const int activeSteps = wholeSettingOf (slider ("midiControl2Slider"));
    for (int n = 1; n <= 21; ++n)
        state.PitchSequence_Original[(size_t) n] = tarvelin::patterns::wholeToward0 (midiPitchSlider (n).getValue());

    state.PitchSequence_Edit = tarvelin::patterns::rotatePitchSteps (state.PitchSequence_Original, activeSteps, id);
    for (int n = 1; n <= 21; ++n)
        if (state.PitchSequence_Edit[(size_t) n] != state.PitchSequence_Original[(size_t) n])
            pitchSteps.setPitchStep (n, state.PitchSequence_Edit[(size_t) n]);
}

// A control that the reset lists as notified runs its handler, and its attachment moves the
// parameter at once. One listed as quiet changes without its handler, but a bound one still takes
// its parameter along: a legato or ratchet flag cleared only on screen would keep playing.
void RandomiserAndEdits::applyControlReset (const ControlReset& reset)
{
    switch (reset.kind)
    {
        case ResetKind::toggle:
        {
            auto& toggleButton = button (reset.name);
            const bool on = reset.value >= 0.5;
            if (reset.notification == ResetNotification::none)
                setBoundToggle (toggleButton, on);
            else
                toggleButton.setToggleState (on, juce::sendNotificationSync);
            break;
        }
        case ResetKind::comboBox:
        {
            auto& list = combo (reset.name);
            const int id = (int) reset.value;
            if (list.indexOfItemId (id) >= 0)
                list.setSelectedId (id, juce::sendNotificationSync);
            break;
        }
        case ResetKind::slider:
            slider (reset.name).setValue (reset.value, juce::sendNotificationSync);
            break;
    }
}

void RandomiserAndEdits::resetSequencer()
{
    subsets.stopSubsetSequencer();
    for (const auto& reset : tarvelin::patterns::resetSequencerControls())
        applyControlReset (reset);
}

void RandomiserAndEdits::resetEuclid()
{
    for (const auto& reset : tarvelin::patterns::resetEuclidControls())
        applyControlReset (reset);
}

void RandomiserAndEdits::setToC60()
{
    resetSequencer();
    for (int n = 1; n <= 21; ++n)
        pitchSteps.setPitchStep (n, 60);
}
