// The footer's command lists (step-sequence edit and randomiser) and the mute button. Each list
// runs its item and returns to its title, so the same item can be picked again at once.
#include "editor/randomiser/RandomiserAndEdits.h"

#include "editor/morph/PatchesAndMorphing.h"

#include "editor/ControlStyle.h"
#include "morph/Randomiser.h"
#include "morph/StepEditList.h"

using tarvelin::editor::styleCaption;

using tarvelin::editor::RandomiserAndEdits;

// Each list takes its item ids from its table, so a handler can receive any id that table holds.
// The title is one of those ids, which is why both handlers must tell a return to the title apart
// from a real pick.
void RandomiserAndEdits::setUpFooterLists()
{
    // Both lists start on their title silently: opening the window runs no command.
    styleCaption (label ("StepSequenceEditorLabel"), "Step Sequence Editor");
    auto& stepEdit = combo ("cycleSequencerCombo");
    for (const auto& item : tarvelin::morph::stepEditItems())
        stepEdit.addItem (item.text, item.id);
    stepEdit.setSelectedId (tarvelin::morph::stepEditTitleId, juce::dontSendNotification);
    stepEdit.onChange = [this] { stepEditChosen (combo ("cycleSequencerCombo").getSelectedId()); };

    styleCaption (label ("RandomiserLabel"), "Randomiser");
    auto& randomiser = combo ("randomizerCombo");
    const auto& texts = tarvelin::morph::randomiserItemTexts();
    // The texts are indexed by item id from 1 up to count, so the text table must have at least
    // count + 1 entries. Index 0 is never read here.
    for (int id = 1; id <= tarvelin::morph::RandomiserItem::count; ++id)
        randomiser.addItem (texts[(size_t) id], id);
    randomiser.setSelectedId (tarvelin::morph::RandomiserItem::title, juce::dontSendNotification);
    randomiser.onChange = [this] {
        // Returning to the title is part of every item; it is not a pick of its own.
        const int id = combo ("randomizerCombo").getSelectedId();
        // Randomizer itself puts the list back on its title without notification, so this guard
        // only matters when the user picks the title by hand. Such a pick runs nothing.
        if (id != tarvelin::morph::RandomiserItem::title)
            Randomizer (id);
    };

    auto& mute = textButton ("Mute_SequencerButton");
    mute.setButtonText ("mute");
    tarvelin::editor::applyButtonPalette (mute);
    // onStateChange also fires on hover and press changes, not only on toggles. Comparing the
    // caption first means only a real toggle rewrites the text.
    mute.setClickingTogglesState (true);
    // The caption says what a click will do.
    mute.onStateChange = [this] {
        auto& b = textButton ("Mute_SequencerButton");
        const juce::String caption = b.getToggleState() ? "unmute" : "mute";
        if (b.getButtonText() != caption)
            b.setButtonText (caption);
    };
}

void RandomiserAndEdits::layOutFooterLists()
{
    // Places are measured from the centre and the foot of this part. For example, a width of 875
    // gives half = 437, so the step-edit list sits at x 222 and the randomiser at x 502, both 70
    // pixels above the bottom edge.
    const int half = getWidth() / 2;
    const int captionY = getHeight() - 90;
    const int listY = getHeight() - 70;
    label ("StepSequenceEditorLabel").setBounds (half - 215, captionY, 150, 20);
    combo ("cycleSequencerCombo").setBounds (half - 215, listY, 150, 18);
    label ("RandomiserLabel").setBounds (half + 65, captionY, 150, 20);
    combo ("randomizerCombo").setBounds (half + 65, listY + layoutShift (1), 150, 18);
    textButton ("Mute_SequencerButton").setBounds (half + 240, getHeight() - 30, 73, 18);
}

void RandomiserAndEdits::stepEditChosen (int id)
{
    using Step = tarvelin::morph::StepEditStep;
    // The steps run in the order the item lists them. A later step sees what earlier ones set; for
    // example, a patch-A selection should come before the A/B slider moves.
    const auto& item = tarvelin::morph::stepEditItem (id);
    for (const auto step : item.steps)
    {
        switch (step)
        {
            // The item's own id is passed on, and rotatePitchSteps uses it to choose the rotation.
            case Step::rotatePitchSteps: CycleSequencer (item.id); break;
            case Step::resetControls:    resetSequencer(); break;
            case Step::resetEuclid:      resetEuclid(); break;
            case Step::setToC60:         setToC60(); break;
            case Step::randomiserItem:   Randomizer (item.randomiserItem); break;
            case Step::basicRhythmTypes:
                for (const auto& row : tarvelin::morph::basicSequencerTypes())
                    applyControlReset (row);
                break;
            // This step only sets shared state flags. No control moves here, so no handler or
            // parameter follows from it.
            case Step::selectPatchA:
                state.Reset_Indicator_1 = 1;
                state.Button_Selection = 0;
                state.Orbelle_Solo = true;
                state.Button_Armed = 0;
                break;
            // Without its handler, which would clear the solo just set: patch A plays alone.
            case Step::abSliderToA:      setBoundSlider (slider ("Sequencer_Morph_ABSlider"), 0.0); break;
            case Step::stopAnimation:    state.Auto_Moving_On_3D = state.Auto_Moving_On_2D = false; break;
            case Step::markPatchA:       patches.checkButtonState (1); break;
            case Step::storePatchA:      patches.StoreValuesForPatch_1(); break;
        }
    }
    // Items without backToTitle stay shown as picked and leave the live-check flag as it was.
    if (! item.backToTitle)
        return;
    // Quietly, so that moving back to the title does not call this method a second time.
    combo ("cycleSequencerCombo").setSelectedId (tarvelin::morph::stepEditTitleId, juce::dontSendNotification);
    state.SequencerLiveCheck_Active = true;
}

RandomiserAndEdits::RandomiserAndEdits (WindowParts& windowParts, StepPage& stepPage, SubsetsPage& subsetsPage,
                                                          PatchesAndMorphing& patchesAndMorphing)
    : Feature (windowParts), pitchSteps (stepPage), subsets (subsetsPage), patches (patchesAndMorphing)
{
}

void RandomiserAndEdits::setUp() { setUpFooterLists(); }
void RandomiserAndEdits::layOut() { layOutFooterLists(); }
