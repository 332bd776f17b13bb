#include "PagesTestSupport.h"

using namespace pagestest;

namespace
{
// The editor past its first paint on the morph page with "Morph 2D" animating, and a host that
// plays from a position the test chooses.
struct SequenceRig
{
    SequenceRig() : player (processor)
    {
        editor = editortest::openEditor (processor);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        if (! editor->button ("Morph_2DButton").getToggleState())
            editor->button ("Morph_2DButton").onClick();
        userSets (editor->button ("AnimationButton"), true);
    }

    // The host jumps to song step `step` (16ths) and plays a little; the timer then ticks.
    void playFrom (int step)
    {
        player.playHead.ppq = step / 4.0;
        player.play (1);
        editor->tick();
        editortest::deliverPendingMessages();
    }

    double ab() { return editor->slider ("Sequencer_Morph_ABSlider").getValue(); }

    TarvelinProcessor processor;
    Player player;
    std::unique_ptr<TarvelinProcessorEditor> editor;
};
} // namespace

TEST (ABSequenceGlue, SliderFollowsTheSongPositionThroughTheSegmentsAndJumpsWithTheTransport)
{
    SequenceRig rig;
    auto& editor = *rig.editor;
    // Three targets 0 -> 100 -> 40, eight steps a segment, looping.
    userSets (editor.slider ("AutoMorph_AB_LengthSlider"), 3.0);
    userSets (editor.slider ("AutoMorph_AB_0Slider"), 0.0);
    userSets (editor.slider ("AutoMorph_AB_1Slider"), 100.0);
    userSets (editor.slider ("AutoMorph_AB_2Slider"), 40.0);
    userSelects (editor.combo ("AutoMorph_AB_TimerCombo"), 8);

    struct Case { int step; double ab; int segment; double indicator; };
    const Case cases[] = {
        { 1, 25.0, 0, 2 },      // second step of the first glide
        { 7, 100.0, 0, 8 },     // its last step reaches target 1
        { 11, 70.0, 1, 12 },    // halfway down to 40
        { 15, 40.0, 1, 16 },
        { 16, 12.5, 0, 1 },     // loops back to the first glide
        { 3, 50.0, 0, 4 },      // the transport jumps back
        { 805, 75.0, 0, 6 },     // and far ahead
    };
    for (const auto& c : cases)
    {
        rig.playFrom (c.step);
        const std::string where = "step " + std::to_string (c.step);
        EXPECT_DOUBLE_EQ (rig.ab(), c.ab) << where;
        EXPECT_NEAR (rig.processor.parameterValue (tarvelin::ParamIndex::Sequencer_Morph_AB), c.ab, 0.01) << where;
        EXPECT_EQ (rig.processor.getEditorState().abSequence.segment, c.segment) << where;
        EXPECT_EQ (editor.slider ("AutoMorph_AB_IndicatorSlider").getValue(), c.indicator) << where;
    }
}
