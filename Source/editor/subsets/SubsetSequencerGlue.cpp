// The subset sequencer of the subsets page: the step list, its edit buttons and the play button,
// and the timer's step that loads the next entry into sequencer 1 as the master loop comes round.
// The list itself is patterns/SubsetSequence, one per instance; the list box only shows it.
#include "editor/subsets/SubsetsPage.h"

#include "editor/ControlStyle.h"
#include "patterns/StepReadouts.h"

namespace patterns = tarvelin::patterns;
using tarvelin::editor::styleTextButton;

using tarvelin::editor::SubsetsPage;

void SubsetsPage::setUpSubsetSequencer()
{
    styleTextButton (textButton ("SubsetSequencer_AddButton"), "add to sequence");
    styleTextButton (textButton ("SubsetSequencer_ReplaceButton"), patterns::subsetReplaceButtonCaption (false));
    styleTextButton (textButton ("SubsetSequencer_RemoveButton"), "remove from sequence");
    textButton ("SubsetSequencer_AddButton").onClick = [this] { Add_SubsetSequence(); };
    textButton ("SubsetSequencer_ReplaceButton").onClick = [this] {
        if (button ("SubsetSequencer_InsertButton").getToggleState())
            Insert_SubsetSequence();
        else
            Replace_SubsetSequence();
    };
    textButton ("SubsetSequencer_RemoveButton").onClick = [this] { Remove_SubsetSequence(); };

    auto& play = textButton ("SubsetSequencerButton");
    play.setButtonText (">");
    play.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff00cc00));
    play.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcc0000));
    play.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
    play.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    play.setClickingTogglesState (false);
    play.onClick = [this] {
        state.subsetSequence.clickPlay();
        showSubsetPlayState();
    };

    auto& insert = button ("SubsetSequencer_InsertButton");
    insert.setButtonText ({});
    insert.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffff3300));
    insert.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
    insert.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xffaaaaaa));
    insert.setToggleState (false, juce::dontSendNotification);
    tarvelin::editor::styleCaption (label ("InsertLabel"), "Insert", 11.0f, 0xffffffff, juce::Justification::left);

    auto& steps = combo ("SubsetSequencerCombpCombo");
    steps.onChange = [this] { loadSelectedSubsetEntry(); };
    // The instance's sequence as it was when the last window closed; quietly, so opening the
    // window loads nothing into sequencer 1.
    showSubsetSequence (false);
}

void SubsetsPage::layOutSubsetSequencer()
{
    textButton ("SubsetSequencer_AddButton").setBounds (61, 315, 150, 20);
    textButton ("SubsetSequencer_ReplaceButton").setBounds (61, 350, 150, 20);
    textButton ("SubsetSequencer_RemoveButton").setBounds (61, 385, 150, 20);
    combo ("SubsetSequencerCombpCombo").setBounds (61, 420, 150, 20);
    textButton ("SubsetSequencerButton").setBounds (31, 420, 21, 20);
    button ("SubsetSequencer_InsertButton").setBounds (30, 350, 21, 20);
    label ("InsertLabel").setBounds (24, 333, 40, 20);
}

//==============================================================================
// Shows the sequence in the list box. With `notify` the selection arrives at the list box's
// handler afterwards (the list was cleared first, so any entry selected counts as a change) and
// loads that entry into sequencer 1.
void SubsetsPage::showSubsetSequence (bool notify)
{
    auto& steps = combo ("SubsetSequencerCombpCombo");
    steps.clear (juce::dontSendNotification);
    for (const auto& item : state.subsetSequence.items())
        steps.addItem (item.text, item.id);
    if (const int id = state.subsetSequence.selectedId(); id > 0)
        steps.setSelectedId (id, notify ? juce::sendNotificationAsync : juce::dontSendNotification);
    showSubsetPlayState();
}

void SubsetsPage::showSubsetPlayState()
{
    auto& play = textButton ("SubsetSequencerButton");
    play.setToggleState (state.subsetSequence.isPlaying(), juce::dontSendNotification);
    play.setButtonText (state.subsetSequence.playButtonCaption());
}

// Everything that stops the playback (pattern match, clear, random pattern, reset) comes here,
// so the timer's step and the play button can never disagree: a button showing ">" over a
// sequence that still loads entries would overwrite sequencer 1 at the next master loop.
void SubsetsPage::stopSubsetSequencer()
{
    state.subsetSequence.stop();
    showSubsetPlayState();
}

void SubsetsPage::LoadSubsetSequencerFromArray (int id)
{
    state.subsetSequence.select (id);
    showSubsetSequence (true);
}

patterns::SubsetEntry SubsetsPage::sequencer1Entry()
{
    const auto v = sequencer1Vector();
    return { v.beats, v.steps, v.invert != 0, v.reverse != 0 };
}

void SubsetsPage::Add_SubsetSequence()
{
    state.subsetSequence.add (sequencer1Entry());
    showSubsetSequence (true);
}

void SubsetsPage::Replace_SubsetSequence()
{
    state.subsetSequence.replace (sequencer1Entry());
    showSubsetSequence (true);
}

void SubsetsPage::Insert_SubsetSequence()
{
    state.subsetSequence.insert (sequencer1Entry());
    showSubsetSequence (true);
}

void SubsetsPage::Remove_SubsetSequence()
{
    state.subsetSequence.remove();
    showSubsetSequence (true);
}

// A step chosen in the list (by hand, by an edit or by the playback) goes to sequencer 1, in its
// form: the invert and reverse switches move with their parameters.
void SubsetsPage::loadSelectedSubsetEntry()
{
    const int id = combo ("SubsetSequencerCombpCombo").getSelectedId();
    state.subsetSequence.select (id);
    const auto entry = state.subsetSequence.entryAt (id);
    if (! entry)
        return;
    followVector ({ true, true, { entry->beats, entry->steps, entry->inverted ? 1 : 0, entry->reversed ? 1 : 0 } });
    sequencer1Changed();
}

// The timer's step: while playing, the entry for the engine's master-loop count. Selecting the
// entry already selected notifies nothing, so each entry is loaded once per loop, not per tick.
void SubsetsPage::stepSubsetSequence()
{
    if (! state.subsetSequence.isPlaying())
        return;
    const int id = state.subsetSequence.tick (state.Loop_Master_Counter);
    if (id > 0)
        combo ("SubsetSequencerCombpCombo").setSelectedId (id, juce::sendNotificationAsync);
    else
        showSubsetPlayState();
}
