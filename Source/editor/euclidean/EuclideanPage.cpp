// The Euclidean page: four columns of rhythm settings (activity type, length, pulses, offset,
// speed, "Rev" and "Inv"), the "Include Pitch" switch and the viewer's information lines; the
// footer's viewer list. The handlers keep each column legal and mark the sequencer for the next
// paint, which recomputes its rhythm for the viewer and the loop length the engine plays.
#include "editor/euclidean/EuclideanRhythms.h"

#include "editor/ControlStyle.h"

#include "patterns/EuclideanControlRules.h"
#include "patterns/StepReadouts.h"

#include <array>
#include <vector>

using tarvelin::editor::numberedName;

namespace
{
constexpr int numSequencers = 4;
constexpr std::array<const char*, 4> sequencerNames { "Sequencer I", "Sequencer II", "Sequencer III", "Sequencer IV" };
constexpr std::array<const char*, 4> activityTypes { "Not Active", "Pitch Only", "Rhythm Only", "Pitch and Rhythm" };

int columnX (int n) { return 61 + 200 * (n - 1); }

std::string control (const char* stem, int n, const char* kind) { return numberedName (stem, n, kind); }

void styleWhiteLabel (juce::Label& l, const juce::String& text, juce::Justification justification)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (13.0f));
    l.setJustificationType (justification);
    l.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
}

void styleTick (juce::Button& b)
{
    b.setButtonText ({});
    b.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
    b.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
}
} // namespace

using tarvelin::editor::EuclideanRhythms;

void EuclideanRhythms::euclideanSettingChanged (int n)
{
    state.viewerChanged_Active = true;
    state.euclideanChanged (n) = true;
    if (n == 1 && listeners.onSequencer1Change != nullptr)
        listeners.onSequencer1Change();
}

// Every list and toggle moves with its parameter, so the engine plays exactly the settings given.
// A sequencer given none is switched off and keeps the rest of its settings.
void EuclideanRhythms::applySettings (int n, const std::optional<patterns::EuclideanSettings>& settings)
{
    constexpr int notActive = 1;
    constexpr int pitchAndRhythm = 4;

    std::vector<juce::ComboBox*> movedLists;
    std::vector<juce::Button*> movedToggles;
    auto select = [&] (const char* stem, int id) {
        auto& list = euclideanList (stem, n);
        const bool moves = list.getSelectedId() != id;
        setBoundCombo (list, id);
        if (moves)
            movedLists.push_back (&list);
    };
    auto set = [&] (const char* stem, bool on) {
        auto& t = button (numberedName (stem, n, "Button"));
        const bool moves = t.getToggleState() != on;
        setBoundToggle (t, on);
        if (moves)
            movedToggles.push_back (&t);
    };

    if (settings)
    {
        select ("EuclideanType_", pitchAndRhythm);
        select ("EuclideanBeats_", settings->length);
        select ("EuclideanSteps_", settings->pulses);
        select ("EuclideanOffset_", settings->offset);
        select ("EuclideanSpeed_", settings->speed);
        set ("EuclideanInverted_", settings->inverted);
        set ("EuclideanReversed_", settings->reversed);
    }
    else
    {
        select ("EuclideanType_", notActive);
    }
    state.euclideanChanged (n) = true;
    state.viewerChanged_Active = true;

    // Each moved control's handler runs once, with every value already in place, as a change
    // from the user would run it: the handlers never see a half-applied change.
    for (auto* list : movedLists)
        if (list->onChange != nullptr)
            list->onChange();
    for (auto* t : movedToggles)
    {
        if (t->onClick != nullptr)
            t->onClick();
        if (t->onStateChange != nullptr)
            t->onStateChange();
    }
}

//==============================================================================
void EuclideanRhythms::setUpEuclideanPage()
{
    auto& includePitch = button ("IncludePitch_LCMButton");
    styleTick (includePitch);
    // It decides the loop length, and with Master Loop "Off" the loop the engine plays: every
    // window shows the instance's choice, and every change of it reaches the instance and the
    // processor here.
    includePitch.setToggleState (state.IncludePitchSequenceLCM, juce::dontSendNotification);
    includePitch.onStateChange = [this] {
        state.IncludePitchSequenceLCM = button ("IncludePitch_LCMButton").getToggleState();
        loopIncludesPitch.store (state.IncludePitchSequenceLCM);
        euclideanSettingChanged (1);
    };

    styleWhiteLabel (label ("ViewerInfoLabel"), {}, juce::Justification::left);
    styleWhiteLabel (label ("IncludePitchLabel"), "Include Pitch", juce::Justification::left);
    styleWhiteLabel (label ("ViewerInfo2Label"), {}, juce::Justification::left);

    // Initial items silently, handlers after: setting up the page runs none of them, and the
    // attachments then pull each list to its parameter.
    for (int n = 1; n <= numSequencers; ++n)
    {
        label (control ("EuclideanType_", n, "Label")).setText (sequencerNames[(size_t) n - 1], juce::dontSendNotification);
        auto& type = euclideanList ("EuclideanType_", n);
        for (int id = 1; id <= 4; ++id)
            type.addItem (activityTypes[(size_t) id - 1], id);
        type.setSelectedId (n == 1 ? 4 : 1, juce::dontSendNotification);
        type.onChange = [this, n] { euclideanSettingChanged (n); };

        label (control ("EuclideanBeats_", n, "Label")).setText ("Length in Steps", juce::dontSendNotification);
        auto& length = euclideanList ("EuclideanBeats_", n);
        for (int id = 2; id <= 34; ++id)
            length.addItem (juce::String (id), id);
        length.setSelectedId (16, juce::dontSendNotification);
        length.onChange = [this, n] {
            keepPulsesBelowLength (n);
            euclideanSettingChanged (n);
        };

        label (control ("EuclideanSteps_", n, "Label")).setText ("Triggers / Pulses", juce::dontSendNotification);
        auto& pulses = euclideanList ("EuclideanSteps_", n);
        for (int id = 1; id <= 34; ++id)
            pulses.addItem (juce::String (id), id);
        pulses.setSelectedId (4, juce::dontSendNotification);
        pulses.onChange = [this, n] {
            keepPulsesBelowLength (n);
            euclideanSettingChanged (n);
        };

        label (control ("EuclideanOffset_", n, "Label")).setText ("Offset", juce::dontSendNotification);
        auto& offset = euclideanList ("EuclideanOffset_", n);
        offset.addItem ("No Offset", 1);
        for (int id = 2; id <= 34; ++id)
            offset.addItem (juce::String (id - 1), id);
        offset.setSelectedId (1, juce::dontSendNotification);
        offset.onChange = [this, n] {
            keepOffsetWithinLength (n);
            euclideanSettingChanged (n);
        };

        auto& reversed = button (control ("EuclideanReversed_", n, "Button"));
        styleTick (reversed);
        reversed.setToggleState (false, juce::dontSendNotification);
        reversed.onStateChange = [this, n] { euclideanSettingChanged (n); };

        label (control ("EuclideanSpeed_", n, "Label")).setText ("Step Speed", juce::dontSendNotification);
        auto& speed = euclideanList ("EuclideanSpeed_", n);
        for (int id = 1; id <= 16; ++id)
            speed.addItem ("Trigger X " + juce::String (id), id);
        speed.setSelectedId (1, juce::dontSendNotification);
        speed.onChange = [this, n] { euclideanSettingChanged (n); };

        auto& inverted = button (control ("EuclideanInverted_", n, "Button"));
        styleTick (inverted);
        inverted.setToggleState (false, juce::dontSendNotification);
        inverted.onStateChange = [this, n] { euclideanSettingChanged (n); };
    }
    for (int n = 1; n <= numSequencers; ++n)
    {
        styleWhiteLabel (label (control ("EuclideanInverted_", n, "Label")), "Inv", juce::Justification::centred);
        styleWhiteLabel (label (control ("EuclideanReversed_", n, "Label")), "Rev", juce::Justification::centred);
    }

    // The footer's viewer switch; the paint pass reads it.
    tarvelin::editor::styleCaption (label ("ViewerLabel"), "Viewer");
    auto& viewer = combo ("ViewerCombo");
    viewer.addItem ("OFF", 1);
    viewer.addItem ("Auto", 2);
    viewer.setSelectedId (2, juce::dontSendNotification);
}

void EuclideanRhythms::layOutEuclideanPage()
{
    label ("ViewerInfoLabel").setBounds (57, 30, 500, 20);
    label ("ViewerInfo2Label").setBounds (57, 70, 500, 20);
    button ("IncludePitch_LCMButton").setBounds (633, 28, 21, 25);
    label ("IncludePitchLabel").setBounds (661, 30, 125, 20);

    for (int n = 1; n <= numSequencers; ++n)
    {
        const int x = columnX (n);
        label (control ("EuclideanType_", n, "Label")).setBounds (x, 60, 150, 20);
        euclideanList ("EuclideanType_", n).setBounds (x, 90, 150, 20);
        label (control ("EuclideanBeats_", n, "Label")).setBounds (x, 115, 150, 20);
        euclideanList ("EuclideanBeats_", n).setBounds (x, 135, 150, 20);
        label (control ("EuclideanSteps_", n, "Label")).setBounds (x, 160, 150, 20);
        euclideanList ("EuclideanSteps_", n).setBounds (x, 180, 150, 20);
        label (control ("EuclideanOffset_", n, "Label")).setBounds (x, 205, 150, 20);
        euclideanList ("EuclideanOffset_", n).setBounds (x, 225, 120, 20);
        label (control ("EuclideanReversed_", n, "Label")).setBounds (x + 127, 205, 30, 20);
        button (control ("EuclideanReversed_", n, "Button")).setBounds (x + 130, 225, 21, 21);
        label (control ("EuclideanSpeed_", n, "Label")).setBounds (x, 250, 150, 20);
        euclideanList ("EuclideanSpeed_", n).setBounds (x, 270, 120, 20);
        label (control ("EuclideanInverted_", n, "Label")).setBounds (x + 127, 250, 30, 20);
        button (control ("EuclideanInverted_", n, "Button")).setBounds (x + 130, 270, 21, 21);
    }

    const int half = getWidth() / 2;
    label ("ViewerLabel").setBounds (half - 405, getHeight() - 90, 70, 20);
    combo ("ViewerCombo").setBounds (half - 405, getHeight() - 70, 70, 18);
}

//==============================================================================
// A rhythm keeps at least one rest, and an offset stays within the length. The corrected list
// goes to its parameter at once; its own handler would only mark the sequencer again. Not while
// the window opens: opening never changes a parameter, and the engine plays any pair.
void EuclideanRhythms::keepPulsesBelowLength (int n)
{
    auto& pulses = euclideanList ("EuclideanSteps_", n);
    const int length = euclideanList ("EuclideanBeats_", n).getSelectedId();
    const int pulseId = pulses.getSelectedId();
    if (openingWindow || length < 1 || pulseId < 1)
        return;
    if (const int legal = tarvelin::patterns::pulsesAfterClamp (pulseId, length); legal != pulseId)
        setBoundCombo (pulses, legal);
}

void EuclideanRhythms::keepOffsetWithinLength (int n)
{
    auto& offset = euclideanList ("EuclideanOffset_", n);
    const int length = euclideanList ("EuclideanBeats_", n).getSelectedId();
    const int offsetId = offset.getSelectedId();
    if (openingWindow || length < 1 || offsetId < 1)
        return;
    if (const int legal = tarvelin::patterns::offsetAfterClamp (offsetId, length); legal != offsetId)
        setBoundCombo (offset, legal);
}

tarvelin::patterns::EuclideanSettings EuclideanRhythms::euclideanSettingsFromControls (int n)
{
    tarvelin::patterns::EuclideanSettings s;
    s.length = euclideanList ("EuclideanBeats_", n).getSelectedId();
    s.pulses = euclideanList ("EuclideanSteps_", n).getSelectedId();
    s.speed = euclideanList ("EuclideanSpeed_", n).getSelectedId();
    s.offset = euclideanList ("EuclideanOffset_", n).getSelectedId();
    s.inverted = button (control ("EuclideanInverted_", n, "Button")).getToggleState();
    s.reversed = button (control ("EuclideanReversed_", n, "Button")).getToggleState();
    return s;
}

// The editor's own copy of sequencer n's rhythm, for the viewer, from the generator the engine
// uses too.
void EuclideanRhythms::changeEuclid (int n)
{
    const auto settings = euclideanSettingsFromControls (n);
    state.steps = settings.length;
    state.beats = settings.pulses;
    state.EuclideanSpeedMaster2 = settings.speed;
    state.EuclideanInvertMaster2 = settings.inverted;
    state.EuclideanBeats[(size_t) n] = settings.length;
    state.euclideanChanged (n) = false;

    tarvelin::patterns::PatternCells cells {};
    const int count = tarvelin::patterns::makeEuclideanPattern (settings, cells);
    auto& row = state.EuclideanRhythm[(size_t) n];
    for (int i = 0; i < count; ++i)
        row[(size_t) i] = cells[(size_t) i];
}

void EuclideanRhythms::changeEuclid_1() { changeEuclid (1); }
void EuclideanRhythms::changeEuclid_2() { changeEuclid (2); }
void EuclideanRhythms::changeEuclid_3() { changeEuclid (3); }
void EuclideanRhythms::changeEuclid_4() { changeEuclid (4); }

bool EuclideanRhythms::checkKilled (int step)
{
    return step >= 1 && step <= 21 && killFlag (step).getToggleState();
}

tarvelin::patterns::LoopLengthInputs EuclideanRhythms::loopLengthInputsFromControls()
{
    tarvelin::patterns::LoopLengthInputs in;
    for (int n = 1; n <= numSequencers; ++n)
    {
        auto& s = in.sequencers[(size_t) n - 1];
        s.type = euclideanList ("EuclideanType_", n).getSelectedId();
        s.rhythm = euclideanSettingsFromControls (n);
    }
    in.includePitch = button ("IncludePitch_LCMButton").getToggleState();
    in.pitch.steps = wholeSettingOf (slider ("midiControl2Slider"));
    for (int step = 1; step <= 21; ++step)
        in.pitch.killed[(size_t) step] = checkKilled (step);
    in.pitch.path = wholeSettingOf (slider ("midiControl4Slider"));
    in.pitch.stepSize = combo ("stepSizeCombo").getSelectedId();
    in.masterLoopId = combo ("masterLoopCombo").getSelectedId();
    in.metreId = combo ("MetreCombo").getSelectedId();
    return in;
}

std::int64_t EuclideanRhythms::findPitchSequence()
{
    const auto in = loopLengthInputsFromControls();
    return tarvelin::patterns::findPitchSequence (in.sequencers, in.pitch);
}

// The loop length, the composite-repeat figures and the A/B indicator, from the settings as they
// stand now.
void EuclideanRhythms::LowestCommonMultiple()
{
    const auto in = loopLengthInputsFromControls();
    const auto figures = tarvelin::patterns::computeLoopLength (in);
    state.LCM_Inputs = in;
    state.LCM_Known = true;
    state.LCM = figures.lcm;
    state.BeatCount1 = figures.beatCount1;
    state.Remainder1 = figures.remainder1;
    state.BeatCount3 = figures.beatCount3;
    state.Remainder3 = figures.remainder3;

    if (listeners.onLoopLengthChange != nullptr)
        listeners.onLoopLengthChange();
}

// The engine plays the loop length with Master Loop "Off", so it follows every setting it is
// made of, whether the viewer is on or not.
void EuclideanRhythms::refreshLoopLength()
{
    if (! state.LCM_Known || loopLengthInputsFromControls() != state.LCM_Inputs)
        LowestCommonMultiple();
}

// Mutes the four sequencers, or brings back the types they had.
void EuclideanRhythms::muteEuclidean()
{
    std::array<int*, 4> saved { &state.Sequencer_I_State, &state.Sequencer_II_State, &state.Sequencer_III_State, &state.Sequencer_IV_State };
    for (int n = 1; n <= numSequencers; ++n)
    {
        auto& type = euclideanList ("EuclideanType_", n);
        int& keep = *saved[(size_t) n - 1];
        if (! state.Euclidean_Sequencers_Muted)
            keep = type.getSelectedId();
        const int id = state.Euclidean_Sequencers_Muted ? keep : 1;
        if (type.indexOfItemId (id) >= 0)
            type.setSelectedId (id, juce::sendNotificationSync);
    }
    state.Euclidean_Sequencers_Muted = ! state.Euclidean_Sequencers_Muted;
}

EuclideanRhythms::EuclideanRhythms (WindowParts& windowParts, StepPage& stepPage, std::atomic<bool>& includePitchHandOff)
    : Feature (windowParts), pitchSteps (stepPage), loopIncludesPitch (includePitchHandOff)
{
}

void EuclideanRhythms::setUp() { setUpEuclideanPage(); }
void EuclideanRhythms::layOut() { layOutEuclideanPage(); }

// This window's viewer rows are recomputed from its lists at the first paint on the page.
void EuclideanRhythms::show()
{
    for (int n = 1; n <= 4; ++n)
        state.euclideanChanged (n) = true;
}

void EuclideanRhythms::paint (juce::Graphics& g)
{
    paintStepViewerCaptions (g);
    paintStepViewer (g);
}
