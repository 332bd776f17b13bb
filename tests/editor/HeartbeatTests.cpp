// The whole editor against a playing host: the processor runs blocks and the window's timer ticks
// between them, as in a host with the window open. The ticks are run by hand, a fixed number per
// round of blocks, so a slow machine plays exactly what a fast one does.
#include "EditorTestSupport.h"
#include "support/FakePlayHead.h"
#include "support/PageSelection.h"
#include "support/QueuedMessages.h"
#include "editor/subsets/SubsetsPage.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct PlayingHost
{
    explicit PlayingHost (TarvelinProcessor& p) : processor (p)
    {
        playHead.bpm = 480.0; // a 16-step loop every half second
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~PlayingHost() { processor.releaseResources(); }

    // The window this host drives; its own timer stops, and the rounds below tick it instead.
    void watch (TarvelinProcessorEditor* editor)
    {
        window = editor;
        if (window != nullptr)
            window->stopTimerTicks();
    }

    // Plays `rounds` rounds of four blocks (43 ms of audio, a step and a half). With a window,
    // each round ends with one timer tick, the messages it queued and the paint it asked for;
    // then `each` runs.
    template <typename Each>
    void play (int rounds, Each&& each)
    {
        for (int round = 0; round < rounds; ++round)
        {
            for (int b = 0; b < 4; ++b)
            {
                midi.clear();
                processor.processBlock (buffer, midi);
                playHead.ppq += blockSize * playHead.bpm / 60.0 / sampleRate;
            }
            if (window != nullptr)
            {
                window->tick();
                testsupport::deliverQueuedMessages();
                editortest::paint (*window);
            }
            each();
        }
    }

    void play (int rounds) { play (rounds, [] {}); }

    float parameter (const char* id) const
    {
        auto* p = processor.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    TarvelinProcessor& processor;
    TarvelinProcessorEditor* window = nullptr;
    testsupport::FakePlayHead playHead;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

void showPage (TarvelinProcessorEditor& editor, TarvelinProcessor& processor, int page)
{
    testsupport::selectPage (editor, processor, page);
    if (page != 4)
        editortest::paint (editor);
}
} // namespace

TEST (Heartbeat, EveryPageFollowsAPlayingHost)
{
    TarvelinProcessor processor;
    auto& state = processor.getEditorState();
    editortest::keepSettingsAsPatchA (processor);
    PlayingHost host (processor);
    auto editor = editortest::openEditor (processor);
    host.watch (editor.get());
    editortest::paint (*editor);
    editor->combo ("masterLoopCombo").setSelectedId (17, juce::sendNotificationSync); // a loop of 16 steps

    for (int page = 0; page < 8; ++page)
    {
        showPage (*editor, processor, page);
        std::set<int> columns, loops;
        std::set<juce::String> loopCaptions;
        host.play (32, [&] {
            columns.insert (state.ER_Counter);
            loops.insert (state.Loop_Master_Counter);
            loopCaptions.insert (editor->label ("LoopMasterLabel").getText());
        });
        EXPECT_TRUE (state.pageFlag (page)) << "page " << page;
        EXPECT_GT (columns.size(), 4u) << "page " << page; // the playhead column moves
        EXPECT_GT (loops.size(), 1u) << "page " << page;
        EXPECT_EQ (loopCaptions.size(), loops.size()) << "page " << page;
        EXPECT_TRUE (loopCaptions.count ("Loop Master [" + juce::String (state.Loop_Master_Counter) + "]")) << "page " << page;
    }
}

TEST (Heartbeat, SubsetSequenceLoadsItsEntriesIntoTheEngineAsTheLoopComesRound)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    PlayingHost host (processor);
    auto editor = editortest::openEditor (processor);
    host.watch (editor.get());
    editortest::paint (*editor);
    editortest::showPageByTab (*editor, 5);
    editor->combo ("masterLoopCombo").setSelectedId (17, juce::sendNotificationSync); // a loop of 16 steps

    for (const int length : { 5, 9, 13 })
    {
        editor->combo ("EuclideanBeats_1Combo").setSelectedId (length, juce::sendNotificationSync);
        editor->subsetsPage().Add_SubsetSequence();
    }
    testsupport::deliverQueuedMessages();
    ASSERT_EQ (processor.getEditorState().subsetSequence.length(), 3);
    editor->textButton ("SubsetSequencerButton").triggerClick();

    std::set<int> lengthsPlayed;
    host.play (120, [&] { lengthsPlayed.insert ((int) host.parameter ("EuclideanBeats_1")); });
    EXPECT_EQ (editor->textButton ("SubsetSequencerButton").getButtonText(), "||");
    // Every entry reached the engine in turn (the sequence ended on the last one added, so the
    // others came only from playback), and nothing else did.
    EXPECT_EQ (lengthsPlayed, (std::set<int> { 5, 9, 13 }));
}

TEST (Heartbeat, ABSequenceMovesTheSliderAndTheParametersFollow)
{
    TarvelinProcessor processor; // fresh: patches A and B differ
    PlayingHost host (processor);
    auto editor = editortest::openEditor (processor);
    host.watch (editor.get());
    editortest::paint (*editor);
    testsupport::deliverQueuedMessages();

    auto& ab = editor->slider ("Sequencer_Morph_ABSlider");
    // A looping sequence of segments, alternately towards A and B.
    auto& segments = editor->slider ("AutoMorph_AB_LengthSlider");
    segments.setValue (segments.getMaximum(), juce::sendNotificationSync);
    for (int k = 0; k <= 6; ++k)
        editor->slider ("AutoMorph_AB_" + std::to_string (k) + "Slider").setValue (k % 2 == 0 ? 0.0 : 100.0, juce::sendNotificationSync);
    editor->combo ("AutoMorph_AB_PathCombo").setSelectedId (2, juce::sendNotificationSync);
    editor->combo ("AutoMorph_AB_TimerCombo").setSelectedId (4, juce::sendNotificationSync); // 4 steps a segment
    editor->combo ("AutoMorph_AB_MultiplyCombo").setSelectedId (1, juce::sendNotificationSync);
    editor->button ("Morph_2DButton").setToggleState (true, juce::sendNotificationSync);
    editor->button ("AnimationButton").setToggleState (true, juce::sendNotificationSync);

    const int abIndex = processor.apvts.getParameter ("Sequencer_Morph_AB")->getParameterIndex();
    std::set<double> positions;
    std::set<float> abParameter;
    std::set<std::vector<float>> blends; // every other parameter, as the engine reads them
    host.play (120, [&] {
        positions.insert (ab.getValue());
        abParameter.insert (host.parameter ("Sequencer_Morph_AB"));
        auto values = editortest::allParameterValues (processor);
        values.erase (values.begin() + abIndex);
        blends.insert (values);
    });
    EXPECT_GT (positions.size(), 2u);
    EXPECT_GT (abParameter.size(), 2u);
    EXPECT_GT (blends.size(), 2u); // the A/B morph blends the patches into the parameters
    // What the slider shows is what the engine reads.
    EXPECT_FLOAT_EQ (host.parameter ("Sequencer_Morph_AB"), (float) ab.getValue());
}

TEST (Heartbeat, ReopeningOverARestoredStateWhilePlayingChangesNoParameter)
{
    TarvelinProcessor source;
    editortest::setEveryParameterOffDefault (source);
    TarvelinProcessor processor;
    editortest::restoreStateInto (processor, source);
    PlayingHost host (processor);
    host.play (8);
    const auto restored = editortest::allParameterValues (processor);

    for (int opening = 0; opening < 2; ++opening)
    {
        auto editor = editortest::openEditor (processor);
        host.watch (editor.get());
        host.play (20);
        host.watch (nullptr);
        editor.reset();
        host.play (4);
        EXPECT_EQ (editortest::allParameterValues (processor), restored) << "opening " << opening;
    }
}

TEST (PaintPass, VersionLineOnEveryPageButTheStepViewers)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor);

    // The window's own drawing, without its controls: white text in the version line's box.
    auto whitePixelsInVersionBox = [&editor] {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paint (g);
        int white = 0;
        for (int y = 27; y < 52; ++y)
            for (int x = 625; x < 875; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    ++white;
        return white;
    };
    for (const int page : { 0, 1, 2, 3, 5, 6, 7 })
    {
        editortest::showPageByTab (*editor, page);
        if (page == 3)
            EXPECT_EQ (whitePixelsInVersionBox(), 0);
        else
            EXPECT_GT (whitePixelsInVersionBox(), 20) << "page " << page;
    }
}

TEST (Heartbeat, TwoPlayingInstancesKeepTheirOwnPagesAndParameters)
{
    TarvelinProcessor morphing; // fresh: its own random patches, blended by its A/B sequence
    TarvelinProcessor steady;
    editortest::setEveryParameterOffDefault (steady);
    editortest::keepSettingsAsPatchA (steady);
    PlayingHost hostA (morphing), hostB (steady);
    auto editorA = editortest::openEditor (morphing);
    auto editorB = editortest::openEditor (steady);
    hostA.watch (editorA.get());
    hostB.watch (editorB.get());
    editortest::paint (*editorA);
    editortest::paint (*editorB);
    editortest::showPageByTab (*editorB, 3);
    const auto steadyValues = editortest::allParameterValues (steady);

    editorA->slider ("AutoMorph_AB_LengthSlider").setValue (editorA->slider ("AutoMorph_AB_LengthSlider").getMaximum(), juce::sendNotificationSync);
    for (int k = 0; k <= 6; ++k)
        editorA->slider ("AutoMorph_AB_" + std::to_string (k) + "Slider").setValue (k % 2 == 0 ? 0.0 : 100.0, juce::sendNotificationSync);
    editorA->combo ("AutoMorph_AB_PathCombo").setSelectedId (2, juce::sendNotificationSync);
    editorA->combo ("AutoMorph_AB_TimerCombo").setSelectedId (4, juce::sendNotificationSync);
    editorA->combo ("AutoMorph_AB_MultiplyCombo").setSelectedId (1, juce::sendNotificationSync);
    editorA->button ("Morph_2DButton").setToggleState (true, juce::sendNotificationSync);
    editorA->button ("AnimationButton").setToggleState (true, juce::sendNotificationSync);

    std::set<double> positionsA;
    for (int round = 0; round < 8; ++round)
    {
        hostA.play (8, [&] { positionsA.insert (editorA->slider ("Sequencer_Morph_ABSlider").getValue()); });
        hostB.play (8);
    }
    EXPECT_GT (positionsA.size(), 2u);
    EXPECT_EQ (morphing.getEditorState().currentPage(), 0);
    EXPECT_EQ (steady.getEditorState().currentPage(), 3);
    EXPECT_EQ (editortest::allParameterValues (steady), steadyValues);
}
