// Note names under the step columns. With "PPV" on they name the note the engine plays for the
// step: the same transform and quantiser code the step engine runs, fed with the settings the
// controls show, so a name on screen is the note heard.
#include "editor/steps/StepPage.h"

#include "patterns/StepReadouts.h"

using tarvelin::editor::numberedName;
using tarvelin::patterns::wholeToward0;

using tarvelin::editor::StepPage;

tarvelin::patterns::PitchSettings StepPage::pitchSettingsFromControls()
{
    tarvelin::patterns::PitchSettings s;
    s.pivot = wholeSettingOf (slider ("midiControl10Slider"));
    s.rangePercent = wholeSettingOf (slider ("midiControl5Slider"));
    s.transpose = wholeSettingOf (slider ("midiControl6Slider"));
    s.invert = button ("midiControl7Button").getToggleState();
    s.quantiserOn = button ("midiControl9Button").getToggleState();
    // The keys are read as they stand now, not from the table the next paint refreshes: a key
    // just switched is already what the engine plays.
    for (int k = 1; k <= 12; ++k)
        s.keys[(size_t) k - 1] = button (numberedName ("midiQuantiser", k, "Button")).getToggleState();
    return s;
}

int StepPage::realNoteValue (int pitch)
{
    return tarvelin::patterns::realiseNote (pitch, pitchSettingsFromControls());
}

void StepPage::realiseSequencer()
{
    const bool playedNotes = button ("RealNoteNameButton").getToggleState();
    const bool numbers = button ("midiControl17Button").getToggleState();
    const auto settings = pitchSettingsFromControls();

    for (int n = 1; n <= 21; ++n)
    {
        const int pitch = juce::jlimit (0, 127, wholeToward0 (midiPitchSlider (n).getValue()));
        const int note = playedNotes ? tarvelin::patterns::realiseNote (pitch, settings) : pitch;
        label (numberedName ("StepNote", n, "Label")).setText (tarvelin::patterns::NumberToNote (note, numbers), juce::dontSendNotification);
        label (numberedName ("StepOctave", n, "Label")).setText (tarvelin::patterns::octaveText (note), juce::dontSendNotification);
    }
    state.RealityLock = false;
}

// Handlers that change what the names show call this; a realisation already running (a handler
// set off from inside it) is not started a second time.
void StepPage::realiseIfUnlocked()
{
    if (state.RealityLock)
        return;
    state.RealityLock = true;
    realiseSequencer();
}

void StepPage::updateQuantised()
{
    for (int k = 1; k <= 12; ++k)
        state.QuantiserActive[(size_t) k] = button (numberedName ("midiQuantiser", k, "Button")).getToggleState();
}
