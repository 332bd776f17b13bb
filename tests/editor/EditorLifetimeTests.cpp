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
    first.getEditorState().P1.Pitch[3] = 70;
    first.getEditorState().viewerChanged_Active = true;
    first.getEditorState().LCM = 5040;
    first.getEditorState().User_Pattern_Active = true;
    editortest::paint (*editorB);

    const auto& other = second.getEditorState();
    EXPECT_EQ (other.currentPage(), 0);
    EXPECT_EQ (other.P1.Pitch[3], 0);
    EXPECT_FALSE (other.viewerChanged_Active);
    EXPECT_EQ (other.LCM, 1);
    EXPECT_FALSE (other.User_Pattern_Active);
    EXPECT_TRUE (editorB->slider ("Sequencer_Morph_XSlider").isVisible());
    EXPECT_FALSE (editorB->button ("Subset_PButton").isVisible());
    EXPECT_TRUE (editorA->button ("Subset_PButton").isVisible());

    // The state outlives the window: a reopened editor shows the page it was on.
    editorA.reset();
    editorA = editortest::openEditor (first);
    EXPECT_EQ (first.getEditorState().currentPage(), 5);
    EXPECT_EQ (first.getEditorState().P1.Pitch[3], 70);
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
