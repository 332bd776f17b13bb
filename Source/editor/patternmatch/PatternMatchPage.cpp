// The pattern-match page: four action buttons with their option toggles, the status line and
// the row captions of the rhythm pad; the matcher's results applied to the Euclidean sequencers,
// the random and cleared patterns, and the mute of the drawn pattern.
#include "editor/patternmatch/PatternMatchPage.h"

#include "editor/ControlStyle.h"
#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/subsets/SubsetsPage.h"

#include <array>
#include <vector>

using tarvelin::editor::numberedName;
using tarvelin::patterns::EuclideanSettings;
using tarvelin::patterns::PatternMatchSpeeds;

namespace
{
struct ActionButton
{
    const char* name;
    int y;
    const char* text;
    bool toggles; // keeps its state, bound to its parameter
};

constexpr std::array<ActionButton, 4> actionButtons { {
    { "Custom_PatternButton", 315, "custom pattern", true },
    { "Pattern_MatchButton", 350, "pattern match", false },
    { "Euclidean_PatternButton", 385, "euclidean sequencers", true },
    { "Pattern_Match_ClearButton", 420, "c l e a r", false },
} };

struct OptionToggle
{
    const char* toggle;
    const char* letter;
    const char* letterText;
    int y;
};

constexpr std::array<OptionToggle, 3> optionToggles { {
    { "Mute_CustomButton", "MuteCustomLabel", "", 315 },
    { "Pattern_Match_PlusButton", "PatternMatchPlusLabel", "+", 350 },
    { "Random_PatternButton", "RandomPatternLabel", "R", 420 },
} };

constexpr std::array<const char*, 6> rowCaptions { "[ 1 - 16 ]", "[ 17 - 32 ]", "[ 33 - 48 ]",
                                                   "[ 49 - 64 ]", "[ 65 - 80 ]", "[ 81 - 96 ]" };

constexpr std::array<const char*, 5> euclideanLists { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_",
                                                      "EuclideanOffset_", "EuclideanSpeed_" };

// Activity Type ids of the Euclidean sequencers.

void styleLabel (juce::Label& l, juce::Justification justification)
{
    l.setFont (juce::Font (13.0f));
    l.setJustificationType (justification);
    l.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
}

} // namespace

using tarvelin::editor::PatternMatchPage;

void PatternMatchPage::setUpPatternMatchPage()
{
    for (const auto& a : actionButtons)
    {
        auto& b = textButton (a.name);
        b.setButtonText (a.text);
        tarvelin::editor::applyButtonPalette (b);
        if (a.toggles)
        {
            b.setToggleable (true);
            b.setClickingTogglesState (true);
        }
    }

    for (const auto& o : optionToggles)
    {
        auto& t = toggle (o.toggle);
        t.setButtonText ({});
        t.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffff3300));
        t.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffffff));
        t.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xffaaaaaa));
        t.setToggleState (false, juce::dontSendNotification);

        auto& letter = label (o.letter);
        letter.setText (o.letterText, juce::dontSendNotification);
        styleLabel (letter, juce::Justification::centredRight);
    }

    for (int row = 1; row <= 6; ++row)
    {
        auto& caption = label (numberedName ("PatternRow", row, "Label"));
        caption.setText (rowCaptions[(size_t) row - 1], juce::dontSendNotification);
        styleLabel (caption, juce::Justification::centred);
    }

    auto& status = label ("PatternMatchStatusLabel");
    status.setText (state.patternMatchStatus, juce::dontSendNotification);
    styleLabel (status, juce::Justification::centredLeft);

    // The button's state is the mute, and the drawn pattern follows it, so no number of clicks,
    // host changes or reopened windows can turn the mute the wrong way. While the window opens
    // the attachment moves the button before the master loop list has its value; the window
    // follows the button once it is built.
    textButton ("Custom_PatternButton").onClick = [this] {
        if (! openingWindow)
            followCustomPatternButton();
    };

    textButton ("Pattern_MatchButton").onClick = [this] {
        patternMatch (toggle ("Pattern_Match_PlusButton").getToggleState() ? 1 : 0);
    };
    textButton ("Pattern_Match_ClearButton").onClick = [this] {
        patternMatch (toggle ("Random_PatternButton").getToggleState() ? 2 : 3);
    };

    // Mutes or restores the four Euclidean sequencers. The button's state is the mute, so a
    // reopened window (whose attachment presses the button again) never turns it the wrong way;
    // opening the window itself leaves the sequencers' types alone.
    textButton ("Euclidean_PatternButton").onClick = [this] {
        if (! openingWindow && textButton ("Euclidean_PatternButton").getToggleState() != state.Euclidean_Sequencers_Muted)
            rhythms.muteEuclidean();
    };
}

void PatternMatchPage::layOutPatternMatchPage()
{
    for (const auto& a : actionButtons)
        textButton (a.name).setBounds (61, a.y, 150, 20);
    for (const auto& o : optionToggles)
    {
        toggle (o.toggle).setBounds (30, o.y, 21, 20);
        label (o.letter).setBounds (15, o.y, 20, 20);
    }
    for (int row = 1; row <= 6; ++row)
        label (numberedName ("PatternRow", row, "Label")).setBounds (740, 314 + 21 * (row - 1), 72, 20);
    label ("PatternMatchStatusLabel").setBounds (57, 30, 500, 20);
}

//==============================================================================
void PatternMatchPage::patternMatch (int mode)
{
    state.Pattern_Match_Running = true;
    state.Pattern_Match_Percentage = 0;

    // Nothing else may move the settings while a pattern is fitted or redrawn.
    for (const char* mover : { "AnimationButton", "MSlider_1Button", "MSlider_2Button" })
        setBoundToggle (button (mover), false);
    subsets.stopSubsetSequencer();

    const int masterLoopId = combo ("masterLoopCombo").getSelectedId();
    switch (mode)
    {
        case 0: fitSequencersToPattern (masterLoopId, PatternMatchSpeeds::speedOneOnly); break;
        case 1: fitSequencersToPattern (masterLoopId, PatternMatchSpeeds::allSpeeds); break;
        case 2:
            state.PatternToMatch_Original = tarvelin::patterns::randomDrawnPattern (masterLoopId, state.patternRandom);
            state.PatternToMatch_Remainder = {};
            state.New_Custom_Pattern = true;
            Convert_FROM_Binary();
            break;
        case 3: clearDrawnPattern(); break;
        default: break;
    }
}

void PatternMatchPage::fitSequencersToPattern (int masterLoopId, PatternMatchSpeeds speeds)
{
    // The fitted sequencers take over from the drawn pattern.
    state.Pattern_Match_Active = true;
    state.User_Pattern_Active = false;
    publishUserPatternSwitch();

    const auto result = tarvelin::patterns::findPatternMatch (state.PatternToMatch_Original, masterLoopId, speeds);
    for (int n = 1; n <= tarvelin::patterns::patternMatchStages; ++n)
        applyMatchedSettings (n, result.stages[(size_t) n - 1].record);

    state.PatternToMatch_Remainder = result.remainder;
    state.Pattern_Match_Percentage = result.percentage;
    state.Pattern_Match_Running = true;
}

// The search ran on plain data; its result reaches each sequencer once, and the best match of
// each is kept for the page.
void PatternMatchPage::applyMatchedSettings (int sequencer, const std::optional<EuclideanSettings>& record)
{
    const auto n = (size_t) sequencer;
    if (record)
    {
        state.BestMatch_X[n] = record->length;
        state.BestMatch_Y[n] = record->pulses;
        state.BestMatch_I[n] = record->inverted ? 1 : 0;
        state.BestMatch_R[n] = record->reversed ? 1 : 0;
        state.BestMatch_T[n] = record->offset;
        state.BestMatch_S[n] = record->speed;
    }
    else
    {
        state.BestMatch_X[n] = state.BestMatch_Y[n] = state.BestMatch_I[n] = 0;
        state.BestMatch_R[n] = state.BestMatch_T[n] = state.BestMatch_S[n] = 0;
    }
    state.Best_Match_Reset[n] = record.has_value();
    rhythms.applySettings (sequencer, record);
}

void PatternMatchPage::clearDrawnPattern()
{
    state.PatternToMatch_Original = {};
    state.PatternToMatch_Remainder = {};
    state.New_Custom_Pattern = true;

    // The kept words go too, or saving a preset now would bring the cleared pattern back. The
    // processor gets all six, whatever the master loop reaches.
    for (auto* word : state.Digitised_B())
        *word = 0;
    publishUserPatternWords ({});
}

void PatternMatchPage::followCustomPatternButton()
{
    setCustomPatternMuted (textButton ("Custom_PatternButton").getToggleState());
}

// The mute silences the drawn pattern and leaves it on the pad: what is drawn, loaded or matched
// while muted is the pattern that plays once unmuted, and the one both preset families save.
// Asking for the state it is already in changes nothing.
void PatternMatchPage::setCustomPatternMuted (bool muted)
{
    if (muted == state.Custom_Sequence_Muted)
        return;
    state.Custom_Sequence_Muted = muted;
    state.User_Pattern_Active = ! muted;
    Convert_FROM_Binary();
}

//==============================================================================
void PatternMatchPage::refreshPatternMatchStatus()
{
    if (! state.Pattern_Match_Running)
        return;
    const int percentage = state.Pattern_Match_Percentage;
    state.patternMatchStatus = percentage >= 1 ? "Pattern Match = " + std::to_string (percentage) + "%" : "Pattern Match Inactive ";
    label ("PatternMatchStatusLabel").setText (state.patternMatchStatus, juce::dontSendNotification);
    state.Pattern_Match_Running = false;
}

void PatternMatchPage::paintPatternMatchPage (juce::Graphics& g)
{
    if (! state.page_7)
        return;

    auto caption = [this] (const char* name, bool on, const char* onText, const char* offText) {
        textButton (name).setButtonText (on ? onText : offText);
    };
    caption ("Custom_PatternButton", textButton ("Custom_PatternButton").getToggleState(), "custom muted", "custom pattern");
    caption ("Euclidean_PatternButton", textButton ("Euclidean_PatternButton").getToggleState(), "euclidean muted",
             "euclidean sequencers");
    caption ("Pattern_Match_ClearButton", toggle ("Random_PatternButton").getToggleState(), "generate random", "c l e a r");
    caption ("Pattern_MatchButton", toggle ("Pattern_Match_PlusButton").getToggleState(), "pattern match plus",
             "pattern match");

    // The four sequencers' columns stand above the pad, to show what a match chose.
    for (int n = 1; n <= 4; ++n)
    {
        for (const char* stem : euclideanLists)
        {
            label (numberedName (stem, n, "Label")).setVisible (true);
            combo (numberedName (stem, n, "Combo")).setVisible (true);
        }
        for (const char* stem : { "EuclideanInverted_", "EuclideanReversed_" })
        {
            label (numberedName (stem, n, "Label")).setVisible (true);
            button (numberedName (stem, n, "Button")).setVisible (true);
        }
    }

    paintRhythmPad (g);

    // A row's caption lights up once the master loop reaches into the row.
    const int rowsReached = tarvelin::patterns::userPatternWordsReached (combo ("masterLoopCombo").getSelectedId());
    for (int row = 2; row <= 6; ++row)
        label (numberedName ("PatternRow", row, "Label"))
            .setColour (juce::Label::textColourId, juce::Colour (row <= rowsReached ? 0xffffffff : 0xffaaaaaa));
}

PatternMatchPage::PatternMatchPage (WindowParts& windowParts, EuclideanRhythms& euclidean, SubsetsPage& subsetsPage,
                                                      UserPatternHandOff processorHandOff)
    : Feature (windowParts), rhythms (euclidean), subsets (subsetsPage), handOff (processorHandOff)
{
}

void PatternMatchPage::setUp() { setUpPatternMatchPage(); }
void PatternMatchPage::layOut() { layOutPatternMatchPage(); }
void PatternMatchPage::show() { followCustomPatternButton(); }
void PatternMatchPage::paint (juce::Graphics& g) { paintPatternMatchPage (g); }
