// The settings page: how the sequencer is driven (one of six modes), whether patches morph and
// whether the expert settings stay open, each with its explanation line. The page has no tab;
// its toggles matter through their starting states, which `viewerChanged` reconciles with the
// morph controls, the "sequence morph" tab and the step viewer.
#include "editor/settings/SequencerSettings.h"

#include <array>

using tarvelin::editor::numberedName;

namespace
{
struct ModeToggle
{
    const char* name;
    const char* text;
    int y, width;
    int radioGroup;     // the six drive modes exclude each other
    bool initiallyOn;
};

constexpr int modeGroup = 8;

constexpr std::array<ModeToggle, 8> modeToggles { {
    { "MorphModeButton", "Morph Mode", 75, 100, 0, true },
    { "ExpertModeButton", "Expert Mode", 100, 100, 0, true },
    { "midiControl13Button", "Internal", 175, 75, modeGroup, true },
    { "midiControl14Button", "External", 200, 75, modeGroup, false },
    { "midiControl11Button", "FX Only", 225, 75, modeGroup, false },
    { "midiControl17Button", "Add CC", 250, 75, modeGroup, false },
    { "Arpeggiator_1Button", "ARP 1", 325, 75, modeGroup, false },
    { "Arpeggiator_2Button", "ARP 2", 350, 75, modeGroup, false },
} };

struct InfoLine
{
    const char* name;
    int y, width;
    const char* text;
    bool white;
};

constexpr std::array<InfoLine, 11> infoLines { {
    { "SettingsInfo1Label", 75, 500, "Enable morphing between the three Orbelle's individual states.", true },
    { "SettingsInfo2Label", 100, 500, "Access all settings whilst morphing between states.", true },
    { "SettingsInfo3Label", 150, 500, "THE FOLLOWING OPTIONS DO NOT USE THE ORBELLES IF MORPH MODE IS NOT ENABLED.", false },
    { "SettingsInfo4Label", 225, 500, "Use the sequencer effects on an external MIDI (thru) sequence", true },
    { "SettingsInfo5Label", 175, 500, "Internal clock syncs with DAW BPM setting.", true },
    { "SettingsInfo6Label", 200, 500, "Clock pulse taken from incoming MIDI notes - either via external pitch stream or keyboard.", true },
    { "SettingsInfo7Label", 250, 500, "Use the sequencer to add a CC layer to an external MIDI (thru) pitch source ", true },
    { "SettingsInfo8Label", 325, 500, "Control the overall pitch of the sequence via incoming pitch (bass-note)", true },
    { "SettingsInfo9Label", 350, 600, "Incoming chords/notes are transferred to sequencer pitches for as long as they are held down", true },
    { "NoticeLine1Label", 400, 500, "Modes other than Internal change the editor only: the sequencer always follows the host's clock.", false },
    { "NoticeLine2Label", 425, 500, "The settings here are not saved with the project.", false },
} };

// Step colours of the activity types, as the viewer draws them; grey for "Not Active".
juce::Colour activityColour (int typeId)
{
    if (typeId < 2)
        return juce::Colour (0xff999999);
    if (typeId == 2)
        return juce::Colour (0xffff9933);
    if (typeId == 3)
        return juce::Colour (0xff00b7cb);
    return juce::Colour (0xff8bac0f);
}
} // namespace

using tarvelin::editor::SequencerSettings;

void SequencerSettings::setUpModeSettingsPage()
{
    for (const auto& m : modeToggles)
    {
        auto& toggleButton = button (m.name);
        toggleButton.setButtonText (m.text);
        if (m.radioGroup != 0)
            toggleButton.setRadioGroupId (m.radioGroup, juce::dontSendNotification);
        const juce::Colour tick (m.radioGroup == 0 || m.initiallyOn ? 0xffffffff : 0xff93282c);
        toggleButton.setColour (juce::ToggleButton::tickColourId, tick);
        toggleButton.setColour (juce::ToggleButton::tickDisabledColourId, tick);
        // The states are the instance's (state/SteeringControls.h), shown before any handler is
        // assigned: "ARP 2" notes the state it starts from and acts only on a real change.
    }
    // A mode that leaves no room for morphing switches it off at once, so the animation's
    // parameter never outlasts the mode that forbids it (a window opened later would switch it
    // off). The rest of a change of mode, morph or expert setting waits for the next paint.
    for (const auto& m : modeToggles)
    {
        const std::string_view name (m.name);
        if (name == "Arpeggiator_2Button")
            continue;
        button (m.name).onStateChange = [this, raisesViewer = name != "Arpeggiator_1Button", addCC = name == "midiControl17Button"] {
            reconcileModesWithMorphing();
            if (raisesViewer)
                state.viewerChanged_Active = true;
            // "Add CC" names pitches by their numbers: the step names and the pivot's read-out
            // follow at once, as a window opened now would show them.
            if (auto& pivot = slider ("midiControl10Slider"); addCC && pivot.onValueChange != nullptr)
                pivot.onValueChange();
        };
    }
    // "ARP 2" also sets step 1 up, on a real change only: the state handler also runs when the
    // pointer passes over it.
    auto& arpTwo = button ("Arpeggiator_2Button");
    WindowParts::toggleChangedSinceSeen (arpTwo);
    arpTwo.onStateChange = [this, &arpTwo] {
        reconcileModesWithMorphing();
        if (WindowParts::toggleChangedSinceSeen (arpTwo))
            arpeggiatorTwoChanged();
    };

    for (const auto& line : infoLines)
    {
        auto& l = label (line.name);
        l.setText (line.text, juce::dontSendNotification);
        l.setFont (juce::Font (13.0f));
        l.setJustificationType (juce::Justification::left);
        if (line.white)
            l.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    }
}

void SequencerSettings::layOutModeSettingsPage()
{
    const int shift = layoutShift (4);
    for (const auto& m : modeToggles)
        button (m.name).setBounds (50, m.y + shift, m.width, 20);
    for (const auto& line : infoLines)
        label (line.name).setBounds (200, line.y + shift, line.width, 20);
}

// "ARP 2" plays step 1 as the held note: one pitch step, step 1 killed and muted; switching it
// off frees step 1 again.
void SequencerSettings::arpeggiatorTwoChanged()
{
    if (openingWindow)
        return;
    const bool on = button ("Arpeggiator_2Button").getToggleState();
    if (on)
        slider ("midiControl2Slider").setValue (1.0, juce::sendNotificationSync);
    killFlag (1).setToggleState (on, juce::sendNotificationSync);
    muteFlag (1).setToggleState (on, juce::sendNotificationSync);
}

bool SequencerSettings::modesAllowMorphing()
{
    auto isOn = [this] (std::string_view name) { return button (name).getToggleState(); };
    return isOn ("MorphModeButton") && ! isOn ("midiControl11Button") && ! isOn ("midiControl17Button")
           && ! isOn ("Arpeggiator_1Button") && ! isOn ("Arpeggiator_2Button");
}

// Modes that do not use the patches switch morphing off. The animation is bound: it goes off
// with its parameter, or the engine would keep animating what the window shows stopped.
void SequencerSettings::reconcileModesWithMorphing()
{
    if (openingWindow || modesAllowMorphing())
        return;
    button ("MorphModeButton").setToggleState (false, juce::dontSendNotification);
    button ("ExpertModeButton").setToggleState (false, juce::dontSendNotification);
    setBoundToggle (button ("AnimationButton"), false);
    showMorphTab();
}

// The "sequence morph" tab is hidden while the modes leave no room for morphing, unless its page
// is the one shown, and shown again with a clock mode and morphing on. It follows the page as
// well, so it shows the same in every window for the same modes and page.
void SequencerSettings::showMorphTab()
{
    if (! modesAllowMorphing())
        pageButton (0).setVisible (state.page_0);
    else if (button ("midiControl13Button").getToggleState() || button ("midiControl14Button").getToggleState())
        pageButton (0).setVisible (true);
}

// Reconciles the drive mode with morphing and the step viewer, and colours each sequencer's
// caption by its activity type. Deferred to the paint pass.
void SequencerSettings::viewerChanged()
{
    auto isOn = [this] (std::string_view name) { return button (name).getToggleState(); };

    reconcileModesWithMorphing();
    showMorphTab();

    state.InternalSequencer = isOn ("midiControl13Button");
    state.ExternalSequencer = isOn ("midiControl14Button");

    for (int n = 1; n <= 4; ++n)
        label (numberedName ("EuclideanType_", n, "Label"))
            .setColour (juce::Label::textColourId, activityColour (euclideanList ("EuclideanType_", n).getSelectedId()));

    state.StepViewChanged = state.InternalSequencer || state.ExternalSequencer ? 1 : 0;
    repaint();
}
