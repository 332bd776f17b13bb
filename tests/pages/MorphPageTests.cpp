#include "PagesTestSupport.h"

#include "morph/Morph.h"
#include "morph/MorphPad.h"
#include "editor/morph/PatchesAndMorphing.h"
#include "editor/window/WindowParts.h"

using namespace pagestest;
namespace F = tarvelin::morph::FieldIndex;
using tarvelin::morph::patchFields;

namespace
{
// The editor past its first paint, with patches A, B and C stored from settings that differ in
// pitch, gate, swing and a few kill flags.
struct MorphRig
{
    MorphRig() : player (processor)
    {
        editor = editortest::openEditor (processor);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);

        struct Settings { int pitch1; double gate; double swing; bool kill3, kill5; };
        const Settings patches[] = { { 60, 1000, 0, false, false }, { 72, 5000, 20, true, true }, { 84, 9000, 30, false, true } };
        for (int k = 0; k < 3; ++k)
        {
            const auto& s = patches[k];
            userSets (editor->controls.midiPitchSlider (1), s.pitch1);
            userSets (editor->slider ("midiControl3Slider"), s.gate);
            userSets (editor->slider ("midiSwingSlider"), s.swing);
            userSets (editor->controls.killFlag (3), s.kill3);
            userSets (editor->controls.killFlag (5), s.kill5);
            editor->patchesAndMorphing().storePatch (k + 1);
        }
        editor->patchesAndMorphing().LoadValuesForPatch_1();
    }

    float engineReads (int field) const
    {
        return processor.parameterValue (patchFields()[(size_t) field].parameterIndex);
    }

    // Every bound slider and toggle of the patch holds, in its parameter, what the control shows.
    void expectEngineFollowsControls (const std::string& where)
    {
        const auto shown = editor->patchesAndMorphing().shownPatchValues();
        for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
        {
            const auto& f = patchFields()[(size_t) field];
            if (f.control == tarvelin::morph::ControlKind::comboBox)
                continue;
            EXPECT_NEAR (engineReads (field), shown[(size_t) field], 0.01) << f.name << " at " << where;
        }
    }

    TarvelinProcessor processor;
    Player player;
    std::unique_ptr<TarvelinProcessorEditor> editor;
};
} // namespace

TEST (MorphPage, ABMorphBetweenTwoStoredPatchesMovesWhatTheEnginePlays)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    auto& state = rig.processor.getEditorState();
    userSets (editor.button ("MSlider_1Button"), true);
    EXPECT_TRUE (editor.button ("MSlider_2Button").getToggleState());

    struct Step { double ab; float pitch1, gate; float kill3, kill5; };
    // Pitch 60 -> 72 and gate 1000 -> 5000 along the curve (0, 15.625, 50, 84.375, 100 %); kills
    // 3 and 5 switch at 33 and 66.
    const Step steps[] = { { 0, 60, 1000, 0, 0 }, { 25, 61, 1625, 0, 0 }, { 50, 66, 3000, 1, 0 },
                           { 75, 70, 4375, 1, 1 }, { 100, 72, 5000, 1, 1 } };
    for (const auto& s : steps)
    {
        userSets (editor.slider ("Sequencer_Morph_ABSlider"), s.ab);
        state.Pathway_2 = 0;
        editor.patchesAndMorphing().Morph_Sequencer_States();
        rig.player.play (4);
        const std::string where = "A/B " + std::to_string ((int) s.ab);
        EXPECT_EQ (rig.engineReads (F::Pitch (1)), s.pitch1) << where;
        EXPECT_NEAR (rig.engineReads (F::GateLength), s.gate, 1.0) << where;
        EXPECT_EQ (rig.engineReads (F::Kill (3)), s.kill3) << where;
        EXPECT_EQ (rig.engineReads (F::Kill (5)), s.kill5) << where;
        rig.expectEngineFollowsControls (where);
    }
    EXPECT_FALSE (rig.player.notes.empty());
}

TEST (MorphPage, TriangleMorphFromCornerAToCornerCMovesWhatTheEnginePlays)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    auto& state = rig.processor.getEditorState();
    userSets (editor.button ("Morph_3DButton"), true);
    editor.button ("Morph_3DButton").onClick(); // selects the triangle view

    // Along the left edge from the apex (X 50, Y 0) to corner C (X 0, Y 100). The corners used to
    // fail the indicator's angle test, so corner C never morphed.
    for (double t : { 0.0, 25.0, 50.0, 75.0, 100.0 })
    {
        const double x = 50.0 - t / 2.0, y = t;
        userSets (editor.slider ("Sequencer_Morph_YSlider"), y);
        userSets (editor.slider ("Sequencer_Morph_XSlider"), x);
        editortest::paint (editor); // the indicator follows the pad and the morph runs
        rig.player.play (4);

        const auto expected = tarvelin::morph::morphTriangle (state.P1, state.P2, state.P3,
                                                              tarvelin::morph::trianglePosition (x, y),
                                                              editor.patchesAndMorphing().morphSettingsFromControls(), editor.patchesAndMorphing().shownPatchValues());
        const std::string where = "triangle " + std::to_string ((int) t);
        EXPECT_EQ (rig.engineReads (F::Pitch (1)), std::trunc (expected[(size_t) F::Pitch (1)])) << where;
        EXPECT_NEAR (rig.engineReads (F::GateLength), expected[(size_t) F::GateLength], 1.0) << where;
        rig.expectEngineFollowsControls (where);
    }
    // Corner C is patch C, its flags included.
    EXPECT_EQ (rig.engineReads (F::Pitch (1)), 84.0f);
    EXPECT_EQ (rig.engineReads (F::GateLength), 9000.0f);
    EXPECT_EQ (rig.engineReads (F::Kill (3)), 0.0f);
    EXPECT_EQ (rig.engineReads (F::Kill (5)), 1.0f);
}

TEST (MorphPage, PadSlidersSettleNearTheApexDuringThe3DAnimation)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    auto& state = rig.processor.getEditorState();
    editor.button ("Morph_3DButton").onClick();
    editor.windowParts().setBoundSlider (editor.slider ("Sequencer_Morph_YSlider"), 1.0);
    editor.windowParts().setBoundSlider (editor.slider ("Sequencer_Morph_XSlider"), 50.4);
    userSets (editor.slider ("AnimationSpeedSlider"), 100.0);
    userSets (editor.button ("AnimationButton"), true);
    state.Auto_Velocity_X_Slider = 1;
    state.Auto_Velocity_Y_Slider = -1;
    editor.stopTimerTicks();

    // Ticks of the timer, by hand: each moves the pad one step and lets the handlers correct it
    // once. The kick off one edge used to cross the other, whose correction kicked back, for ever.
    for (int tick = 0; tick < 20; ++tick)
    {
        editor.tick();
        editortest::deliverPendingMessages();
        const double x = editor.slider ("Sequencer_Morph_XSlider").getValue();
        const double y = editor.slider ("Sequencer_Morph_YSlider").getValue();
        ASSERT_TRUE (tarvelin::morph::padInsideTriangle (x, y)) << x << ", " << y;
        EXPECT_NEAR (rig.processor.parameterValue (tarvelin::ParamIndex::Sequencer_Morph_X), x, 0.01);
        EXPECT_NEAR (rig.processor.parameterValue (tarvelin::ParamIndex::Sequencer_Morph_Y), y, 0.01);
    }
    EXPECT_TRUE (state.Auto_Moving_On_3D);
}

TEST (MorphPage, AReopenedEditorShowsThePadReadoutsAndLockCaptions)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor);
    editor.reset();
    editor = editortest::openEditor (processor);
    editortest::paint (*editor);
    for (const char* name : { "Sequencer_Morph_XValueLabel", "Sequencer_Morph_YValueLabel", "Lock_Morph_XLabel", "Lock_Morph_YLabel" })
    {
        EXPECT_EQ (editor->label (name).getY(), 435) << name;
        EXPECT_EQ (editor->label (name).getWidth(), 40) << name;
    }
}

TEST (MorphPage, HoverOverArpTwoLeavesStepOneAlone)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    userSets (editor.controls.killFlag (1), true);
    userSets (editor.controls.muteFlag (1), true);
    auto& arp = editor.button ("Arpeggiator_2Button");
    arp.onStateChange(); // the pointer passing over the button: no toggle change
    EXPECT_TRUE (editor.controls.killFlag (1).getToggleState());
    EXPECT_TRUE (editor.controls.muteFlag (1).getToggleState());

    userSets (editor.slider ("midiControl2Slider"), 8.0);
    userSets (arp, true);
    EXPECT_EQ (parameter (rig.processor, "midiControl2"), 1.0f);
    userSets (arp, false);
    EXPECT_FALSE (editor.controls.killFlag (1).getToggleState());
    EXPECT_EQ (parameter (rig.processor, "midiSequencer1"), 0.0f);
    EXPECT_EQ (parameter (rig.processor, "midiSequencer22"), 0.0f);
}

TEST (MorphPage, PressesOnTheTriangleCornersArmTheirPatches)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    auto& state = rig.processor.getEditorState();
    editor.button ("Morph_3DButton").onClick();
    editortest::paint (editor);

    auto press = [&] (int x, int y) {
        editor.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { (float) x, (float) y }, {},
                                            1.0f, 0, 0, 0, 0, &editor, &editor, juce::Time(), { (float) x, (float) y }, juce::Time(), 1, false));
    };
    // Straight below the apex, on A's ring: outside the triangle (no angle to divide out), so it arms.
    press (438, 232);
    EXPECT_EQ (state.Button_Armed, 41);
    press (440, 232); // the ring's wedge inside the triangle disarms
    EXPECT_EQ (state.Button_Armed, 0);
    // The dot of corner B lies in the triangle's wedge, but a press on it is a press on patch B.
    press (524, 368);
    EXPECT_EQ (state.Button_Armed, 22);
    press (524, 368);
    EXPECT_TRUE (state.Button_2_Selected);
    EXPECT_EQ (rig.engineReads (F::Pitch (1)), 72.0f);
}

TEST (MorphPage, MorphModeOffStopsTheAnimationAndItsParameter)
{
    MorphRig rig;
    auto& editor = *rig.editor;
    userSets (editor.button ("AnimationButton"), true);
    ASSERT_EQ (parameter (rig.processor, "Animation"), 1.0f);
    userSets (editor.button ("MorphModeButton"), false);
    editortest::paint (editor);
    EXPECT_FALSE (editor.button ("AnimationButton").getToggleState());
    EXPECT_EQ (parameter (rig.processor, "Animation"), 0.0f);
}
