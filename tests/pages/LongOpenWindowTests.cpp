// A window that stays open through many changes must act as a window opened now would: one rule,
// whether the window saw the earlier changes or not.
#include "PagesTestSupport.h"

using namespace pagestest;

// The A/B end toggles switch each other and stop the animation; Animate switches them off
// quietly. However clicks, the host and quiet changes follow each other, the window that lived
// through them must answer as a window opened before each step does.
TEST (LongOpenWindow, ABTogglesAndAnimateAnswerAsInANewWindow)
{
    struct Step { const char* what; const char* name; int hostValue; }; // hostValue < 0: a click
    const Step steps[] = {
        { "click", "MSlider_1Button", -1 }, { "click", "AnimationButton", -1 }, { "click", "MSlider_1Button", -1 },
        { "host", "MSlider_2", 0 },         { "click", "MSlider_2Button", -1 }, { "click", "AnimationButton", -1 },
        { "host", "MSlider_1", 1 },         { "click", "MSlider_2Button", -1 }, { "host", "Animation", 1 },
        { "click", "MSlider_1Button", -1 }, { "click", "MSlider_1Button", -1 }, { "click", "MSlider_2Button", -1 },
    };
    TarvelinProcessor longOpen, reopened;
    for (auto* p : { &longOpen, &reopened })
        editortest::keepSettingsAsPatchA (*p);
    auto kept = openPainted (longOpen);
    std::unique_ptr<TarvelinProcessorEditor> fresh;
    for (const auto& step : steps)
    {
        fresh.reset();
        fresh = openPainted (reopened);
        for (auto* window : { kept.get(), fresh.get() })
        {
            if (step.hostValue >= 0)
                setParameter (window == kept.get() ? longOpen : reopened, step.name, (float) step.hostValue);
            else
                window->button (step.name).triggerClick();
            editortest::deliverPendingMessages();
        }
        for (const char* id : { "MSlider_1", "MSlider_2", "Animation" })
            EXPECT_EQ (parameter (longOpen, id), parameter (reopened, id)) << id << " after " << step.what << " " << step.name;
    }
}

// Opening a window moves the A/B slider to its parameter through its attachment. That is no move
// of the user's: the instance goes on playing the patch it played, and a later pad move does not
// start a triangle blend that the open window would not start.
TEST (LongOpenWindow, OpeningAWindowIsNoMoveOfTheABSlider)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    setParameter (processor, "Sequencer_Morph_AB", 37.0f);
    auto editor = openPainted (processor);
    ASSERT_TRUE (processor.getEditorState().Orbelle_Solo);
    editor.reset();
    editor = openPainted (processor);
    EXPECT_TRUE (processor.getEditorState().Orbelle_Solo);

    // A move of the user's still counts.
    userSets (editor->slider ("Sequencer_Morph_ABSlider"), 60.0);
    EXPECT_FALSE (processor.getEditorState().Orbelle_Solo);
}

// The ratchet division list shows while ratchets are in use. Switching the ratchet row on or off
// shows or hides it at once, as a window opened then shows it.
TEST (LongOpenWindow, RatchetRowShowsTheRatchetDivisionAtOnce)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = openPainted (processor);
    editortest::showPageByTab (*editor, 2);
    ASSERT_LT (editor->combo ("ratchetLoopCombo").getSelectedId(), 2);

    for (const char* row : { "RatchetButton", "LegatoButton", "RatchetButton", "ParallelButton" })
    {
        SCOPED_TRACE (row);
        editor->button (row).triggerClick();
        editortest::deliverPendingMessages();
        const bool inUse = std::string (row) == "RatchetButton";
        EXPECT_EQ (editor->combo ("ratchetValueCombo").isVisible(), inUse);
        EXPECT_EQ (editor->label ("RatchetsLabel").isVisible(), inUse);

        auto fresh = (editor.reset(), openPainted (processor));
        EXPECT_EQ (fresh->combo ("ratchetValueCombo").isVisible(), inUse) << "new window";
        editor = std::move (fresh);
    }
}
