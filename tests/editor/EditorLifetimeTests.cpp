#include "EditorTestSupport.h"
#include "patterns/RelationTable.h"
#include "state/SharedTables.h"

#include <gtest/gtest.h>

using StartingPatches = tarvelin::EditorState::StartingPatches;

TEST (Instances, PagesFlagsAndPatchesBelongToOneInstance)
{
    TarvelinProcessor first, second;
    auto editorA = editortest::openEditor (first);
    auto editorB = editortest::openEditor (second);
    editortest::paint (*editorA);
    editortest::paint (*editorB);

    editortest::showPageByTab (*editorA, 5);
    // The first instance is given values the second's own (random) settings cannot hold.
    const auto ownLoopLength = second.getEditorState().LCM; // computed from its own settings
    const std::int64_t otherLoopLength = ownLoopLength == 5040 ? 5041 : 5040;
    const int ownPitch = second.getEditorState().P1.Pitch[3]; // stored from its own controls
    const int otherPitch = ownPitch == 70 ? 71 : 70;
    first.getEditorState().P1.Pitch[3] = otherPitch;
    first.getEditorState().viewerChanged_Active = true;
    first.getEditorState().LCM = otherLoopLength;
    first.getEditorState().User_Pattern_Active = true;
    editortest::paint (*editorB);

    const auto& other = second.getEditorState();
    EXPECT_EQ (other.currentPage(), 0);
    EXPECT_EQ (other.P1.Pitch[3], ownPitch);
    EXPECT_FALSE (other.viewerChanged_Active);
    EXPECT_EQ (other.LCM, ownLoopLength);
    EXPECT_FALSE (other.User_Pattern_Active);
    EXPECT_TRUE (editorB->slider ("Sequencer_Morph_XSlider").isVisible());
    EXPECT_FALSE (editorB->button ("Subset_PButton").isVisible());
    EXPECT_TRUE (editorA->button ("Subset_PButton").isVisible());

    // The state outlives the window: a reopened editor shows the page it was on.
    editorA.reset();
    editorA = editortest::openEditor (first);
    EXPECT_EQ (first.getEditorState().currentPage(), 5);
    EXPECT_EQ (first.getEditorState().P1.Pitch[3], otherPitch);
    EXPECT_TRUE (editorA->button ("Subset_PButton").isVisible());
    EXPECT_FALSE (editorA->slider ("Sequencer_Morph_XSlider").isVisible());
}

TEST (EditorLifetime, OpeningClosingAndReopeningChangesNoParameter)
{
    TarvelinProcessor source;
    editortest::setEveryParameterOffDefault (source);
    TarvelinProcessor processor;
    editortest::restoreStateInto (processor, source);
    const auto restored = editortest::allParameterValues (processor);
    ASSERT_EQ (restored, editortest::allParameterValues (source));

    for (int opening = 0; opening < 3; ++opening)
    {
        auto editor = editortest::openEditor (processor);
        editortest::paint (*editor);
        editortest::deliverPendingMessages();
        editortest::showPageByTab (*editor, 2);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        editor.reset();
        EXPECT_EQ (editortest::allParameterValues (processor), restored) << "opening " << opening;
    }
}

TEST (EditorLifetime, ASecondResizeLaysOutAgainButSetsNothingUpAgain)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    std::vector<int> itemCounts;
    for (auto* child : editor->getChildren())
        if (auto* list = dynamic_cast<juce::ComboBox*> (child))
            itemCounts.push_back (list->getNumItems());

    // State the user or the code gave a control after opening must survive a host resize.
    editor->pageButton (2).setButtonText ("renamed");
    editor->pageButton (3).setToggleState (true, juce::dontSendNotification);
    editor->pageButton (5).setBounds (0, 0, 0, 0);

    editor->resized();
    editor->resized();

    std::vector<int> after;
    for (auto* child : editor->getChildren())
        if (auto* list = dynamic_cast<juce::ComboBox*> (child))
            after.push_back (list->getNumItems());
    EXPECT_EQ (after, itemCounts);
    EXPECT_EQ (editor->pageButton (2).getButtonText(), "renamed");
    EXPECT_TRUE (editor->pageButton (3).getToggleState());
    EXPECT_EQ (editor->pageButton (5).getBounds(), juce::Rectangle<int> (625, 0, 125, 20)); // bounds are laid out again
    EXPECT_EQ (editor->getNumChildComponents(), 602);
}

TEST (FirstRun, AFreshInstanceRunsItOnceAtItsFirstPaint)
{
    TarvelinProcessor processor;
    auto& state = processor.getEditorState();
    auto editor = editortest::openEditor (processor);
    EXPECT_TRUE (state.First_Run);
    EXPECT_EQ (state.startingPatches, StartingPatches::notChosenYet);

    editortest::paint (*editor);
    EXPECT_FALSE (state.First_Run);
    EXPECT_EQ (state.startingPatches, StartingPatches::generated);
    EXPECT_TRUE (editor->pageButton (0).getToggleState());
    EXPECT_EQ (state.currentPage(), 0);

    // The first run also leaves the relation tables parsed for the subsets page, once per process.
    const auto tables = tarvelin::processWideData().relationTables;
    ASSERT_NE (tables, nullptr);
    EXPECT_GT (tables->recordCount(), 0u);
    TarvelinProcessor another;
    auto anotherEditor = editortest::openEditor (another);
    editortest::paint (*anotherEditor);
    EXPECT_EQ (tarvelin::processWideData().relationTables, tables);

    // Neither a later activation nor a new window runs it again: the page chosen stays.
    editortest::showPageByTab (*editor, 3);
    processor.prepareToPlay (48000.0, 512);
    editortest::paint (*editor);
    EXPECT_FALSE (state.First_Run);
    EXPECT_EQ (state.currentPage(), 3);

    editor.reset();
    processor.prepareToPlay (44100.0, 256);
    editor = editortest::openEditor (processor);
    editortest::paint (*editor);
    EXPECT_EQ (state.currentPage(), 3);
    EXPECT_FALSE (editor->pageButton (0).getToggleState());
}

TEST (FirstRun, ARestoredInstanceKeepsTheHostsSettings)
{
    TarvelinProcessor source;
    editortest::setEveryParameterOffDefault (source);

    struct Case { const char* when; bool restoreBeforeOpening; };
    for (auto c : { Case { "restored before the window opens", true }, Case { "restored while it is open", false } })
    {
        TarvelinProcessor processor;
        auto& state = processor.getEditorState();
        if (c.restoreBeforeOpening)
            editortest::restoreStateInto (processor, source);
        auto editor = editortest::openEditor (processor);
        if (! c.restoreBeforeOpening)
            editortest::restoreStateInto (processor, source);
        const auto restored = editortest::allParameterValues (processor);

        editortest::paint (*editor);
        editortest::deliverPendingMessages();
        EXPECT_EQ (state.startingPatches, StartingPatches::takenFromRestoredState) << c.when;
        EXPECT_FALSE (state.First_Run) << c.when;
        EXPECT_EQ (editortest::allParameterValues (processor), restored) << c.when;
    }

    // An instance whose editor painted before any restore has chosen its patches already.
    TarvelinProcessor early;
    auto editor = editortest::openEditor (early);
    editortest::paint (*editor);
    editortest::restoreStateInto (early, source);
    EXPECT_TRUE (early.getEditorState().restoredStatePending.load());
    const auto restored = editortest::allParameterValues (early);
    editortest::paint (*editor); // takes the restored settings as patch A; no control moves
    editortest::deliverPendingMessages();
    EXPECT_FALSE (early.getEditorState().restoredStatePending.load());
    EXPECT_EQ (early.getEditorState().startingPatches, StartingPatches::generated);
    EXPECT_EQ (editortest::allParameterValues (early), restored);
}

// The tabs are not bound, so a new window would open on its page with no tab lit. It lights the
// tab of the page the instance is on, without switching or changing anything; the settings
// page, which has no tab, lights none and leaves the tabs free to switch away.
TEST (EditorLifetime, AReopenedWindowLightsTheTabOfItsPage)
{
    TarvelinProcessor processor;
    auto& state = processor.getEditorState();
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor);

    for (int page : { 3, 7, 5, 2, 0 })
    {
        editortest::showPageByTab (*editor, page);
        editor.reset();
        const auto before = editortest::allParameterValues (processor);

        editor = editortest::openEditor (processor);
        for (int tab = 0; tab < 8; ++tab)
            EXPECT_EQ (editor->pageButton (tab).getToggleState(), tab == page) << "page " << page << ", tab " << tab;
        EXPECT_EQ (state.currentPage(), page);
        EXPECT_EQ (editortest::allParameterValues (processor), before) << "page " << page;

        // The page is already shown: the first paint switches nothing.
        auto& shownByOtherCode = editor->label ("IntervalMap1Label");
        shownByOtherCode.setVisible (true);
        editortest::paint (*editor);
        EXPECT_TRUE (shownByOtherCode.isVisible()) << "page " << page;
    }

    editor.reset();
    state.showOnlyPage (4);
    editor = editortest::openEditor (processor);
    for (int tab = 0; tab < 8; ++tab)
        EXPECT_FALSE (editor->pageButton (tab).getToggleState()) << "tab " << tab;
    editortest::showPageByTab (*editor, 5);
    editortest::paint (*editor);
    EXPECT_EQ (state.currentPage(), 5);
}

// The lists get their starting items silently, so their first work runs once when the window
// opens: the master loop's requests, the step-size requests and the octave-range view check. It
// must not move a parameter, although every handler here would correct the settings below
// (a step size the sequence cannot use, a master loop other than one bar), nor run again when
// the host resizes the window. Opening changes no loop, so the pattern match's status line reads
// as the instance holds it.
TEST (EditorLifetime, OpeningRunsTheListsFirstWorkOnceWithoutMovingAParameter)
{
    struct Case { const char* what; float masterLoop; };
    for (auto c : { Case { "master loop 95", 96.0f }, Case { "master loop off", 1.0f } })
    {
        TarvelinProcessor source;
        editortest::setEveryParameterOffDefault (source);
        auto* masterLoop = source.apvts.getParameter ("masterLoop");
        masterLoop->setValueNotifyingHost (masterLoop->convertTo0to1 (c.masterLoop));
        TarvelinProcessor processor;
        editortest::restoreStateInto (processor, source);
        const auto restored = editortest::allParameterValues (processor);
        auto& state = processor.getEditorState();

        for (int opening = 0; opening < 3; ++opening)
        {
            state.viewerChanged_Active = false;
            state.Euclidean_Changed_1 = false;
            const auto status = state.patternMatchStatus;
            auto editor = editortest::openEditor (processor);
            EXPECT_EQ (editor->label ("PatternMatchStatusLabel").getText().toStdString(), status) << c.what << ", opening " << opening;
            EXPECT_EQ (state.patternMatchStatus, status) << c.what << ", opening " << opening;
            EXPECT_TRUE (state.viewerChanged_Active) << c.what << ", opening " << opening;
            EXPECT_TRUE (state.Euclidean_Changed_1) << c.what << ", opening " << opening;
            if (state.page_2)
                for (int n = 1; n <= 21; ++n)
                {
                    EXPECT_TRUE (editor->controls.midiPitchSlider (n).isVisible()) << c.what << ", step " << n;
                    EXPECT_FALSE (editor->controls.windowPitchSlider (1, n).isVisible()) << c.what << ", step " << n;
                    EXPECT_FALSE (editor->controls.windowPitchSlider (2, n).isVisible()) << c.what << ", step " << n;
                }

            editor->label ("PatternMatchStatusLabel").setText ({}, juce::dontSendNotification);
            state.Euclidean_Changed_1 = false;
            editor->resized();
            EXPECT_TRUE (editor->label ("PatternMatchStatusLabel").getText().isEmpty()) << c.what;
            EXPECT_FALSE (state.Euclidean_Changed_1) << c.what;

            editortest::deliverPendingMessages();
            editortest::paint (*editor);
            editortest::showPageByTab (*editor, 2); // the next openings come back to the step page
            editor.reset();
            EXPECT_EQ (editortest::allParameterValues (processor), restored) << c.what << ", opening " << opening;
        }
    }
}
