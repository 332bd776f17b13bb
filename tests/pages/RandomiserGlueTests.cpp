/*
 * Drives the editor through its user-facing lists and checks that the shown patch values, the
 * processor parameters and the stored patches P1 to P3 agree afterwards. FooterRig owns a
 * processor, a player built on it and a painted editor. Each randomiser test seeds the editor
 * state's randomiser before choosing an item, so the draws repeat from run to run. The
 * StartingPatches tests open an editor without the rig, on a fresh or restored processor, to check
 * which patches are generated and what the engine starts with.
 */
#include "PagesTestSupport.h"

#include "morph/Randomiser.h"
#include "morph/StepEditList.h"
#include "editor/morph/PatchesAndMorphing.h"
#include "editor/randomiser/RandomiserAndEdits.h"

using namespace pagestest;

namespace F = tarvelin::morph::FieldIndex;
using tarvelin::morph::patchFields;

namespace
{
// The editor past its first paint, with the velocity master and compress away from what every
// randomiser item ends with, so the common ending shows.
struct FooterRig
{
    // Members are built in declaration order, so processor exists before player is built from it.
    // Pending messages are delivered before the first paint, so queued work from opening has run
    // before the two sliders are moved.
    FooterRig() : player (processor)
    {
        editor = editortest::openEditor (processor);
        editortest::deliverPendingMessages();
        editortest::paint (*editor);
        userSets (editor->slider ("midiVolume0Slider"), 80.0);
        userSets (editor->slider ("midiVolume9Slider"), 10.0);
    }

    tarvelin::EditorState& state() { return processor.getEditorState(); }

    // Maps a field index through patchFields to its parameter index and reads the processor's
    // value there. The index is not range checked, so it must lie in 0 to numPatchFields - 1.
    float engineReads (int field) const
    {
        return processor.parameterValue (patchFields()[(size_t) field].parameterIndex);
    }

    // Every bound patch control holds, in its parameter, what it shows (lists by their position).
    void expectEngineFollowsControls (const std::string& where)
    {
        for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
        {
            const auto& f = patchFields()[(size_t) field];
            auto* control = editor->findControl (f.controlName);
            ASSERT_NE (control, nullptr) << f.controlName;
            // Controls with no bound parameter have nothing in the engine to compare, so they are
            // skipped.
            auto* param = editor->boundParameter (*control);
            if (param == nullptr)
                continue;
            if (f.control == tarvelin::morph::ControlKind::comboBox)
            {
                auto& list = editor->combo (f.controlName);
                // A list's selected position is normalised over its last index and then mapped
                // into the parameter's range. For example, position 2 of a 5-item list gives 2 / 4
                // = 0.5 before convertFrom0to1.
                const float expected = param->convertFrom0to1 ((float) list.getSelectedItemIndex() / (float) (list.getNumItems() - 1));
                EXPECT_NEAR (engineReads (field), expected, 0.01) << f.name << " at " << where;
            }
            else
            {
                // Sliders and other non-list controls are compared directly with the shown value,
                // within 0.01.
                EXPECT_NEAR (engineReads (field), editor->patchesAndMorphing().shownPatchValues()[(size_t) field], 0.01) << f.name << " at " << where;
            }
        }
    }

    TarvelinProcessor processor;
    Player player;
    std::unique_ptr<TarvelinProcessorEditor> editor;
};

// Compares every field's stored value with exact equality, so any change at all counts as a
// different patch.
bool samePatch (const tarvelin::Patch& a, const tarvelin::Patch& b)
{
    for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
        if (tarvelin::morph::storedValue (a, field) != tarvelin::morph::storedValue (b, field))
            return false;
    return true;
}
} // namespace

// With the seed fixed, the sequencer-settings item always draws the same values, so the table
// lists them exactly.
TEST (RandomiserList, SeededSequencerSettingsLandInControlsAndParameters)
{
    FooterRig rig;
    rig.state().randomiser.seed (20240611);
    userSelects (rig.editor->combo ("randomizerCombo"), tarvelin::morph::RandomiserItem::sequencerSettings);

    struct Expect { int field; double value; };
    const Expect table[] = {
        { F::SequencerSteps, 14 }, { F::SequencerStepSize, 2 }, { F::SequencerPath, 3 },
        { F::SequencerRange, 5 }, { F::Swing, 1 }, { F::GateLength, 3008 },
        { F::SequencerHumanise, 60 }, { F::SequencerCompress, 51 }, { F::LegatoLoop, 1 },
        { F::VelocityMaster, 100 }, { F::VelocityCompress, 0 },
    };
    const auto shown = rig.editor->patchesAndMorphing().shownPatchValues();
    for (const auto& e : table)
    {
        const auto& f = patchFields()[(size_t) e.field];
        EXPECT_EQ (shown[(size_t) e.field], e.value) << f.name;
        // List fields are checked only in the shown values here, because their parameter holds a
        // mapped list position rather than the value itself. expectEngineFollowsControls covers
        // them below.
        if (f.control != tarvelin::morph::ControlKind::comboBox)
        {
            EXPECT_NEAR (rig.engineReads (e.field), e.value, 0.01) << f.name;
        }
    }
    // The step-size list position also lands directly in its parameter.
    EXPECT_EQ (parameter (rig.processor, "stepSize"), 2);
    // After acting, the randomiser list goes back to its title entry, id 1.
    EXPECT_EQ (rig.editor->combo ("randomizerCombo").getSelectedId(), 1);
    rig.expectEngineFollowsControls ("sequencer settings");
}

TEST (RandomiserList, EveryItemActsThroughTheControlsAndReachesTheParameters)
{
    // Id 1 is the title, so items start at 2. Each item gets a fresh rig and its own seed, so
    // items cannot affect one another.
    for (int id = 2; id <= tarvelin::morph::RandomiserItem::count; ++id)
    {
        FooterRig rig;
        rig.state().randomiser.seed ((std::uint64_t) id);
        const auto before = rig.editor->patchesAndMorphing().shownPatchValues();
        const auto p1 = rig.state().P1;
        const auto p2 = rig.state().P2;
        userSelects (rig.editor->combo ("randomizerCombo"), id);
        const std::string where = "item " + std::to_string (id);

        const auto after = rig.editor->patchesAndMorphing().shownPatchValues();
        // Every item must change at least one shown value.
        EXPECT_NE (after, before) << where;
        // The rig moved these two away from 100 and 0, so equality here shows that every item ends
        // by resetting them.
        EXPECT_EQ (after[(size_t) F::VelocityMaster], 100.0) << where;
        EXPECT_EQ (after[(size_t) F::VelocityCompress], 0.0) << where;
        EXPECT_EQ (rig.editor->combo ("randomizerCombo").getSelectedId(), 1) << where;
        EXPECT_EQ (rig.editor->combo ("rangeValueCombo").getSelectedId(), 5) << where;
        rig.expectEngineFollowsControls (where);
        // Items from generateThreePatches onward rewrite the stored patches, so P1 and P2 may not
        // both stay as they were.
        if (id >= tarvelin::morph::RandomiserItem::generateThreePatches)
        {
            EXPECT_FALSE (samePatch (rig.state().P1, p1) && samePatch (rig.state().P2, p2)) << where;
            // B and C have pulses of their own, each short of the length.
            for (const auto* patch : { &rig.state().P2, &rig.state().P3 })
                EXPECT_LT (patch->ES_Steps[1], patch->ES_Beats[1]) << where;
        }
        // Items up to lastPitchAction also leave midiControl9Button toggled on.
        if (id <= tarvelin::morph::RandomiserItem::lastPitchAction)
        {
            EXPECT_TRUE (rig.editor->button ("midiControl9Button").getToggleState()) << where;
        }
    }
}

// Over many seeds, every randomised control ends inside its range and every Euclidean rhythm the
// engine plays keeps at least one rest, patches B and C included.
TEST (RandomiserList, EveryDrawLandsInsideItsControlAndEveryRhythmKeepsARest)
{
    // One rig is reused across 40 seeds, so each draw also starts from whatever the previous draw
    // left behind. Multiplying by 7919 spaces the seeds apart.
    FooterRig rig;
    for (std::uint64_t seed = 1; seed <= 40; ++seed)
    {
        rig.state().randomiser.seed (seed * 7919);
        userSelects (rig.editor->combo ("randomizerCombo"), tarvelin::morph::RandomiserItem::generateThreePatches);
        const auto shown = rig.editor->patchesAndMorphing().shownPatchValues();
        for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
        {
            const auto& f = patchFields()[(size_t) field];
            // Every shown field must stay inside its declared f.min to f.max.
            EXPECT_GE (shown[(size_t) field], f.min) << f.name << " seed " << seed;
            EXPECT_LE (shown[(size_t) field], f.max) << f.name << " seed " << seed;
        }
        // Sequencers are numbered 1 to 4 and the ES arrays are indexed by that number. Steps of at
        // least 1 and below Beats means at least one pulse and at least one rest.
        for (int k = 1; k <= 4; ++k)
        {
            const std::string n = std::to_string (k);
            EXPECT_LT (parameter (rig.processor, ("EuclideanSteps_" + n).c_str()), parameter (rig.processor, ("EuclideanBeats_" + n).c_str()))
                << "sequencer " << k << " seed " << seed;
            for (const auto* patch : { &rig.state().P1, &rig.state().P2, &rig.state().P3 })
            {
                EXPECT_GE (patch->ES_Steps[(size_t) k], 1) << "seed " << seed;
                EXPECT_LT (patch->ES_Steps[(size_t) k], patch->ES_Beats[(size_t) k]) << "seed " << seed;
            }
        }
    }
}

TEST (StepEditList, EveryItemActsReachesTheParametersAndReturnsToTheTitle)
{
    for (int id = 2; id <= tarvelin::morph::stepEditItemCount; ++id)
    {
        FooterRig rig;
        // Setting the 21 pitch sliders to 41 to 61 gives pitch-based edits distinct values to work
        // on.
        for (int n = 1; n <= 21; ++n)
            userSets (rig.editor->controls.midiPitchSlider (n), 40 + n);
        userSets (rig.editor->slider ("midiControl2Slider"), 16.0);
        userSelects (rig.editor->combo ("EuclideanType_2Combo"), 3);
        const auto before = rig.editor->patchesAndMorphing().shownPatchValues();
        // The flag is cleared first, so the check below shows that the item itself sets it.
        rig.state().SequencerLiveCheck_Active = false;
        userSelects (rig.editor->combo ("cycleSequencerCombo"), id);
        const std::string where = "item " + std::to_string (id);

        EXPECT_NE (rig.editor->patchesAndMorphing().shownPatchValues(), before) << where;
        EXPECT_EQ (rig.editor->combo ("cycleSequencerCombo").getSelectedId(), 1) << where;
        EXPECT_TRUE (rig.state().SequencerLiveCheck_Active) << where;
        rig.expectEngineFollowsControls (where);
    }
}

TEST (StepEditList, TitleDoesNothing)
{
    FooterRig rig;
    const auto before = rig.editor->patchesAndMorphing().shownPatchValues();
    rig.state().SequencerLiveCheck_Active = false;
    // The title is passed straight to stepEditChosen. It must change neither the shown values nor
    // the flag.
    rig.editor->randomiserAndEdits().stepEditChosen (1);
    EXPECT_EQ (rig.editor->patchesAndMorphing().shownPatchValues(), before);
    EXPECT_FALSE (rig.state().SequencerLiveCheck_Active);
}

TEST (StepEditList, BasicSequencerIsStoredAsPatchAFromWhatTheEnginePlays)
{
    FooterRig rig;
    const auto p2 = rig.state().P2;
    // The morph is moved to 60 first, so that the check of 0.0 below proves the item resets it.
    userSets (rig.editor->slider ("Sequencer_Morph_ABSlider"), 60.0);
    userSelects (rig.editor->combo ("cycleSequencerCombo"), 13);

    // The row rises from 48 to 72 over 15 steps and then falls back to 62 over the last 6.
    const int diatonic[] = { 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62 };
    for (int n = 1; n <= 21; ++n)
    {
        EXPECT_EQ (rig.state().P1.Pitch[(size_t) n], diatonic[n - 1]) << "step " << n;
        EXPECT_EQ (rig.engineReads (F::Pitch (n)), (float) diatonic[n - 1]) << "step " << n;
    }
    EXPECT_EQ (rig.state().P1.ES_Type[1], 4);
    EXPECT_EQ (rig.state().P1.ES_Type[2], 1);
    EXPECT_EQ (parameter (rig.processor, "EuclideanType_2"), 1.0f);
    // Patch A is exactly what the engine plays; B is untouched.
    for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        // Only bound non-list fields are compared, since list parameters hold mapped positions.
        if (rig.editor->boundParameter (*rig.editor->findControl (f.controlName)) != nullptr && f.control != tarvelin::morph::ControlKind::comboBox)
        {
            EXPECT_NEAR (tarvelin::morph::storedValue (rig.state().P1, field), rig.engineReads (field), 0.01) << f.name;
        }
    }
    EXPECT_TRUE (samePatch (rig.state().P2, p2));
    EXPECT_EQ (parameter (rig.processor, "Sequencer_Morph_AB"), 0.0f);
    EXPECT_TRUE (rig.state().Orbelle_Solo);
    EXPECT_TRUE (rig.state().Button_1_Selected);
    EXPECT_EQ (rig.editor->combo ("randomizerCombo").getSelectedId(), 1);
}

TEST (StartingPatches, FreshInstanceGetsThreeRandomPatchesAndPlaysPatchA)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    auto& s = processor.getEditorState();

    // On a fresh instance, patch A is exactly what the controls show.
    EXPECT_TRUE (samePatch (s.P1, tarvelin::morph::storePatch (editor->patchesAndMorphing().shownPatchValues())));
    EXPECT_FALSE (samePatch (s.P1, s.P2));
    EXPECT_FALSE (samePatch (s.P2, s.P3));
    // B differs from A yet keeps sequencer 1's length.
    EXPECT_EQ (s.P2.ES_Beats[1], s.P1.ES_Beats[1]);
    for (int field = 0; field < tarvelin::morph::numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        if (f.control == tarvelin::morph::ControlKind::slider && editor->boundParameter (*editor->findControl (f.controlName)) != nullptr)
        {
            // Bound sliders must be within 1.0 of patch A's stored value.
            EXPECT_NEAR (processor.parameterValue (f.parameterIndex), tarvelin::morph::storedValue (s.P1, field), 1.0) << f.name;
        }
    }

    // A fresh instance starts on a master loop of 16 steps, and the engine plays it.
    EXPECT_EQ (editor->combo ("masterLoopCombo").getSelectedId(), 17);
    // The random-pattern button starts toggled on.
    EXPECT_TRUE (editor->button ("Random_PatternButton").getToggleState());
    EXPECT_EQ (processor.parameterValue (tarvelin::parameterIndex ("masterLoop")), 17.0f);
}

TEST (StartingPatches, RestoredInstanceKeepsItsSettingsAsPatchAAndGetsOnlyBAndC)
{
    TarvelinProcessor source;
    // Every parameter is moved off its default, so any reset on opening would show up.
    editortest::setEveryParameterOffDefault (source);
    // No morph running: with one, B and C stay copies of A so nothing restored moves.
    for (const char* id : { "MSlider_1", "MSlider_2", "Animation" })
        setParameter (source, id, 0.0f);
    TarvelinProcessor processor;
    editortest::restoreStateInto (processor, source);
    const auto restored = editortest::allParameterValues (processor);

    auto editor = editortest::openEditor (processor);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    auto& s = processor.getEditorState();

    // Opening the editor on a restored instance must leave every parameter exactly as it was
    // restored.
    EXPECT_EQ (editortest::allParameterValues (processor), restored);
    EXPECT_TRUE (samePatch (s.P1, tarvelin::morph::storePatch (editor->patchesAndMorphing().shownPatchValues())));
    EXPECT_FALSE (samePatch (s.P1, s.P2));
    EXPECT_FALSE (samePatch (s.P2, s.P3));
    // B and C keep A's rhythms and pitch row.
    EXPECT_EQ (s.P2.ES_Beats, s.P1.ES_Beats);
    EXPECT_EQ (s.P3.Pitch, s.P1.Pitch);
}
