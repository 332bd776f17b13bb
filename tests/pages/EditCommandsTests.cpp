/*
 * These tests check that the randomiser-and-edits commands reach both the window's controls and
 * the processor's parameters. Each test opens a fresh processor's editor on the step page and sets
 * controls through the user-style helpers. It then runs one command (rotation, reset, Euclidean
 * reset or set to C60) and reads the parameters back by their numbered names. Checking the
 * parameters as well as the widgets catches a command that repaints the screen but leaves the
 * engine playing the old settings.
 */
#include "PagesTestSupport.h"
#include "editor/randomiser/RandomiserAndEdits.h"
#include "editor/steps/StepPage.h"

using namespace pagestest;
using tarvelin::editor::numberedName;

namespace
{
// Builds the numbered parameter id with an empty control-kind suffix, so param ("midiLegato_", 3)
// names the same parameter as the "midiLegato_3" id read directly further down.
std::string param (const char* stem, int n) { return numberedName (stem, n, ""); }

float pitchParameter (TarvelinProcessor& p, int step) { return parameter (p, param ("midiPitch", step).c_str()); }
} // namespace

// A rotation moves the active pitch steps and nothing else, and the engine's pitch parameters
// hold the rotated steps when the command returns.
TEST (EditCommands, RotationsReachThePitchParameters)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);

    struct Case { int activeSteps; int id; std::vector<int> expected; };
    const Case cases[] = {
        { 5, 2, { 61, 62, 63, 64, 60 } },   // "<- [ +1 ]"
        { 5, 6, { 64, 60, 61, 62, 63 } },   // "-> [ -1 ]"
        { 5, 5, { 64, 60, 61, 62, 63 } },   // "<- [ +4 ]"
        { 5, 9, { 61, 62, 63, 64, 60 } },   // "-> [ -4 ]"
        { 3, 5, { 61, 62, 60, 63, 64 } },   // four places over three steps is one
        { 1, 3, { 60, 61, 62, 63, 64 } },
        { 5, 1, { 60, 61, 62, 63, 64 } },   // the title is not a rotation
    };
    for (const auto& c : cases)
    {
        // Every case restarts from pitches 60..80 on steps 1..21, so each expected list is a
        // rotation of 60, 61, 62, 63, 64 on the first five steps.
        for (int n = 1; n <= 21; ++n)
            editor->stepPage().setPitchStep (n, 59 + n);
        // Sets how many steps count as active; only those take part in the rotation.
        userSets (editor->slider ("midiControl2Slider"), (double) c.activeSteps);

        editor->randomiserAndEdits().CycleSequencer (c.id);
        for (int n = 1; n <= 21; ++n)
        {
            // Steps past the fifth must keep 59 + n. With 3 active steps and id 5, four places
            // over three steps is one, so 60, 61, 62 becomes 61, 62, 60 while steps 4 and 5 keep
            // 63 and 64.
            const int expected = n <= 5 ? c.expected[(size_t) n - 1] : 59 + n;
            EXPECT_EQ (pitchParameter (processor, n), (float) expected) << "id " << c.id << ", " << c.activeSteps << " steps, step " << n;
            // The slider is checked too, so the window and the engine cannot disagree after the
            // command.
            EXPECT_EQ (editor->controls.midiPitchSlider (n).getValue(), (double) expected) << "id " << c.id << ", step " << n;
        }
    }
}

// "Reset Controls" clears the legato and ratchet flags and both A/B morph switches on screen and
// in their parameters, so the engine stops tying, ratcheting and morphing as the window shows.
TEST (EditCommands, ResetClearsLegatoRatchetAndBothABSwitchesWithTheirParameters)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    // Steps 3 and 17 get every per-step flag, so a reset that misses either end of the 1..21 range
    // shows up.
    for (int n : { 3, 17 })
    {
        userSets (editor->button (numberedName ("midiLegato_", n, "Button")), true);
        userSets (editor->button (numberedName ("midiRatchet_", n, "Button")), true);
        userSets (editor->controls.killFlag (n), true);
        userSets (editor->controls.muteFlag (n), true);
    }
    userSets (editor->button ("MSlider_1Button"), true);
    userSets (editor->button ("MSlider_2Button"), true);
    userSets (editor->button ("midiVelocityMute_4Button"), true);
    userSelects (editor->combo ("legatoLoopCombo"), 5);
    userSets (editor->slider ("midiControl2Slider"), 13.0);
    userSets (editor->slider ("midiVolume3Slider"), 20.0);
    // These asserts prove the setup reached the parameters; without them, zeros read after the
    // reset would prove nothing.
    ASSERT_EQ (parameter (processor, "midiLegato_3"), 1.0f);
    ASSERT_EQ (parameter (processor, "MSlider_2"), 1.0f);

    editor->randomiserAndEdits().resetSequencer();

    struct Flag { const char* stem; const char* suffix; };
    for (auto f : { Flag { "midiLegato_", "Button" }, Flag { "midiRatchet_", "Button" }, Flag { "midiSequencer", "Button" } })
        for (int n : { 3, 17, 24, 38 })
        {
            // Only "midiSequencer" is checked at numbers 24 and 38; legato and ratchet are checked
            // only at 21 and below.
            if (std::string (f.stem) != "midiSequencer" && n > 21)
                continue;
            EXPECT_FALSE (editor->button (numberedName (f.stem, n, f.suffix)).getToggleState()) << f.stem << n;
            EXPECT_EQ (parameter (processor, param (f.stem, n).c_str()), 0.0f) << f.stem << n;
        }
    for (const char* ab : { "MSlider_1", "MSlider_2" })
    {
        EXPECT_FALSE (editor->button (std::string (ab) + "Button").getToggleState()) << ab;
        EXPECT_EQ (parameter (processor, ab), 0.0f) << ab;
    }

    // The lists and sliders are at their defaults in the parameters too.
    struct Setting { const char* id; float value; };
    // The defaults the reset must write, including values the test changed earlier: legatoLoop 5
    // to 1, midiControl2 13 to 8 and midiVolume3 20 to 100.
    for (auto s : { Setting { "masterLoop", 17 }, Setting { "legatoLoop", 1 }, Setting { "midiControl2", 8 },
                    Setting { "midiControl1", 4 }, Setting { "midiControl3", 3000 }, Setting { "midiSwing", 13 },
                    Setting { "midiVolume3", 100 }, Setting { "midiVolume0", 100 }, Setting { "midiVelocityMute_4", 0 } })
        EXPECT_EQ (parameter (processor, s.id), s.value) << s.id;
}

TEST (EditCommands, ResetEuclideanRhythmsReachesTheParameters)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    for (int n = 1; n <= 4; ++n)
    {
        // All seven settings of all four sequencers are moved away from their reset values before
        // the command.
        setParameter (processor, param ("EuclideanType_", n).c_str(), 4.0f);
        setParameter (processor, param ("EuclideanBeats_", n).c_str(), 30.0f);
        setParameter (processor, param ("EuclideanSteps_", n).c_str(), 3.0f);
        setParameter (processor, param ("EuclideanOffset_", n).c_str(), 7.0f);
        setParameter (processor, param ("EuclideanSpeed_", n).c_str(), 5.0f);
        setParameter (processor, param ("EuclideanInverted_", n).c_str(), 1.0f);
        setParameter (processor, param ("EuclideanReversed_", n).c_str(), 1.0f);
    }
    // Lets the editor take in the parameter changes before the reset runs, so the reset works from
    // the state the host left.
    editortest::deliverPendingMessages();

    editor->randomiserAndEdits().resetEuclid();
    // The reset type differs per sequencer (2, 3, 1, 1), while every other setting resets to the
    // same value on all four.
    const float types[] = { 2, 3, 1, 1 };
    for (int n = 1; n <= 4; ++n)
    {
        EXPECT_EQ (parameter (processor, param ("EuclideanType_", n).c_str()), types[n - 1]) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanBeats_", n).c_str()), 16.0f) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanSteps_", n).c_str()), 8.0f) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanOffset_", n).c_str()), 1.0f) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanSpeed_", n).c_str()), 1.0f) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanInverted_", n).c_str()), 0.0f) << n;
        EXPECT_EQ (parameter (processor, param ("EuclideanReversed_", n).c_str()), 0.0f) << n;
    }
}

TEST (EditCommands, SetToC60PutsEveryStepOnMiddleC)
{
    TarvelinProcessor processor;
    auto editor = openOnStepPage (processor);
    // Pitches 33, 36 … 93 leave no step already on 60, so every step must be rewritten.
    for (int n = 1; n <= 21; ++n)
        editor->stepPage().setPitchStep (n, 30 + 3 * n);
    // The legato flag is set so the final check can show that setToC60 also clears it.
    userSets (editor->button ("midiLegato_9Button"), true);

    editor->randomiserAndEdits().setToC60();
    for (int n = 1; n <= 21; ++n)
    {
        EXPECT_EQ (pitchParameter (processor, n), 60.0f) << n;
        // Pitch 60 is shown as note "C" with octave label "5".
        EXPECT_EQ (text (editor->label (numberedName ("StepNote", n, "Label"))), "C") << n;
        EXPECT_EQ (text (editor->label (numberedName ("StepOctave", n, "Label"))), "5") << n;
    }
    EXPECT_EQ (parameter (processor, "midiLegato_9"), 0.0f);
}
