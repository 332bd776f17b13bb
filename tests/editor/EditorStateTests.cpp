/*
 * Checks a default-constructed EditorState and the constant tables. The first test pins the
 * starting values: only page 0 is flagged, the first-paint work flags are set, and the patch
 * defaults, the quantiser pattern and the counters hold their start values. The second shows that
 * showOnlyPage leaves one flag set, which currentPage() reads back. It also shows that a page
 * number outside 0..7 reaches no page flag. The third reads entries at and past each scale's last
 * step and checks that Binary_Coder holds successive powers of two.
 */
#include "patterns/ConstantTables.h"
#include "state/EditorState.h"

#include <gtest/gtest.h>

using tarvelin::EditorState;

TEST (EditorState, StartsWithTheValuesTheEditorExpectsAtLoad)
{
    EditorState s;
    EXPECT_TRUE (s.page_0);
    for (int page = 1; page < 8; ++page)
        EXPECT_FALSE (s.pageFlag (page)) << page;
    EXPECT_FALSE (s.page_2a || s.page_2b || s.page_2c || s.page_2d || s.page_2e || s.page_2f);

    // Deferred work: the live checks and the quantiser copy run on the first paint.
    EXPECT_FALSE (s.viewerChanged_Active);
    EXPECT_FALSE (s.sliderToMouse_Activate);
    EXPECT_TRUE (s.SequencerLiveCheck_Active);
    EXPECT_TRUE (s.AutoMorph_AB_LiveCheck_Active);
    EXPECT_TRUE (s.VelocityLiveCheck_Active);
    EXPECT_TRUE (s.updateQuantised_Active);
    EXPECT_FALSE (s.GenerateSubsetLink_Active);
    EXPECT_TRUE (s.First_Run);
    EXPECT_FALSE (s.restoredStatePending.load());

    EXPECT_EQ (s.P1.SequencerHumanise, 20);
    EXPECT_EQ (s.P2.SequencerHumanise, 20);
    EXPECT_EQ (s.P3.SequencerHumanise, 100);
    EXPECT_EQ (s.P2.GateLength, 3000);
    EXPECT_EQ (s.P3.ES_Beats[4], 2);
    EXPECT_FLOAT_EQ (s.P1.SequencerCompress, 60.0f);

    // Pitch classes 0..6 start accepted and 7..12 do not; the array has 13 entries to match the
    // loop's inclusive bound of 12.
    const bool accepted[] = { true, true, true, true, true, true, true, false, false, false, false, false, false };
    for (int pc = 0; pc <= 12; ++pc)
        EXPECT_EQ (s.QuantiserActive[(size_t) pc], accepted[pc]) << pc;

    EXPECT_EQ (s.LCM, 1);
    EXPECT_EQ (s.EuclideanViewer, 16);
    EXPECT_EQ (s.Loop_Master_Counter, 1);
    EXPECT_EQ (s.StepViewChanged, 1);
    EXPECT_FLOAT_EQ (s.Slider_Velocity_Inc_X, -1.0f);
    EXPECT_FLOAT_EQ (s.Adjust_Blend_Percentage, 100.0f);
    EXPECT_TRUE (s.Orbelle_Solo);
    EXPECT_EQ (s.MetreDivision, "16ths");
    EXPECT_EQ (s.Matrix_Structure, 1);
    EXPECT_EQ (s.Randomisation_Level, 1);
    // The subset sequence starts with no entries, yet with id 1 selected and not playing.
    EXPECT_EQ (s.subsetSequence.length(), 0);
    EXPECT_EQ (s.subsetSequence.selectedId(), 1);
    EXPECT_FALSE (s.subsetSequence.isPlaying());
}

TEST (EditorState, PageFlagsSayWhichOnePageIsShown)
{
    EditorState s;
    s.showOnlyPage (6);
    EXPECT_EQ (s.currentPage(), 6);
    EXPECT_TRUE (s.page_6);
    EXPECT_FALSE (s.page_0);

    // A page number outside 0..7 reaches no flag.
    s.pageFlag (8) = true;
    // Writing through pageFlag(-1) and pageFlag(8) leaves page 6 as the current page, and
    // pageFlag(8) still reads false afterwards.
    s.pageFlag (-1) = true;
    EXPECT_EQ (s.currentPage(), 6);
    EXPECT_FALSE (s.pageFlag (8));
}

TEST (SharedTables, ScalesReadTheRootPastTheirLastStep)
{
    using namespace tarvelin::constants;
    // The entry just past a scale's last step is read as its end marker: Bluesy ends with 0 right
    // after 22, and WholeTone holds 24 before its 0.
    EXPECT_EQ (Bluesy[13], 0);
    EXPECT_EQ (Bluesy[12], 22);
    EXPECT_EQ (WholeTone[13], 24);
    EXPECT_EQ (WholeTone[14], 0);
    EXPECT_EQ (Octatonic[17], 24);
    EXPECT_EQ (Diatonic[15], 24);
    EXPECT_EQ (Pentatonic[11], 24);
    EXPECT_EQ (NoteName[1], "C");
    EXPECT_EQ (NoteName[12], "B");
    EXPECT_EQ (Quantiser[12], 11);
    EXPECT_EQ (QuantiserAction[12], 6);
    EXPECT_EQ (QuantiserAction[13], 0);
    // Every entry must be a single bit, e.g. index 3 holds 8.
    for (size_t i = 0; i < Binary_Coder.size(); ++i)
        EXPECT_EQ (Binary_Coder[i], 1 << i);
}
