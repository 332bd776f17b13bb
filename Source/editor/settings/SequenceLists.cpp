// The footer lists that shape the pitch sequence: step size, master loop, legato loop, ratchet
// loop and the ratchet division shown while ratchets are in use.
#include "editor/settings/SequencerSettings.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/steps/StepPage.h"
#include "editor/window/PageSwitch.h"

#include "editor/ControlStyle.h"

#include "patterns/StepReadouts.h"
#include "patterns/StepSizeRules.h"

#include <array>

using tarvelin::editor::styleCaption;

namespace
{

constexpr std::array<const char*, 8> ratchetDivisions { "-", "16/2", "16/3", "16/4 ", "16/5 ", "16/6", "16/7", "16/8" };
} // namespace

using tarvelin::editor::SequencerSettings;

void SequencerSettings::setUpSequenceLists()
{
    // Item k is step size k: the list stands for its parameter (1..21) by position, so it offers
    // every size the parameter can hold. A size that does not suit the sequence falls back.
    styleCaption (label ("StepSizeLabel"), "Step Size");
    auto& stepSize = combo ("stepSizeCombo");
    for (int size = 1; size <= 21; ++size)
        stepSize.addItem (juce::String (size), size);
    stepSize.setSelectedId (1, juce::dontSendNotification);
    stepSize.onChange = [this] {
        const int chosen = combo ("stepSizeCombo").getSelectedId();
        const int steps = wholeSettingOf (slider ("midiControl2Slider"));
        const int path = wholeSettingOf (slider ("midiControl4Slider"));
        applyStepSize (tarvelin::patterns::stepSizeAfterStepSizeChange (chosen, steps, path));
        state.viewerChanged_Active = true;
        state.Euclidean_Changed_1 = true;
    };

    styleCaption (label ("LoopMasterLabel"), "Loop Master");
    auto& masterLoop = combo ("masterLoopCombo");
    masterLoop.addItem ("Off", 1);
    for (int length = 1; length <= 96; ++length)
        masterLoop.addItem (juce::String (length), length + 1);
    masterLoop.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff999999));
    masterLoop.setSelectedId (1, juce::dontSendNotification);
    masterLoop.onChange = [this] { masterLoopChanged(); };

    styleCaption (label ("LoopLegatoLabel"), "Loop Legato");
    auto& legatoLoop = combo ("legatoLoopCombo");
    legatoLoop.addItem ("Off", 1);
    legatoLoop.addItem ("Mono", 2);
    for (int length = 2; length <= 21; ++length)
        legatoLoop.addItem (juce::String (length), length + 1);
    legatoLoop.setSelectedId (1, juce::dontSendNotification);

    styleCaption (label ("LoopRatchetsLabel"), "Loop Ratchets");
    auto& ratchetLoop = combo ("ratchetLoopCombo");
    ratchetLoop.addItem ("Off", 1);
    for (int length = 1; length <= 21; ++length)
        ratchetLoop.addItem (juce::String (length), length + 1);
    ratchetLoop.setSelectedId (1, juce::dontSendNotification);
    // The ratchet division appears on every page while a ratchet loop is chosen.
    ratchetLoop.onChange = [this] { pageSwitch.page_Visibility(); };

    styleCaption (label ("RatchetsLabel"), "Ratchets");
    auto& division = combo ("ratchetValueCombo");
    for (size_t i = 0; i < ratchetDivisions.size(); ++i)
        division.addItem (ratchetDivisions[i], (int) i + 1);
    division.setSelectedId (1, juce::dontSendNotification);
}

void SequencerSettings::layOutSequenceLists()
{
    const int half = getWidth() / 2;
    const int captionY = getHeight() - 90;
    const int listY = getHeight() - 70;
    label ("StepSizeLabel").setBounds (half - 310, captionY, 70, 20);
    combo ("stepSizeCombo").setBounds (half - 310, listY, 70, 18);
    label ("LoopMasterLabel").setBounds (half - 40, captionY, 80, 18);
    combo ("masterLoopCombo").setBounds (half - 35, listY, 70, 18);
    label ("LoopLegatoLabel").setBounds (half + 240, captionY, 70, 20);
    combo ("legatoLoopCombo").setBounds (half + 240, listY, 70, 18);
    label ("LoopRatchetsLabel").setBounds (half + 335, captionY, 70, 20);
    combo ("ratchetLoopCombo").setBounds (half + 335, listY, 70, 18);
    label ("RatchetsLabel").setBounds (half + 335, getHeight() - 50, 70, 20);
    combo ("ratchetValueCombo").setBounds (half + 335, getHeight() - 30, 70, 18);
}

void SequencerSettings::masterLoopChanged()
{
    state.viewerChanged_Active = true;
    state.Euclidean_Changed_1 = true;
    // A match fitted to another loop no longer says what plays. Opening a window changes no loop:
    // the line then reads as the last window left it.
    if (! openingWindow)
        state.patternMatchStatus = "Recalculation of Pattern Match Process Recommended";
    label ("PatternMatchStatusLabel").setText (state.patternMatchStatus, juce::dontSendNotification);
    // The viewer follows the master loop: with no fixed loop it has nothing of fixed length to
    // show, with one it shows it. A window opened before the first run picks a loop, or on a
    // restored project, then shows what any later window on the same settings shows. Between
    // changes of the loop the viewer is the user's choice: a window opening on the loop the
    // viewer last followed keeps it, one opening on a loop changed meanwhile follows that.
    const int loop = combo ("masterLoopCombo").getSelectedId();
    if (openingWindow && loop == state.viewerFollowedLoop)
        return;
    state.viewerFollowedLoop = loop;
    combo ("ViewerCombo").setSelectedId (loop > 1 ? 2 : 1, juce::sendNotificationAsync);
}
