#include "PagesTestSupport.h"

#include "patterns/PatternMatcher.h"
#include "patterns/RhythmPad.h"
#include "patterns/UserPatternWords.h"
#include "editor/patternmatch/PatternMatchPage.h"

#include <climits>
#include <initializer_list>
#include <random>

using namespace pagestest;
using tarvelin::editor::numberedName;
using tarvelin::patterns::DrawnPattern;

namespace
{
template <typename Steps>
DrawnPattern onsetsAtSteps (const Steps& steps)
{
    DrawnPattern pattern {};
    for (const int step : steps)
        pattern[(size_t) step] = 1;
    return pattern;
}

DrawnPattern onsetsAt (std::initializer_list<int> steps) { return onsetsAtSteps (steps); }

// The Euclidean lists get their items from the Euclidean page; a window without them is given
// the same items here, so a match has something to select.
void giveEuclideanListsTheirItems (TarvelinProcessorEditor& editor)
{
    for (int n = 1; n <= 4; ++n)
    {
        auto fill = [&] (const char* stem, int first, int last, auto text) {
            auto& list = editor.combo (numberedName (stem, n, "Combo"));
            if (list.getNumItems() == 0)
                for (int id = first; id <= last; ++id)
                    list.addItem (text (id), id);
        };
        fill ("EuclideanType_", 1, 4, [] (int id) {
            const char* types[] = { "Not Active", "Pitch Only", "Rhythm Only", "Pitch and Rhythm" };
            return juce::String (types[id - 1]);
        });
        fill ("EuclideanBeats_", 2, 34, [] (int id) { return juce::String (id); });
        fill ("EuclideanSteps_", 1, 34, [] (int id) { return juce::String (id); });
        fill ("EuclideanOffset_", 1, 34, [] (int id) { return id == 1 ? juce::String ("No Offset") : juce::String (id - 1); });
        fill ("EuclideanSpeed_", 1, 16, [] (int id) { return "Trigger X " + juce::String (id); });
    }
}

std::unique_ptr<TarvelinProcessorEditor> openOnPatternMatchPage (TarvelinProcessor& p)
{
    editortest::keepSettingsAsPatchA (p);
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    giveEuclideanListsTheirItems (*editor);
    editortest::showPageByTab (*editor, 7);
    return editor;
}

// No Euclidean sequencer plays and no humanise moves a note off its step: what sounds is the
// drawn pattern, on its steps.
void onlyTheDrawnPatternPlays (TarvelinProcessor& p)
{
    for (int n = 1; n <= 4; ++n)
        setParameter (p, numberedName ("EuclideanType_", n, "").c_str(), 1.0f);
    setParameter (p, "midiControl8", 0.0f);
}

// A mouse click on a button, through the message loop as the window gets it.
void click (juce::Button& b)
{
    b.triggerClick();
    editortest::deliverPendingMessages();
}

void setMasterLoop (TarvelinProcessorEditor& editor, int id)
{
    userSelects (editor.combo ("masterLoopCombo"), id);
}

// Draws `pattern` on the master loop of list id `masterLoopId` and runs the match at speed 1.
void matchDrawnPattern (TarvelinProcessorEditor& editor, TarvelinProcessor& p, int masterLoopId, const DrawnPattern& pattern)
{
    setMasterLoop (editor, masterLoopId);
    p.getEditorState().PatternToMatch_Original = pattern;
    click (editor.button ("Pattern_MatchButton"));
}

// The middle of pad cell `step`.
juce::Point<int> cellCentre (int step)
{
    const auto b = tarvelin::patterns::rhythmPadCellBounds (step);
    return { b.x + b.width / 2, b.y + b.height / 2 };
}

// A click on the pad as the user makes it: press, the paint that takes it, release.
void clickPad (TarvelinProcessorEditor& editor, juce::Point<int> at)
{
    editor.mouseDown (pointerAt (editor, at.x, at.y, false));
    editortest::paint (editor);
    editor.mouseUp (pointerAt (editor, at.x, at.y, false));
}

std::array<float, 6> processorWords (TarvelinProcessor& p)
{
    return { p.userPatternValue1.load(), p.userPatternValue2.load(), p.userPatternValue3.load(),
             p.userPatternValue4.load(), p.userPatternValue5.load(), p.userPatternValue6.load() };
}

std::array<int, 6> keptWords (const tarvelin::EditorState& s)
{
    return { s.Digitised_B_1, s.Digitised_B_2, s.Digitised_B_3, s.Digitised_B_4, s.Digitised_B_5, s.Digitised_B_6 };
}

struct Sequencer
{
    int type, length, pulses, offset, speed;
    bool inverted, reversed;
};

Sequencer sequencerParameters (TarvelinProcessor& p, int n)
{
    auto value = [&] (const char* stem) { return (int) parameter (p, numberedName (stem, n, "").c_str()); };
    return { value ("EuclideanType_"), value ("EuclideanBeats_"), value ("EuclideanSteps_"), value ("EuclideanOffset_"),
             value ("EuclideanSpeed_"), value ("EuclideanInverted_") != 0, value ("EuclideanReversed_") != 0 };
}

void expectSequencer (TarvelinProcessor& p, int n, const Sequencer& e, const std::string& context)
{
    const auto a = sequencerParameters (p, n);
    EXPECT_EQ (a.type, e.type) << context << " sequencer " << n;
    if (e.type == 1)
        return; // a sequencer left out of the fit keeps its other settings
    EXPECT_EQ (a.length, e.length) << context << " sequencer " << n;
    EXPECT_EQ (a.pulses, e.pulses) << context << " sequencer " << n;
    EXPECT_EQ (a.offset, e.offset) << context << " sequencer " << n;
    EXPECT_EQ (a.speed, e.speed) << context << " sequencer " << n;
    EXPECT_EQ (a.inverted, e.inverted) << context << " sequencer " << n;
    EXPECT_EQ (a.reversed, e.reversed) << context << " sequencer " << n;
}

constexpr Sequencer notActive { 1, 0, 0, 0, 0, false, false };

} // namespace

TEST (PatternMatchPage, ControlsSitWhereThePageNeedsThemWithTheirTexts)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    struct Case { const char* name; juce::Rectangle<int> bounds; const char* text; };
    const Case cases[] = {
        { "Custom_PatternButton", { 61, 315, 150, 20 }, "custom pattern" },
        { "Pattern_MatchButton", { 61, 350, 150, 20 }, "pattern match" },
        { "Euclidean_PatternButton", { 61, 385, 150, 20 }, "euclidean sequencers" },
        { "Pattern_Match_ClearButton", { 61, 420, 150, 20 }, "c l e a r" },
        { "Mute_CustomButton", { 30, 315, 21, 20 }, "" },
        { "Pattern_Match_PlusButton", { 30, 350, 21, 20 }, "" },
        { "Random_PatternButton", { 30, 420, 21, 20 }, "" },
        { "MuteCustomLabel", { 15, 315, 20, 20 }, "" },
        { "PatternMatchPlusLabel", { 15, 350, 20, 20 }, "+" },
        { "RandomPatternLabel", { 15, 420, 20, 20 }, "R" },
        { "PatternRow1Label", { 740, 314, 72, 20 }, "[ 1 - 16 ]" },
        { "PatternRow6Label", { 740, 419, 72, 20 }, "[ 81 - 96 ]" },
        { "PatternMatchStatusLabel", { 57, 30, 500, 20 }, "Pattern Match Inactive " },
    };
    for (const auto& c : cases)
    {
        auto* control = editor->findControl (c.name);
        EXPECT_EQ (control->getBounds(), c.bounds) << c.name;
        if (auto* b = dynamic_cast<juce::Button*> (control))
            EXPECT_EQ (b->getButtonText(), c.text) << c.name;
        else
            EXPECT_EQ (text (editor->label (c.name)), c.text) << c.name;
    }
    EXPECT_TRUE (editor->textButton ("Custom_PatternButton").getClickingTogglesState());
    EXPECT_TRUE (editor->textButton ("Euclidean_PatternButton").getClickingTogglesState());
    EXPECT_FALSE (editor->textButton ("Pattern_MatchButton").getClickingTogglesState());
    EXPECT_FALSE (editor->findControl ("Mute_CustomButton")->isVisible());

    // The buttons name what they will do; the row captions light up as far as the loop reaches.
    userSets (editor->button ("Pattern_Match_PlusButton"), true);
    userSets (editor->button ("Random_PatternButton"), true);
    setMasterLoop (*editor, 18);
    editortest::paint (*editor);
    EXPECT_EQ (editor->textButton ("Pattern_MatchButton").getButtonText(), "pattern match plus");
    EXPECT_EQ (editor->textButton ("Pattern_Match_ClearButton").getButtonText(), "generate random");
    EXPECT_EQ (ink (editor->label ("PatternRow2Label")), 0xffffffffu);
    EXPECT_EQ (ink (editor->label ("PatternRow3Label")), 0xffaaaaaau);
    setMasterLoop (*editor, 17);
    editortest::paint (*editor);
    EXPECT_EQ (ink (editor->label ("PatternRow2Label")), 0xffaaaaaau);
    setMasterLoop (*editor, 82);
    editortest::paint (*editor);
    EXPECT_EQ (ink (editor->label ("PatternRow6Label")), 0xffffffffu);
}

// The search runs on plain data and its result reaches each sequencer once, through its bound
// controls: every parameter, the invert and reverse forms included, ends as fitted, and a
// sequencer the fit does not need is switched off.
TEST (PatternMatch, FittedSettingsReachEveryParameterOfTheFourSequencers)
{
    struct Case
    {
        DrawnPattern pattern;
        int masterLoopId;
        std::array<Sequencer, 4> expected;
        const char* status;
    };
    const Case cases[] = {
        { onsetsAt ({ 0, 4, 8, 12 }), 17,
          { Sequencer { 4, 16, 12, 15, 1, true, true }, notActive, notActive, notActive }, "Pattern Match = 100%" },
        { onsetsAt ({ 0, 2, 4, 8, 12 }), 17,
          { Sequencer { 4, 16, 12, 15, 1, true, true }, Sequencer { 4, 16, 1, 14, 1, false, true }, notActive, notActive },
          "Pattern Match = 100%" },
        { onsetsAt ({ 0, 4, 8, 12 }), 1, { notActive, notActive, notActive, notActive }, "Pattern Match Inactive " },
    };
    for (const auto& c : cases)
    {
        TarvelinProcessor processor;
        // Start every form and type away from the fit, so each must move.
        for (int n = 1; n <= 4; ++n)
        {
            setParameter (processor, numberedName ("EuclideanType_", n, "").c_str(), 3.0f);
            setParameter (processor, numberedName ("EuclideanInverted_", n, "").c_str(), n == 1 ? 0.0f : 1.0f);
            setParameter (processor, numberedName ("EuclideanReversed_", n, "").c_str(), 0.0f);
        }
        auto editor = openOnPatternMatchPage (processor);
        auto& s = processor.getEditorState();
        setMasterLoop (*editor, c.masterLoopId);
        s.PatternToMatch_Original = c.pattern;
        s.User_Pattern_Active = true;

        click (editor->button ("Pattern_MatchButton"));
        const std::string context = "loop id " + std::to_string (c.masterLoopId);
        for (int n = 1; n <= 4; ++n)
            expectSequencer (processor, n, c.expected[(size_t) n - 1], context);
        EXPECT_FALSE (s.User_Pattern_Active) << context;
        EXPECT_TRUE (s.Pattern_Match_Active) << context;
        EXPECT_EQ (s.PatternToMatch_Remainder, DrawnPattern {}) << context;

        editortest::paint (*editor);
        EXPECT_EQ (text (editor->label ("PatternMatchStatusLabel")), c.status) << context;
        EXPECT_EQ (processor.userPatternActiveValue.load(), 0.0f) << context;
    }
}

// One onset in a loop of 96 fits nothing at speed 1. The earlier search's settings must not come
// back: the sequencer goes "Not Active" and keeps the settings it had.
TEST (PatternMatch, StageThatFitsNothingLeavesItsSequencerNotActiveInsteadOfReapplyingTheLastFit)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    matchDrawnPattern (*editor, processor, 17, onsetsAt ({ 0, 4, 8, 12 }));
    const auto fitted = sequencerParameters (processor, 1);
    ASSERT_EQ (fitted.type, 4);

    setParameter (processor, "EuclideanBeats_1", 9.0f);
    setParameter (processor, "EuclideanSteps_1", 2.0f);
    matchDrawnPattern (*editor, processor, 97, onsetsAt ({ 0 }));

    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (sequencerParameters (processor, n).type, 1) << "sequencer " << n;
    EXPECT_EQ (sequencerParameters (processor, 1).length, 9);
    EXPECT_EQ (sequencerParameters (processor, 1).pulses, 2);
    EXPECT_EQ (s.PatternToMatch_Remainder, onsetsAt ({ 0 }));
    editortest::paint (*editor);
    EXPECT_EQ (text (editor->label ("PatternMatchStatusLabel")), "Pattern Match Inactive ");

    // Nothing fitted and the drawn pattern handed over to the match: nothing plays, and the pad
    // shows the onset as left uncovered.
    EXPECT_EQ (processor.userPatternActiveValue.load(), 0.0f);
    EXPECT_TRUE (stepsPlayedFromStart (processor, 96).empty());
}

// The status line says what the last match found until the master loop changes under it; a
// reopened window says the same, whichever of the two it was.
TEST (PatternMatch, StatusLineOutlivesAReopenAndRecommendsRecalculationAfterALoopChange)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    matchDrawnPattern (*editor, processor, 17, onsetsAt ({ 0, 4, 8, 12 }));
    editortest::paint (*editor);
    ASSERT_EQ (text (editor->label ("PatternMatchStatusLabel")), "Pattern Match = 100%");

    auto reopen = [&] {
        editor.reset();
        editor = editortest::openEditor (processor);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        editortest::showPageByTab (*editor, 7);
        editortest::paint (*editor);
    };
    reopen();
    EXPECT_EQ (text (editor->label ("PatternMatchStatusLabel")), "Pattern Match = 100%");

    setMasterLoop (*editor, 33);
    ASSERT_EQ (text (editor->label ("PatternMatchStatusLabel")), "Recalculation of Pattern Match Process Recommended");
    reopen();
    EXPECT_EQ (text (editor->label ("PatternMatchStatusLabel")), "Recalculation of Pattern Match Process Recommended");
}

// With "+" the fit also tries every step speed; the editor applies exactly what the search found.
TEST (PatternMatch, AllSpeedsFitReachesTheParametersAsFound)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 97);
    s.PatternToMatch_Original = onsetsAt ({ 0, 37, 80 });
    userSets (editor->button ("Pattern_Match_PlusButton"), true);
    click (editor->button ("Pattern_MatchButton"));

    const auto found = tarvelin::patterns::findPatternMatch (onsetsAt ({ 0, 37, 80 }), 97,
                                                             tarvelin::patterns::PatternMatchSpeeds::allSpeeds);
    bool someSpeedAboveOne = false;
    for (int n = 1; n <= 4; ++n)
    {
        const auto& record = found.stages[(size_t) n - 1].record;
        if (! record)
        {
            expectSequencer (processor, n, notActive, "all speeds");
            continue;
        }
        someSpeedAboveOne = someSpeedAboveOne || record->speed > 1;
        expectSequencer (processor, n,
                         { 4, record->length, record->pulses, record->offset, record->speed, record->inverted, record->reversed },
                         "all speeds");
    }
    EXPECT_TRUE (someSpeedAboveOne);
    EXPECT_EQ (s.PatternToMatch_Remainder, found.remainder);
    EXPECT_EQ (s.Pattern_Match_Percentage, found.percentage);
}

// Clearing empties the pattern, its remainder and the words: the processor's six and the six a
// full preset saves, or saving would bring the pattern back.
TEST (PatternMatch, ClearEmptiesThePatternAndEveryWordEvenWithTheLoopOff)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 97);
    s.PatternToMatch_Original = onsetsAt ({ 1, 20, 40, 60, 70, 95 });
    editor->patternMatchPage().Convert_FROM_Binary();
    s.PatternToMatch_Remainder = onsetsAt ({ 20 });
    ASSERT_NE (keptWords (s), (std::array<int, 6> {}));

    setMasterLoop (*editor, 1);
    click (editor->button ("Pattern_Match_ClearButton"));
    EXPECT_EQ (s.PatternToMatch_Original, DrawnPattern {});
    EXPECT_EQ (s.PatternToMatch_Remainder, DrawnPattern {});
    EXPECT_EQ (keptWords (s), (std::array<int, 6> {}));
    EXPECT_EQ (processorWords (processor), (std::array<float, 6> {}));

    // A preset writer's view: the words unpack to nothing.
    editor->patternMatchPage().Convert_TO_Binary();
    EXPECT_EQ (s.PatternToMatch_Original, DrawnPattern {});
}

// "generate random" draws from this instance's own generator: one seed, one pattern. Steps
// 0..16 are drawn for a loop of 16, the rest stay off, and the loop's steps go to the processor.
TEST (PatternMatch, RandomPatternComesFromTheInstancesOwnGenerator)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 17);
    s.PatternToMatch_Remainder = onsetsAt ({ 5 });
    s.New_Custom_Pattern = false;
    userSets (editor->button ("Random_PatternButton"), true);

    for (const unsigned seed : { 1u, 77u, 2024u })
    {
        s.patternRandom.seed (seed);
        std::mt19937 same (seed);
        const auto expected = tarvelin::patterns::randomDrawnPattern (17, same);
        std::srand (seed + 1); // the C library's generator has no part in it
        click (editor->button ("Pattern_Match_ClearButton"));

        EXPECT_EQ (s.PatternToMatch_Original, expected) << seed;
        for (int step = 17; step < 96; ++step)
            EXPECT_EQ (s.PatternToMatch_Original[(size_t) step], 0) << seed << " step " << step;
        EXPECT_EQ (s.PatternToMatch_Remainder, DrawnPattern {}) << seed;
        EXPECT_TRUE (s.New_Custom_Pattern) << seed;
        const auto played = tarvelin::patterns::userPatternWordsForLoop (expected, 16);
        EXPECT_EQ (processor.userPatternValue1.load(), (float) played[0]) << seed;
    }
}

// "custom pattern" silences the drawn pattern and a second click lets it play again. The pattern
// stays on the pad meanwhile, with its remainder: what the pad shows while muted is what plays
// once unmuted. The processor keeps the whole pattern, and the button's parameter silences it.
TEST (CustomPattern, MuteSilencesThePatternItShowsAndUnmutePlaysIt)
{
    TarvelinProcessor processor;
    onlyTheDrawnPatternPlays (processor);
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 97);
    const auto drawn = onsetsAt ({ 0, 17, 33, 95 });
    s.PatternToMatch_Original = drawn;
    s.PatternToMatch_Remainder = onsetsAt ({ 33 });
    s.User_Pattern_Active = true;
    editor->patternMatchPage().Convert_FROM_Binary();
    const auto wordsDrawn = processorWords (processor);
    ASSERT_EQ (stepsPlayedFromStart (processor, 96), (std::vector<int> { 0, 17, 33, 95 }));

    auto& custom = editor->button ("Custom_PatternButton");
    click (custom);
    editortest::paint (*editor);
    EXPECT_TRUE (s.Custom_Sequence_Muted);
    EXPECT_FALSE (s.User_Pattern_Active);
    EXPECT_EQ (s.PatternToMatch_Original, drawn);
    EXPECT_EQ (s.PatternToMatch_Remainder, onsetsAt ({ 33 }));
    EXPECT_EQ (processorWords (processor), wordsDrawn);
    EXPECT_EQ (parameter (processor, "Custom_Pattern"), 1.0f);
    EXPECT_EQ (custom.getButtonText(), "custom muted");
    EXPECT_TRUE (stepsPlayedFromStart (processor, 96).empty());

    // Drawn while muted: it is the pattern now, silent until the mute is lifted.
    clickPad (*editor, cellCentre (50));
    EXPECT_TRUE (stepsPlayedFromStart (processor, 96).empty());

    click (custom);
    editortest::paint (*editor);
    EXPECT_FALSE (s.Custom_Sequence_Muted);
    EXPECT_TRUE (s.User_Pattern_Active);
    EXPECT_EQ (s.PatternToMatch_Original, onsetsAt ({ 0, 17, 33, 50, 95 }));
    EXPECT_EQ (s.PatternToMatch_Remainder, onsetsAt ({ 33 }));
    EXPECT_EQ (processor.userPatternActiveValue.load(), 1.0f);
    EXPECT_EQ (parameter (processor, "Custom_Pattern"), 0.0f);
    EXPECT_EQ (custom.getButtonText(), "custom pattern");
    EXPECT_EQ (stepsPlayedFromStart (processor, 96), (std::vector<int> { 0, 17, 33, 50, 95 }));
}

// The mute lives on with the instance and the button is bound: a reopened window shows the
// parameter and the pattern follows it, so reopening never turns the mute over.
TEST (CustomPattern, ReopeningTheWindowNeverTurnsTheMuteOver)
{
    TarvelinProcessor processor;
    auto& s = processor.getEditorState();
    const auto drawn = onsetsAt ({ 2, 9 });
    {
        auto editor = openOnPatternMatchPage (processor);
        s.PatternToMatch_Original = drawn;
        click (editor->button ("Custom_PatternButton"));
        ASSERT_TRUE (s.Custom_Sequence_Muted);
    }
    for (int reopen = 0; reopen < 2; ++reopen)
    {
        auto editor = openOnPatternMatchPage (processor);
        EXPECT_TRUE (editor->button ("Custom_PatternButton").getToggleState()) << reopen;
        EXPECT_TRUE (s.Custom_Sequence_Muted) << reopen;
        EXPECT_EQ (s.PatternToMatch_Original, drawn) << reopen;
    }

    // The host unmuted while the window was closed: the next window unmutes the pattern.
    setParameter (processor, "Custom_Pattern", 0.0f);
    auto editor = openOnPatternMatchPage (processor);
    EXPECT_FALSE (s.Custom_Sequence_Muted);
    EXPECT_EQ (s.PatternToMatch_Original, drawn);
    EXPECT_TRUE (s.User_Pattern_Active);
}

// "euclidean sequencers" mutes the four sequencers with their parameters and a second click
// restores them; a reopened window, whose attachment presses the button again, never turns the
// mute over, and opening the window moves no parameter.
TEST (EuclideanMute, ButtonMutesAndRestoresAndAReopenedWindowLeavesItAlone)
{
    TarvelinProcessor processor;
    auto& s = processor.getEditorState();
    const int types[] = { 3, 1, 4, 2 };
    auto typeParameter = [&] (int n) { return parameter (processor, numberedName ("EuclideanType_", n, "").c_str()); };
    {
        auto editor = openOnPatternMatchPage (processor);
        for (int n = 1; n <= 4; ++n)
            userSelects (editor->combo (numberedName ("EuclideanType_", n, "Combo")), types[n - 1]);
        click (editor->button ("Euclidean_PatternButton"));
        ASSERT_TRUE (s.Euclidean_Sequencers_Muted);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ (typeParameter (n), 1.0f) << n;
    }
    for (int reopen = 0; reopen < 2; ++reopen)
    {
        auto editor = openOnPatternMatchPage (processor);
        EXPECT_TRUE (editor->button ("Euclidean_PatternButton").getToggleState()) << reopen;
        EXPECT_TRUE (s.Euclidean_Sequencers_Muted) << reopen;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ (typeParameter (n), 1.0f) << reopen << n;
    }
    auto editor = openOnPatternMatchPage (processor);
    click (editor->button ("Euclidean_PatternButton"));
    EXPECT_FALSE (s.Euclidean_Sequencers_Muted);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (typeParameter (n), (float) types[n - 1]) << n;
}

// A cell read as 2 or -1 is an on step that sets its own bit and no neighbour's.
TEST (UserPatternWords, CellsOtherThanZeroAndOneSetOnlyTheirOwnBit)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 97);
    s.PatternToMatch_Original = {};
    s.PatternToMatch_Original[0] = -1;
    s.PatternToMatch_Original[3] = 2;
    s.PatternToMatch_Original[15] = 7;
    s.PatternToMatch_Original[16] = 3;
    editor->patternMatchPage().Convert_FROM_Binary();
    EXPECT_EQ (processor.userPatternValue1.load(), (float) (1 | 1 << 3 | 1 << 15));
    EXPECT_EQ (processor.userPatternValue2.load(), 1.0f);
    EXPECT_EQ (s.Digitised_B_1, 1 | 1 << 3 | 1 << 15);

    // On the pad such a cell is on: a click turns it off.
    editortest::paint (*editor);
    clickPad (*editor, cellCentre (3));
    EXPECT_EQ (s.PatternToMatch_Original[3], 0);
    EXPECT_EQ (processor.userPatternValue1.load(), (float) (1 | 1 << 15));
}

// Showing the page, or shortening the loop, erases nothing drawn, and the processor holds the
// whole drawing too: it plays what its own master loop reaches.
TEST (RhythmPad, ShowingThePageKeepsCellsBeyondTheLoopAndTheProcessorHoldsThemToo)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    const auto drawn = onsetsAt ({ 0, 5, 20, 40 });
    s.PatternToMatch_Original = drawn;
    s.PatternToMatch_Remainder = onsetsAt ({ 40 });

    setMasterLoop (*editor, 17);
    for (int pass = 0; pass < 3; ++pass)
        editortest::paint (*editor);
    EXPECT_EQ (s.PatternToMatch_Original, drawn);
    EXPECT_EQ (s.PatternToMatch_Remainder, onsetsAt ({ 40 }));

    clickPad (*editor, cellCentre (1));
    EXPECT_EQ (s.PatternToMatch_Original, onsetsAt ({ 0, 1, 5, 20, 40 }));
    const std::array<float, 6> whole { 1 | 2 | 32, 1 << 4, 1 << 8, 0, 0, 0 };
    EXPECT_EQ (processorWords (processor), whole);
    EXPECT_EQ (keptWords (s), (std::array<int, 6> { 1 | 2 | 32, 1 << 4, 1 << 8, 0, 0, 0 }));

    // Off: every cell lies beyond the loop; the drawing stays, a click changes nothing.
    setMasterLoop (*editor, 1);
    clickPad (*editor, cellCentre (2));
    editortest::paint (*editor);
    EXPECT_EQ (s.PatternToMatch_Original, onsetsAt ({ 0, 1, 5, 20, 40 }));
    editor->patternMatchPage().Convert_FROM_Binary();
    EXPECT_EQ (processorWords (processor), whole);
}

// Cells answer in the open square from their top-left corner: the left and top edge miss, the
// gap to the right and below hits. No position, however wild, reaches past the pattern.
TEST (RhythmPad, AClickTogglesTheCellUnderThePressOnlyInsideTheLoop)
{
    struct Case { int x, y; int toggled; };
    const Case cases[] = {
        { 275, 325, 0 },                 // cell 0
        { 260, 325, -1 },                // its left edge
        { 261, 325, 0 },
        { 289, 325, 0 },                 // the gap right of cell 0
        { 290, 325, -1 },                // the left edge of cell 1
        { 275, 315, -1 },                // the top edge of row 0
        { 275, 335, 0 },                 // the gap below row 0
        { 275, 336, -1 },                // the top edge of row 1
        { 275, 337, 16 },
        { 739, 440, 95 },                // the last cell's corner gap
        { 740, 440, -1 },
        { 275, 441, -1 },
        { 575, 346, 26 },                // beyond a loop of 20 steps: no toggle
        { 545, 346, 25 },
        { -2000000000, 325, -1 },
        { 275, 2000000000, -1 },
        { 2000000000, -2000000000, -1 },
    };
    for (const auto& c : cases)
    {
        TarvelinProcessor processor;
        auto editor = openOnPatternMatchPage (processor);
        auto& s = processor.getEditorState();
        setMasterLoop (*editor, 27); // 26 steps: cells 0..25
        clickPad (*editor, { c.x, c.y });
        const auto expected = c.toggled >= 0 && c.toggled < 26 ? onsetsAt ({ c.toggled }) : DrawnPattern {};
        EXPECT_EQ (s.PatternToMatch_Original, expected) << c.x << ", " << c.y;
        EXPECT_FALSE (s.Current_RhythmPad_Mouse_Down) << c.x << ", " << c.y;
    }

    // Released before any paint took it: nothing toggles.
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    setMasterLoop (*editor, 97);
    const auto at = cellCentre (7);
    editor->mouseDown (pointerAt (*editor, at.x, at.y, false));
    editor->mouseUp (pointerAt (*editor, at.x, at.y, false));
    editortest::paint (*editor);
    EXPECT_EQ (processor.getEditorState().PatternToMatch_Original, DrawnPattern {});
}

// A drag ends the press's click: it toggles the pressed cell once (also when no paint came
// between press and drag, so a wobbling click is not lost) and draws nothing on the cells it
// crosses, wherever the pointer wanders meanwhile.
TEST (RhythmPad, ADragTakesThePressOnceAndDrawsNothingElse)
{
    TarvelinProcessor processor;
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 21); // 20 steps

    auto stroke = [&] (std::vector<juce::Point<int>> path, bool paintAfterPress) {
        editor->mouseDown (pointerAt (*editor, path.front().x, path.front().y, false));
        if (paintAfterPress)
            editortest::paint (*editor);
        for (size_t i = 1; i < path.size(); ++i)
        {
            editor->mouseDrag (pointerAt (*editor, path[i].x, path[i].y, true));
            editortest::paint (*editor);
        }
        editor->mouseUp (pointerAt (*editor, path.back().x, path.back().y, true));
        editortest::paint (*editor);
    };

    struct Case { std::vector<juce::Point<int>> path; bool paintAfterPress; std::vector<int> onAfter; };
    const Case cases[] = {
        { { cellCentre (2), cellCentre (3), cellCentre (4), { -2000000000, 2000000000 } }, true, { 2 } },
        { { cellCentre (5), cellCentre (6), cellCentre (7) }, false, { 2, 5 } },
        { { cellCentre (2), cellCentre (5) }, false, { 5 } },
        { { { 100, 100 }, cellCentre (8), cellCentre (9) }, true, { 5 } },
        { { cellCentre (40), cellCentre (10) }, false, { 5 } }, // beyond the loop: nothing to take
    };
    for (const auto& c : cases)
    {
        stroke (c.path, c.paintAfterPress);
        EXPECT_EQ (s.PatternToMatch_Original, onsetsAtSteps (c.onAfter));
    }
    EXPECT_EQ (processor.userPatternValue1.load(), (float) (1 << 5));
}

// The road of a drawn pattern: cells clicked on the pad, the pattern switched on, the paint
// hands the switch over, and the engine plays exactly the drawn steps, loop after loop.
TEST (UserPatternWords, DrawnCellsPlayThroughTheProcessorOnTheirSteps)
{
    TarvelinProcessor processor;
    setParameter (processor, "EuclideanType_1", 1.0f); // only the drawn pattern plays
    setParameter (processor, "midiControl8", 0.0f);     // no humanise: notes on the step
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    setMasterLoop (*editor, 17);
    for (int step : { 0, 3, 6, 10 })
        clickPad (*editor, cellCentre (step));

    auto& custom = editor->button ("Custom_PatternButton");
    click (custom); // mute
    click (custom); // unmute: the drawn pattern plays
    editortest::paint (*editor);
    ASSERT_TRUE (s.User_Pattern_Active);
    ASSERT_EQ (processor.userPatternActiveValue.load(), 1.0f);

    std::vector<std::int64_t> steps;
    for (const auto sample : noteOnSamplesFromStart (processor, 32))
    {
        EXPECT_EQ (sample % samplesPerStep, 0) << "a note between steps";
        steps.push_back (sample / samplesPerStep);
    }
    EXPECT_EQ (steps, (std::vector<std::int64_t> { 0, 3, 6, 10, 16, 19, 22, 26 }));
}


// The processor plays the drawn steps inside its master loop from the moment the loop changes,
// with no pad click or repaint needed: what the pad shows inside the loop is what plays, and
// with "Off" (every cell outside the loop) nothing drawn plays.
TEST (UserPatternWords, EveryMasterLoopPlaysTheDrawnStepsInsideIt)
{
    TarvelinProcessor processor;
    onlyTheDrawnPatternPlays (processor);
    auto editor = openOnPatternMatchPage (processor);
    auto& s = processor.getEditorState();
    auto& custom = editor->button ("Custom_PatternButton");
    click (custom); // mute
    click (custom); // unmute: the drawn pattern plays
    editortest::paint (*editor);
    ASSERT_EQ (processor.userPatternActiveValue.load(), 1.0f);

    setMasterLoop (*editor, 33);
    clickPad (*editor, cellCentre (20));
    setMasterLoop (*editor, 17);
    clickPad (*editor, cellCentre (0));
    setMasterLoop (*editor, 33);
    ASSERT_EQ (s.PatternToMatch_Original, onsetsAt ({ 0, 20 }));
    EXPECT_EQ (stepsPlayedFromStart (processor, 64), (std::vector<int> { 0, 20, 32, 52 }));

    setMasterLoop (*editor, 97);
    for (const int step : { 50, 90 })
        clickPad (*editor, cellCentre (step));
    ASSERT_EQ (stepsPlayedFromStart (processor, 96), (std::vector<int> { 0, 20, 50, 90 }));

    // Shortened to 16 and then to "Off", with no repaint between.
    setMasterLoop (*editor, 17);
    EXPECT_EQ (stepsPlayedFromStart (processor, 32), (std::vector<int> { 0, 16 }));
    setMasterLoop (*editor, 1);
    EXPECT_TRUE (stepsPlayedFromStart (processor, 96).empty());
    EXPECT_EQ (s.PatternToMatch_Original, onsetsAt ({ 0, 20, 50, 90 })) << "the drawing stays";
}

// After a match the engine plays the fitted sequencers: over the loop it must sound exactly the
// onsets the pad shows as covered (drawn and not in the remainder), and the status line may
// claim no more than that. With "+" the sequencers run at speeds above 1, one cell per step.
TEST (PatternMatch, TheEnginePlaysWhatTheMatchReportsAsCovered)
{
    std::mt19937 random (424242);
    struct Case { int loopSteps; bool allSpeeds; double onsetChance; };
    for (const auto c : { Case { 24, true, 0.5 }, Case { 40, true, 0.35 }, Case { 32, false, 0.6 }, Case { 48, true, 0.25 },
                          Case { 20, false, 0.7 } })
    {
        TarvelinProcessor processor;
        setParameter (processor, "midiControl8", 0.0f); // no humanise
        auto editor = openOnPatternMatchPage (processor);
        auto& s = processor.getEditorState();
        setMasterLoop (*editor, c.loopSteps + 1);
        std::bernoulli_distribution onset (c.onsetChance);
        DrawnPattern drawn {};
        for (int t = 0; t < c.loopSteps; ++t)
            drawn[(size_t) t] = onset (random) ? 1 : 0;
        s.PatternToMatch_Original = drawn;
        userSets (editor->button ("Pattern_Match_PlusButton"), c.allSpeeds);
        click (editor->button ("Pattern_MatchButton"));
        editortest::paint (*editor);

        const std::string context = "loop " + std::to_string (c.loopSteps) + (c.allSpeeds ? " (+)" : "");
        std::vector<int> covered;
        for (int t = 0; t < c.loopSteps; ++t)
            if (drawn[(size_t) t] != 0 && s.PatternToMatch_Remainder[(size_t) t] == 0)
                covered.push_back (t);
        std::vector<int> played;
        for (const int step : stepsPlayedFromStart (processor, c.loopSteps))
            played.push_back (step);
        EXPECT_EQ (played, covered) << context;
        EXPECT_LE (s.Pattern_Match_Percentage,
                   tarvelin::patterns::patternMatchPercentage (c.loopSteps - (int) std::count (drawn.begin(), drawn.end(), 1)
                                                                   + (int) covered.size(),
                                                               c.loopSteps))
            << context;
    }
}

// The processor holds the whole drawing and applies its own master loop and mute to it, so what
// a host's change makes play is the same with the window closed as with it open.
TEST (UserPatternWords, AHostsLoopAndMuteChangesPlayTheSameWithTheWindowClosed)
{
    TarvelinProcessor processor;
    onlyTheDrawnPatternPlays (processor);
    {
        auto editor = openOnPatternMatchPage (processor);
        auto& custom = editor->button ("Custom_PatternButton");
        click (custom); // mute
        click (custom); // unmute: the drawn pattern plays
        setMasterLoop (*editor, 33);
        clickPad (*editor, cellCentre (20));
        setMasterLoop (*editor, 17);
        clickPad (*editor, cellCentre (0));
        ASSERT_EQ (stepsPlayedFromStart (processor, 32), (std::vector<int> { 0, 16 }));
    }

    setParameter (processor, "masterLoop", 33.0f);
    EXPECT_EQ (stepsPlayedFromStart (processor, 64), (std::vector<int> { 0, 20, 32, 52 }));
    setParameter (processor, "Custom_Pattern", 1.0f);
    EXPECT_TRUE (stepsPlayedFromStart (processor, 64).empty());
    setParameter (processor, "Custom_Pattern", 0.0f);
    EXPECT_EQ (stepsPlayedFromStart (processor, 64), (std::vector<int> { 0, 20, 32, 52 }));
    setParameter (processor, "masterLoop", 1.0f);
    EXPECT_TRUE (stepsPlayedFromStart (processor, 64).empty());

    // A window opened now shows what plays and changes none of it.
    setParameter (processor, "masterLoop", 33.0f);
    auto editor = openOnPatternMatchPage (processor);
    EXPECT_EQ (processor.getEditorState().PatternToMatch_Original, onsetsAt ({ 0, 20 }));
    EXPECT_EQ (stepsPlayedFromStart (processor, 64), (std::vector<int> { 0, 20, 32, 52 }));
}
