#include "PagesTestSupport.h"

using namespace pagestest;
using tarvelin::editor::numberedName;

// The road a user takes most: pitch step 5 is moved on the step page, the names under it follow,
// the parameter carries the value to the engine, the engine plays the transformed and quantised
// note when the path reaches step 5, and the column lights up while it sounds.
TEST (TypicalRoad, PitchStepFiveFromSliderToNoteAndHighlight)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    auto& s = processor.getEditorState();

    // Give the window views of step 5 their windows (octave range "5": 60..72 and 60..84) and
    // go back to the full range, where the user drags.
    userSets (editor->button ("Octave_1Button"), true);
    userSets (editor->button ("Octave_2Button"), true);
    userSets (editor->button ("Octave_AllButton"), true);
    ASSERT_TRUE (editor->controls.midiPitchSlider (5).isVisible());

    auto& step5 = editor->controls.midiPitchSlider (5);
    userSets (step5, 67.4);
    editortest::deliverPendingMessages();

    EXPECT_EQ (step5.getValue(), 67.0);
    EXPECT_EQ (editor->controls.windowPitchSlider (1, 5).getValue(), 67.0);
    EXPECT_EQ (editor->controls.windowPitchSlider (2, 5).getValue(), 67.0);
    EXPECT_EQ (text (editor->label ("StepNote5Label")), "G");
    EXPECT_EQ (text (editor->label ("StepOctave5Label")), "5");
    EXPECT_EQ (parameter (processor, "midiPitch5"), 67.0f);

    // What the engine will play: two semitones up, through a quantiser without A.
    userSets (editor->slider ("midiControl6Slider"), 2.0);
    userSets (editor->button ("midiQuantiser10Button"), false);
    userSets (editor->button ("RealNoteNameButton"), true);
    EXPECT_EQ (text (editor->label ("StepNote5Label")), "Bb");
    EXPECT_EQ (text (editor->label ("StepOctave5Label")), "5");
    EXPECT_FALSE (s.RealityLock);

    // Every 16th plays, on time, along the path 1 -> 8.
    setParameter (processor, "EuclideanSteps_1", 16.0f);
    setParameter (processor, "midiControl8", 0.0f);
    Player player (processor);
    bool lit = false;
    for (int block = 0; block < 12 * 6000 / Player::blockSize && ! lit; ++block)
    {
        player.play (1);
        if (processor.pitchStepValue.load() != 6.0f)
            continue;

        // The tick raises the highlight request; the paint it asks for recolours the columns.
        s.SequencerLiveCheck_Active = true;
        editortest::paint (*editor);
        lit = true;
    }
    ASSERT_TRUE (lit) << "the path never reached step 5";

    ASSERT_FALSE (player.notes.empty());
    const auto& played = player.notes.back();
    EXPECT_EQ (played.publishedPitchStep, 6.0f);
    EXPECT_EQ (played.note, 70);
    EXPECT_EQ (tarvelin::patterns::NumberToNote (played.note, false), text (editor->label ("StepNote5Label")));

    EXPECT_EQ (thumb (step5), 0xffffffffu);
    EXPECT_EQ (thumb (editor->controls.windowPitchSlider (1, 5)), 0xffffffffu);
    for (const char* stem : { "midiPitch", "StepNote", "StepOctave" })
    {
        EXPECT_EQ (ink (editor->label (numberedName (stem, 5, "Label"))), 0xffffffffu) << stem;
        EXPECT_EQ (ink (editor->label (numberedName (stem, 4, "Label"))), 0xffffb806u) << stem;
        EXPECT_EQ (ink (editor->label (numberedName (stem, 9, "Label"))), 0x11c5c5c5u) << stem;
    }
    EXPECT_EQ (thumb (editor->controls.midiPitchSlider (4)), 0xffc5c5c5u);
}
