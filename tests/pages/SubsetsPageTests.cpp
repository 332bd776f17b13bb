#include "PagesTestSupport.h"

#include "patterns/VectorMapCells.h"

#include <array>
#include <functional>
#include <vector>

using namespace pagestest;
namespace patterns = tarvelin::patterns;

namespace
{
std::unique_ptr<TarvelinProcessorEditor> openOnSubsetsPage (TarvelinProcessor& p)
{
    editortest::keepSettingsAsPatchA (p);
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    editortest::showPageByTab (*editor, 5);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    return editor;
}

juce::MouseEvent pointerEvent (TarvelinProcessorEditor& e, int x, int y)
{
    const juce::Point<float> at ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &e, &e, now, at, now, 1, false);
}

// A click on the window's background: the paint between press and release picks the cell.
void clickAt (TarvelinProcessorEditor& e, int x, int y)
{
    e.mouseMove (pointerEvent (e, x, y));
    e.mouseDown (pointerEvent (e, x, y));
    editortest::paint (e);
    e.mouseUp (pointerEvent (e, x, y));
}

void clickCell (TarvelinProcessorEditor& e, int beats, int steps)
{
    clickAt (e, patterns::mapOriginX + patterns::mapCellPitch * steps + 4, patterns::mapOriginY + patterns::mapCellPitch * beats + 4);
}

struct Sequencer1
{
    int beats, steps;
    bool inverted, reversed;
    bool operator== (const Sequencer1& o) const
    {
        return beats == o.beats && steps == o.steps && inverted == o.inverted && reversed == o.reversed;
    }
};

std::ostream& operator<< (std::ostream& os, const Sequencer1& s)
{
    return os << "E(" << s.beats << "," << s.steps << ") inv " << s.inverted << " rev " << s.reversed;
}

// What the engine plays for sequencer 1.
Sequencer1 playedBySequencer1 (TarvelinProcessor& p)
{
    return { (int) parameter (p, "EuclideanBeats_1"), (int) parameter (p, "EuclideanSteps_1"),
             parameter (p, "EuclideanInverted_1") >= 0.5f, parameter (p, "EuclideanReversed_1") >= 0.5f };
}

// What sequencer 1's controls show.
Sequencer1 shownBySequencer1 (TarvelinProcessorEditor& e)
{
    return { e.combo ("EuclideanBeats_1Combo").getSelectedId(), e.combo ("EuclideanSteps_1Combo").getSelectedId(),
             e.button ("EuclideanInverted_1Button").getToggleState(), e.button ("EuclideanReversed_1Button").getToggleState() };
}

// Sequencer 1 set by hand, as the user would before adding it to the subset sequence.
void setSequencer1 (TarvelinProcessorEditor& e, const Sequencer1& s)
{
    userSelects (e.combo ("EuclideanBeats_1Combo"), s.beats);
    userSelects (e.combo ("EuclideanSteps_1Combo"), s.steps);
    userSets (e.button ("EuclideanInverted_1Button"), s.inverted);
    userSets (e.button ("EuclideanReversed_1Button"), s.reversed);
}

void click (juce::Button& b)
{
    ASSERT_TRUE (b.onClick != nullptr);
    b.onClick();
}
} // namespace

// Every control of the page where the layout puts it, with its texts, items and starting state.
TEST (SubsetsPage, ControlsSitWhereTheLayoutPutsThem)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    struct Place { const char* control; int x, y, w, h; const char* text; };
    const Place places[] = {
        { "ExcludePrimaryButton", 191, 60, 21, 21, nullptr }, { "ExcludePrimaryLabel", 215, 60, 30, 20, "Ex." },
        { "subSetsCombo", 337, 60, 200, 20, nullptr }, { "KomplexLabel", 270, 95, 320, 20, "" },
        { "Subset_VarianceSlider", 337, 120, 200, 10, nullptr }, { "SubsetVarianceLabel", 337, 125, 200, 20, "Subset Variance" },
        { "CurrentSubsetLabel", 493, 145, 100, 20, "" },
        { "Subset_PButton", 568, 165, 21, 20, nullptr }, { "PrimeLabel", 598, 165, 200, 20, "Prime" },
        { "Subset_IButton", 568, 190, 21, 20, nullptr }, { "InverseLabel", 598, 190, 200, 20, "Inverse" },
        { "Subset_RButton", 568, 215, 21, 20, nullptr }, { "RetrogradeLabel", 598, 215, 200, 20, "Retrograde" },
        { "Subset_RIButton", 568, 240, 21, 20, nullptr }, { "RetrogradeInversionLabel", 598, 240, 200, 20, "Retrograde Inversion" },
        { "Subset_Interval_Button", 568, 265, 21, 20, nullptr }, { "EventIntervalsLabel", 598, 265, 200, 20, "Event Intervals" },
        { "Subset_Distribution_Button", 568, 290, 21, 20, nullptr }, { "EventDistributionLabel", 598, 290, 200, 20, "Event Distribution" },
        { "Subset_Hybrid_Button", 568, 315, 21, 20, nullptr }, { "HybridDistributionLabel", 598, 315, 200, 20, "Hybrid Distribution" },
        { "KMap_1_Label", 568, 345, 25, 20, "A" }, { "KMap_2_Label", 568, 370, 25, 20, "B" },
        { "KMap_1_Button", 598, 345, 21, 20, nullptr }, { "KMap_2_Button", 598, 370, 21, 20, nullptr },
        { "SelectSetALabel", 628, 345, 150, 20, "Select Set A" }, { "SelectSetBLabel", 628, 370, 150, 20, "Select Set B" },
        { "CommonSubsetsLabel", 628, 395, 150, 20, "" }, { "KMatrixLabel", 628, 420, 150, 20, "" },
        { "SubsetSequencer_AddButton", 61, 315, 150, 20, nullptr }, { "SubsetSequencer_ReplaceButton", 61, 350, 150, 20, nullptr },
        { "SubsetSequencer_RemoveButton", 61, 385, 150, 20, nullptr }, { "SubsetSequencerCombpCombo", 61, 420, 150, 20, nullptr },
        { "SubsetSequencerButton", 31, 420, 21, 20, nullptr }, { "SubsetSequencer_InsertButton", 30, 350, 21, 20, nullptr },
        { "InsertLabel", 24, 333, 40, 20, "Insert" },
    };
    for (const auto& p : places)
    {
        EXPECT_EQ (editor->findControl (p.control)->getBounds(), juce::Rectangle<int> (p.x, p.y, p.w, p.h)) << p.control;
        if (p.text != nullptr)
            EXPECT_EQ (text (editor->label (p.control)), p.text) << p.control;
    }

    struct Caption { const char* button; const char* text; };
    for (auto c : { Caption { "SubsetSequencer_AddButton", "add to sequence" },
                    Caption { "SubsetSequencer_ReplaceButton", "replace current sequence" },
                    Caption { "SubsetSequencer_RemoveButton", "remove from sequence" }, Caption { "SubsetSequencerButton", ">" } })
        EXPECT_EQ (editor->button (c.button).getButtonText(), c.text) << c.button;

    auto& views = editor->combo ("subSetsCombo");
    ASSERT_EQ (views.getNumItems(), 16);
    EXPECT_EQ (views.getItemText (0), "Komplex [static]");
    EXPECT_EQ (views.getItemText (6), "A  [4]");
    EXPECT_EQ (views.getItemText (7), views.getItemText (8));
    EXPECT_EQ (views.getItemText (15), "ABBA [12]");
    EXPECT_EQ (views.getSelectedId(), 3);
    EXPECT_EQ (editor->combo ("SubsetSequencerCombpCombo").getText(), "Subset Sequencer");

    for (const char* filter : { "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton",
                                "Subset_Interval_Button", "Subset_Distribution_Button", "Subset_Hybrid_Button" })
        EXPECT_TRUE (editor->button (filter).getToggleState()) << filter;
    for (const char* off : { "KMap_1_Button", "KMap_2_Button", "SubsetSequencer_InsertButton", "SubsetSequencerButton" })
        EXPECT_FALSE (editor->button (off).getToggleState()) << off;
    auto& variance = editor->slider ("Subset_VarianceSlider");
    EXPECT_EQ (variance.getMinimum(), 70.0);
    EXPECT_EQ (variance.getMaximum(), 100.0);

    // The threshold's caption follows once the first notifications arrive.
    editortest::deliverPendingMessages();
    EXPECT_EQ (variance.getValue(), 80.0);
    EXPECT_EQ (text (editor->label ("SubsetVarianceLabel")), "Subset Variance : 20%");

    // A window reopened on this page is laid out exactly as the one opened on the morph page.
    const std::array<const char*, 5> shifted { "KomplexLabel", "Subset_VarianceSlider", "Subset_RButton", "Subset_RIButton", "RetrogradeLabel" };
    std::vector<juce::Rectangle<int>> before;
    for (const char* name : shifted)
        before.push_back (editor->findControl (name)->getBounds());
    editortest::paint (*editor);
    editortest::showPageByTab (*editor, 5);
    editor.reset();
    editor = editortest::openEditor (processor);
    for (size_t i = 0; i < shifted.size(); ++i)
        EXPECT_EQ (editor->findControl (shifted[i])->getBounds(), before[i]) << shifted[i];
    EXPECT_EQ (editor->findControl ("Subset_VarianceSlider")->getY(), 120);
    EXPECT_EQ (editor->findControl ("RetrogradeLabel")->getY(), 215);
}

// The page opens on the map of sequencer 1's rhythm, with its set line and counters.
TEST (SubsetsPage, OpensOnTheMapOfSequencer1WithItsTexts)
{
    TarvelinProcessor processor;
    auto editor = openOnSubsetsPage (processor);
    const auto& state = processor.getEditorState();

    const int listed = state.vectorMap.counters.listed;
    EXPECT_GT (listed, 0);
    EXPECT_EQ (text (editor->label ("KomplexLabel")), "SET :KE(16,4) [prime] - " + std::to_string (listed) + " related subsets");
    EXPECT_EQ (text (editor->label ("CurrentSubsetLabel")), "E(16,4)p");
    EXPECT_EQ (text (editor->label ("PrimeLabel")), "Prime [" + std::to_string (state.vectorMap.counters.forms[0]) + "]");
    EXPECT_EQ (text (editor->label ("EuclideanType_1Label")), "Primary Rhythm");
    EXPECT_TRUE (editor->combo ("EuclideanBeats_1Combo").isVisible());
    EXPECT_FALSE (editor->button ("SubsetSequencerButton").isVisible()) << "nothing to play yet";

    // A rhythm of 33 steps is no vector of the table: the map lists nothing.
    userSelects (editor->combo ("EuclideanBeats_1Combo"), 33);
    editortest::paint (*editor);
    EXPECT_EQ (text (editor->label ("PrimeLabel")), "Prime [0]");
    EXPECT_EQ (text (editor->label ("KomplexLabel")), "SET :KE(33,4) [prime] - 0 related subsets");

    // Back on the Euclidean page the caption is the sequencer's own again.
    editortest::showPageByTab (*editor, 3);
    EXPECT_EQ (text (editor->label ("EuclideanType_1Label")), "Sequencer I");
    EXPECT_FALSE (editor->combo ("subSetsCombo").isVisible());
}

// A click on the map loads the cell's vector into sequencer 1 in the form the map lists there,
// and the engine plays that form: the invert and reverse switches move their parameters too.
TEST (SubsetsPage, MapClickLoadsTheListedFormIntoSequencer1AndItsParameters)
{
    TarvelinProcessor processor;
    auto editor = openOnSubsetsPage (processor);
    const auto& state = processor.getEditorState();
    const auto& map = state.vectorMap;

    // "Komplex [static]": the base stays E(16,4) prime, so the map stays as it is between clicks.
    userSelects (editor->combo ("subSetsCombo"), 1);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);

    // Cells the map lists in each form other than prime, and one it does not list.
    std::vector<Sequencer1> targets;
    for (int form = 1; form <= 3; ++form)
        for (int b = 5; b <= 32 && (int) targets.size() < form; ++b)
            for (int s = 1; s < b && (int) targets.size() < form; ++s)
                if (map.isListed (b, s) && map.formAt (b, s) == form)
                    targets.push_back ({ b, s, (form & 1) != 0, (form & 2) != 0 });
    ASSERT_EQ (targets.size(), 3u) << "the default map lists every form";
    targets.push_back ({ 2, 1, false, false });

    const char* letters[] = { "p", "i", "r", "ri" };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (::testing::PrintToString (target));
        ASSERT_EQ (map.isListed (target.beats, target.steps), target.beats > 2);
        clickCell (*editor, target.beats, target.steps);
        editortest::deliverPendingMessages();
        EXPECT_EQ (shownBySequencer1 (*editor), target);
        EXPECT_EQ (playedBySequencer1 (processor), target);
        const auto vector = "E(" + std::to_string (target.beats) + "," + std::to_string (target.steps) + ")";
        EXPECT_EQ (text (editor->label ("KomplexLabel")), "SET : KE(16,4) [prime] - selected subset : " + vector + " "
                                                              + letters[(target.inverted ? 1 : 0) + (target.reversed ? 2 : 0)]);
    }
    EXPECT_EQ (state.mapVectors.base, (patterns::RhythmVector { 16, 4, 0, 0 }));

    // "Komplex [progressive]": the clicked vector becomes the base.
    userSelects (editor->combo ("subSetsCombo"), 3);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    const auto target = targets[2];
    ASSERT_TRUE (map.isListed (target.beats, target.steps) && map.formAt (target.beats, target.steps) == 3);
    clickCell (*editor, target.beats, target.steps);
    editortest::deliverPendingMessages();
    EXPECT_EQ (playedBySequencer1 (processor), target);
    EXPECT_EQ (state.mapVectors.base, (patterns::RhythmVector { target.beats, target.steps, 1, 1 }));
}

// A pointer over a cell frames it; the row above the first cell and the column left of it hover
// nothing, and a click there loads the cell picked before.
TEST (SubsetsPage, PointerPicksOnlyCellsOfTheGrid)
{
    TarvelinProcessor processor;
    auto editor = openOnSubsetsPage (processor);

    clickAt (*editor, 277, 100);   // cell (2, 1)
    EXPECT_EQ (shownBySequencer1 (*editor), (Sequencer1 { 2, 1, false, false }));
    clickCell (*editor, 9, 4);
    const auto nine = shownBySequencer1 (*editor);
    EXPECT_EQ (nine.beats, 9);
    clickAt (*editor, 276, 100);   // column 0 does not exist
    clickAt (*editor, 700, 500);   // outside the grid: the cell picked last again
    EXPECT_EQ (shownBySequencer1 (*editor), nine);
}

// Choosing a view: the matrix items need both sets locked, "ADD TO SUBSET SEQUENCER" is no view.
TEST (SubsetsPage, ViewListFallsBackToAutoKomplex)
{
    TarvelinProcessor processor;
    auto editor = openOnSubsetsPage (processor);
    auto& views = editor->combo ("subSetsCombo");
    auto& variance = editor->slider ("Subset_VarianceSlider");

    struct Case { int chosen; bool lockA, lockB; int endsOn; double threshold; int added; };
    for (const auto& c : { Case { 6, false, false, 5, 70.0, 0 }, Case { 7, true, false, 5, 70.0, 0 },
                           Case { 10, false, true, 5, 70.0, 0 }, Case { 4, false, false, 4, 85.0, 0 } })
    {
        SCOPED_TRACE (c.chosen);
        userSelects (views, 1);
        userSets (variance, 85.0);
        editortest::deliverPendingMessages();
        userSets (editor->button ("KMap_1_Button"), c.lockA);
        userSets (editor->button ("KMap_2_Button"), c.lockB);
        userSelects (views, c.chosen);
        editortest::deliverPendingMessages();
        EXPECT_EQ (views.getSelectedId(), c.endsOn);
        EXPECT_EQ (variance.getValue(), c.threshold);
        EXPECT_EQ (processor.getEditorState().subsetSequence.length(), c.added);
    }
}

// With both sets locked a matrix item appends its structure's draws and sequencer 1 takes the
// last of them, in its form. Sets without common members append nothing: an empty tier never
// becomes E(0,0), which would send sequencer 1 to its smallest rhythm.
TEST (SubsetsPage, MappedMatrixFillsTheSequenceFromTheKMatrix)
{
    TarvelinProcessor processor;
    auto& state = processor.getEditorState();
    state.patternRandom.seed (5);
    auto editor = openOnSubsetsPage (processor);
    auto& views = editor->combo ("subSetsCombo");

    userSelects (views, 5);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);   // the map and the K-Matrix of E(16,4) at 70 %
    EXPECT_EQ (text (editor->label ("SelectSetALabel")), "E( 16,4.0 ) - " + std::to_string (state.kMatrix.membersA) + " subsets");
    EXPECT_EQ (text (editor->label ("KMatrixLabel")), "K-Matrix at " + std::to_string (state.kMatrix.percent()) + "%");
    EXPECT_TRUE (editor->button ("KMap_1_Button").isVisible());
    userSets (editor->button ("KMap_1_Button"), true);
    userSets (editor->button ("KMap_2_Button"), true);

    userSelects (views, 10);   // "AB [6]"
    editortest::deliverPendingMessages();
    EXPECT_EQ (views.getSelectedId(), 10);
    ASSERT_EQ (state.subsetSequence.length(), 6);
    for (int id = 2; id <= 7; ++id)
        EXPECT_GE (state.subsetSequence.slot (id).entry.beats, 5) << state.subsetSequence.slot (id).label;
    const auto last = state.subsetSequence.slot (7).entry;
    const Sequencer1 expected { last.beats, last.steps, last.inverted, last.reversed };
    EXPECT_EQ (shownBySequencer1 (*editor), expected);
    EXPECT_EQ (playedBySequencer1 (processor), expected);

    // New sets with no members at all: a 33-step rhythm, unlocked, then locked again.
    userSets (editor->button ("KMap_1_Button"), false);
    userSets (editor->button ("KMap_2_Button"), false);
    userSelects (views, 5);
    setSequencer1 (*editor, { 33, 4, false, false });
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    EXPECT_EQ (state.kMatrix.membersA, 0);
    userSets (editor->button ("KMap_1_Button"), true);
    userSets (editor->button ("KMap_2_Button"), true);
    userSelects (views, 14);
    editortest::deliverPendingMessages();
    EXPECT_EQ (state.subsetSequence.length(), 6);
    EXPECT_EQ (playedBySequencer1 (processor), (Sequencer1 { 33, 4, false, false }));
}

// The step viewer keeps the map on sequencer 1 while the Euclidean page shows it, also when the
// host moves the sequencer.
TEST (SubsetsPage, MapFollowsSequencer1WhileTheStepViewerShows)
{
    TarvelinProcessor processor;
    setParameter (processor, "masterLoop", 17.0f);
    auto editor = openOnSubsetsPage (processor);
    editortest::showPageByTab (*editor, 3);
    userSelects (editor->combo ("ViewerCombo"), 2);

    setParameter (processor, "EuclideanBeats_1", 13.0f);
    setParameter (processor, "EuclideanReversed_1", 1.0f);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    EXPECT_EQ (processor.getEditorState().mapVectors.base, (patterns::RhythmVector { 13, 4, 0, 1 }));
    EXPECT_EQ (processor.getEditorState().mapVectors.playing, (patterns::RhythmVector { 13, 4, 0, 1 }));
}

// Playing the subset sequence with the host: each master loop loads the entry for the loop count
// into sequencer 1, and its parameters follow, pass after pass.
TEST (SubsetsPage, PlaybackStepsSequencer1ThroughTheListWithTheMasterLoop)
{
    TarvelinProcessor processor;
    setParameter (processor, "masterLoop", 17.0f);   // a loop of 16 steps
    Player player (processor);
    auto editor = openOnSubsetsPage (processor);

    const std::vector<Sequencer1> entries { { 12, 5, true, false }, { 9, 4, false, true }, { 7, 3, true, true } };
    for (const auto& e : entries)
    {
        setSequencer1 (*editor, e);
        click (editor->button ("SubsetSequencer_AddButton"));
        editortest::deliverPendingMessages();
    }
    ASSERT_EQ (processor.getEditorState().subsetSequence.length(), 3);
    EXPECT_EQ (editor->combo ("SubsetSequencerCombpCombo").getText(), "E(7,3) [ri]");
    editortest::paint (*editor);
    EXPECT_TRUE (editor->button ("SubsetSequencerButton").isVisible());

    click (editor->button ("SubsetSequencerButton"));
    EXPECT_EQ (editor->button ("SubsetSequencerButton").getButtonText(), "||");

    constexpr int blocksPerLoop = 16 * 12; // 12 blocks of 500 samples per 16th at 120 bpm
    player.play (blocksPerLoop / 2);
    std::vector<int> counters;
    for (int pass = 0; pass < 6; ++pass)
    {
        editor->tick();   // the timer steps the sequence, then the list's handler
        editortest::deliverPendingMessages();
        const int counter = (int) processor.loopMasterValue.load();
        counters.push_back (counter);
        EXPECT_EQ (playedBySequencer1 (processor), entries[(size_t) (counter % 3)]) << "loop " << counter;
        EXPECT_EQ (shownBySequencer1 (*editor), entries[(size_t) (counter % 3)]) << "loop " << counter;
        player.play (blocksPerLoop);
    }
    for (size_t i = 1; i < counters.size(); ++i)
        EXPECT_EQ (counters[i], counters[i - 1] + 1) << "one entry per master loop";

    // Emptying the list stops the playback.
    userSelects (editor->combo ("SubsetSequencerCombpCombo"), 2);
    for (int k = 0; k < 3; ++k)
        click (editor->button ("SubsetSequencer_RemoveButton"));
    EXPECT_FALSE (editor->button ("SubsetSequencerButton").getToggleState());
    EXPECT_EQ (editor->button ("SubsetSequencerButton").getButtonText(), ">");
}

// Pattern match, clear, random pattern and the reset stop the subset sequence for good: the
// next master loops leave sequencer 1 as the command left it (a fit included), the play button
// shows ">", and the next press of ">" starts the playback again instead of stopping it.
TEST (SubsetsPage, CommandsThatStopThePlaybackStopItAndNotOnlyTheButton)
{
    struct Stopper
    {
        const char* what;
        std::function<void (TarvelinProcessorEditor&, tarvelin::EditorState&)> run;
    };
    auto patternMatch = [] (TarvelinProcessorEditor& e, tarvelin::EditorState& s) {
        s.PatternToMatch_Original = {};
        for (const int step : { 0, 4, 8, 12 })
            s.PatternToMatch_Original[(size_t) step] = 1;
        click (e.button ("Pattern_MatchButton"));
    };
    auto clearWith = [] (bool random) {
        return [random] (TarvelinProcessorEditor& e, tarvelin::EditorState&) {
            userSets (e.button ("Random_PatternButton"), random);
            click (e.button ("Pattern_Match_ClearButton"));
        };
    };
    const Stopper stoppers[] = {
        { "pattern match", patternMatch },
        { "c l e a r", clearWith (false) },
        { "generate random", clearWith (true) },
        { "Reset Controls", [] (TarvelinProcessorEditor& e, tarvelin::EditorState&) { userSelects (e.combo ("cycleSequencerCombo"), 10); } },
    };

    constexpr int blocksPerLoop = 16 * 12;
    for (const auto& stopper : stoppers)
    {
        TarvelinProcessor processor;
        setParameter (processor, "masterLoop", 17.0f);   // a loop of 16 steps
        Player player (processor);
        auto editor = openOnSubsetsPage (processor);
        for (const auto& e : { Sequencer1 { 12, 5, true, false }, Sequencer1 { 9, 4, false, true } })
        {
            setSequencer1 (*editor, e);
            click (editor->button ("SubsetSequencer_AddButton"));
            editortest::deliverPendingMessages();
        }
        click (editor->button ("SubsetSequencerButton"));
        player.play (blocksPerLoop / 2);
        editor->tick();
        editortest::deliverPendingMessages();

        stopper.run (*editor, processor.getEditorState());
        editortest::deliverPendingMessages();
        auto& play = editor->button ("SubsetSequencerButton");
        EXPECT_FALSE (processor.getEditorState().subsetSequence.isPlaying()) << stopper.what;
        EXPECT_FALSE (play.getToggleState()) << stopper.what;
        EXPECT_EQ (play.getButtonText(), ">") << stopper.what;

        const auto left = playedBySequencer1 (processor);
        for (int pass = 0; pass < 3; ++pass)
        {
            player.play (blocksPerLoop);
            editor->tick();   // the timer steps the sequence, then the list's handler
        editortest::deliverPendingMessages();
            EXPECT_EQ (playedBySequencer1 (processor), left) << stopper.what << ", loop " << processor.loopMasterValue.load();
            EXPECT_EQ (shownBySequencer1 (*editor), left) << stopper.what;
        }

        click (play);
        EXPECT_TRUE (processor.getEditorState().subsetSequence.isPlaying()) << stopper.what;
        EXPECT_EQ (play.getButtonText(), "||") << stopper.what;
    }
}
